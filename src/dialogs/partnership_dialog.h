#pragma once
// "Eingabedialog: Partnerschaft und Beziehung": the partnership of two
// persons and the relationship arrow between them, with a small preview.
#include <QDialog>

#include "document/editing.h"

class DrawingSurface;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The preview's schematic on a surface of 3135 × 1095 units.
void drawPartnershipPreview(DrawingSurface& s, const PartnershipRecord& r, bool arrowTicked,
                            bool partnershipTicked, bool married, int hinted);

class frmBeziehungNeu : public QDialog {
  Q_OBJECT
 public:
  frmBeziehungNeu(Editing& e, const PartnershipDialogTexts& t, bool deleteEnabled,
                  QWidget* parent = nullptr);
  const PartnershipRecord& workingCopy() const { return copy_; }
  const QImage& preview() const { return preview_; }

  // handlers (plain methods, connected in the constructor)
  void BOK_Click();
  void BAbbrechen_Click();
  void BLoeschen_Click();
  // Cancel, also by Escape, clears the focus.
  void reject() override;

 protected:
  bool eventFilter(QObject* o, QEvent* ev) override;

 private:
  void load();
  void writeKind();
  void writeComment();
  void writeArrowFlags();
  void updateEnabled();
  void redrawPreview();
  QString twinDigit() const;

  Editing& e_;
  PartnershipRecord copy_;
  bool loading_ = true;
  QImage preview_;
  QTabWidget* tabs_;
  QCheckBox *partnership_, *arrow_, *twins1_, *twins2_;
  QComboBox* hinted_;
  QLabel* hintedLabel_;
  QLabel* previewBox_;
  QRadioButton *friends_, *married_;
  QLineEdit *since_, *marriage_, *separation_, *divorce_, *comment_;
  QCheckBox *separated_, *divorced_;
  QComboBox* width_;
  QPushButton* color_;
  QComboBox* lines_;
  QCheckBox *head1_, *head2_, *distant_, *conflict_, *severed_, *concealed_;
  QRadioButton *partly_, *completely_;
  QPlainTextEdit* arrowComment_;
  QComboBox* arrowWidth_;
  QPushButton* arrowColor_;
  QPushButton* ok_;
};
