#pragma once
// The line-width dialog, the free-line dialog, the comment dialog and the
// parenthood dialog. Each but the first copies its current record into a
// working copy, writes every change into it at once, and on OK hands it back
// to the editing operation that commits it.
#include <QDialog>

#include "document/editing.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// "Liniendicke:": one width passed in and out through F.
class frmDicke : public QDialog {
  Q_OBJECT
 public:
  explicit frmDicke(int width, QWidget* parent = nullptr);
  int F;
  QComboBox* list() const { return list_; }
 public:  // handlers (plain methods, connected in the constructor)
  void BOK_Click();
  void BAbbrechen_Click();

 private:
  QComboBox* list_;
};

// Shows the dialog for a width; returns the width chosen, or the given one.
int askLineWidth(int width, QWidget* parent = nullptr);

class frmLinie : public QDialog {
  Q_OBJECT
 public:
  explicit frmLinie(Editing& e, QWidget* parent = nullptr);
  const LineRecord& workingCopy() const { return copy_; }
  // The preview strokes as drawn: (xa, y) → (xb, y) pairs in pixels.
  QVector<QLineF> previewStrokes() const;

 public:  // handlers (plain methods, connected in the constructor)
  void BOK_Click();
  void BAbbrechen_Click();
  void BLoeschen_Click();
  void LinienFarbe_Click();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  Editing& e_;
  LineRecord copy_;
  QComboBox* width_;
  QCheckBox* dashed_;
  QPushButton* color_;
};

class frmText : public QDialog {
  Q_OBJECT
 public:
  frmText(Editing& e, bool deleteEnabled, QWidget* parent = nullptr);
  const FontSpec& workingFont() const { return font_; }

 public:  // handlers (plain methods, connected in the constructor)
  void BOK_Click();
  void BAbbrechen_Click();
  void BLoeschen_Click();
  void Schrift_Click();
  // Cancel, also by Escape, clears the focus.
  void reject() override;

 protected:
  bool eventFilter(QObject* o, QEvent* ev) override;

 private:
  Editing& e_;
  FontSpec font_;
  QPlainTextEdit* text_;
  QCheckBox* transparent_;
  QRadioButton* left_;
  QRadioButton* right_;
  QPushButton* ok_;
};

class frmElternschaft : public QDialog {
  Q_OBJECT
 public:
  frmElternschaft(Editing& e, const ParenthoodDialogTexts& t, bool deleteEnabled,
                  QWidget* parent = nullptr);
  const ParenthoodRecord& workingCopy() const { return copy_; }

 public:  // handlers (plain methods, connected in the constructor)
  void BOK_Click();
  void BAbbrechen_Click();
  void BLoeschen_Click();
  void LinienFarbe_Click();
  void reject() override;

 private:
  void setKindLetter(QChar c);
  Editing& e_;
  ParenthoodRecord copy_;
  QLabel* sample_;
  void updateSample();
};
