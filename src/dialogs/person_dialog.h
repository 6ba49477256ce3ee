#pragma once
// "Eingabedialog: Person": every property of one person on four tabs, with
// the eight preset buttons of the special symbols and a live preview in
// which the nose can be turned with the mouse.
#include <QDialog>
#include <QStringList>
#include <functional>

#include "document/editing.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The symbol as the preview shows it, drawn by the person renderer into an
// image of the preview box's size (3015 × 1815 twips at 96 dpi).
QImage personPreview(const PersonRecord& p, const LayoutSettings& layout,
                     const QString& programFolder, const QString& pictograms);
// The nose angle in degrees for a pointer at (px, py) in a box of w × h pixels.
int noseAngleFromPointer(double px, double py, double w, double h);

class PreviewBox;

// Opens the layout dialog on its feature tab; set by the window once the
// layout dialog exists. A double-click on a feature label calls it.
extern std::function<void(QWidget* parent)> featureLayoutDialogHook;

class frmPerson : public QDialog {
  Q_OBJECT
 public:
  frmPerson(Editing& e, bool deleteEnabled, QWidget* parent = nullptr);
  const PersonRecord& workingCopy() const { return copy_; }
  const QString& pictogramList() const { return pictograms_; }
  const QImage& preview() const { return preview_; }
  QWidget* previewWidget() const;

  // handlers (plain methods, connected in the constructor)
  void BOK_Click();
  void BAbbrechen_Click();
  void BLoeschen_Click();
  void VorschauZeichnen();
  void BildZeichnen();
  // Preset buttons: 0 Mann, 1 Frau, 2 Schwangerschaft, 3 Fehlgeburt,
  // 4 Totgeburt, 5 Abtreibung, 6 Mann mit Nase, 7 Frau mit Nase.
  void preset(int which);
  // The preview's mouse: press and move with the left button.
  void previewMouse(double px, double py, bool press);

 protected:
  bool eventFilter(QObject* o, QEvent* ev) override;

 private:
  void load();
  void fillPictograms();
  void pictogramsClicked();
  void sizeEdited(const QString& t);
  void setSizeText(double size);
  void noseToggled(bool on);

  Editing& e_;
  PersonRecord copy_;
  QString pictograms_;
  QString folder_;
  bool drag_ = false;
  bool loading_ = true;
  QImage preview_;
  PreviewBox* previewBox_;
  QTabWidget* tabs_;
  QLineEdit *surname_, *firstName_, *birthName_, *born_, *died_;
  QCheckBox *showSurname_, *showFirstName_, *showBirthName_;
  QLabel* featureLabels_[8];
  QCheckBox* featureShown_[8];
  QLineEdit* features_[8];
  QRadioButton* symbols_[5];  // no shape, square, circle, triangle, diamond
  QCheckBox* crossed_;
  QComboBox* size_;
  QComboBox* lineWidth_;
  QCheckBox *horizontal_, *vertical_, *nose_;
  QPushButton* secondColor_;
  QLineEdit* noseAngle_;
  QCheckBox* showPicture_;
  QLineEdit* picturePath_;
  QLabel* picture_;
  QComboBox* pictureScale_;
  QRadioButton* placement_[3];
  QListWidget* pictogramList_;
  QPlainTextEdit* info_;
  QPushButton* infoButton_;
  QPushButton* ok_;
};
