#pragma once
// "Layout": the document's layout settings on five tabs, with a preview
// family drawn by the renderers of the canvas and the five autoformats.
// Every control writes into a working copy; "OK" and "Übernehmen" hand it
// to the document.
#include <QDialog>
#include <QImage>
#include <QTemporaryFile>

#include "document/layout_settings.h"

class Genogram;
class Prompts;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The preview box: 3375 × 5055 twips, at 15 twips to the pixel.
constexpr int kLayoutPreviewW = 225, kLayoutPreviewH = 337;

// Tabs in their order.
enum LayoutTab { kTabNames = 0, kTabFeatures, kTabGeneral, kTabPartnerships, kTabParenthoods };

class DrawingSurface;

// The sample family of the preview, drawn with `layout` for the given tab,
// on a surface of the preview box (document units of 5/3 twips).
void drawLayoutPreview(DrawingSurface& s, const LayoutSettings& layout, int tab,
                       const QString& picture);
// The same into an image of the preview box's size.
// `picture` is the path of the sample picture (may be empty).
QImage layoutPreview(const LayoutSettings& layout, int tab, const QString& picture);

class frmEinstellungen : public QDialog {
  Q_OBJECT
 public:
  frmEinstellungen(Genogram& g, Prompts& prompts, QWidget* parent = nullptr);
  ~frmEinstellungen() override;

  const LayoutSettings& workingCopy() const { return copy_; }
  const QImage& preview() const { return preview_; }
  QTabWidget* tabs() const { return tabs_; }
  // Where the sample picture was written (it lives as long as the dialog).
  const QString& samplePicturePath() const { return picturePath_; }

  // Shows the dialog modally from the menu, then sets the toolbar buttons,
  // clears the focus and redraws (done by the caller's window).
  static void open(Genogram& g, Prompts& prompts, QWidget* parent, int tab = kTabGeneral);

 public:  // handlers
  void cmdOK_Click();
  void cmdAbbrechen_Click() { reject(); }
  void cmdUebernehmen_Click();
  void PersonenZeichnen();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* namesTab();
  QWidget* featuresTab();
  QWidget* generalTab();
  QWidget* partnershipsTab();
  QWidget* parenthoodsTab();
  QPushButton* fontButton(FontSpec LayoutSettings::*font, const char* name, QWidget* parent);
  QPushButton* colorButton(const QString& caption, Variant LayoutSettings::*color,
                           const char* name, QWidget* parent);
  QComboBox* widthList(int max, quint8 LayoutSettings::*width, const char* name, QWidget* parent);
  QCheckBox* flagBox(const QString& caption, Flag LayoutSettings::*flag, const char* name,
                     QWidget* parent);
  QRadioButton* option(const QString& caption, quint8 LayoutSettings::*field, int value,
                       const char* name, QWidget* parent);
  QPushButton* autoformatButton(int kind, const char* name, QWidget* parent);
  QLineEdit* textBox(const char* name, QWidget* parent);
  void writeSamplePicture();

  Genogram& g_;
  Prompts& prompts_;
  LayoutSettings copy_;
  bool ready_ = false;
  // A private file of its own (owner-only, unpredictable name), removed with the dialog.
  QTemporaryFile picture_;
  QString picturePath_;
  QImage preview_;
  QLabel* previewBox_;
  QTabWidget* tabs_;
  QLineEdit* grid_;
};
