#pragma once
// The choice before a GEDCOM import: the index person from a searchable
// list (name and birth date, as wide as the screen allows, not as the
// longest name), how many generations up and down, or the whole file.
#include <QDialog>

#include "commands/gedcom_import.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

class frmGedcomImport : public QDialog {
  Q_OBJECT
 public:
  frmGedcomImport(const QStringList& persons, const GedcomScope& scope, QWidget* parent = nullptr);

  // The scope as chosen; the index is one into the list given.
  GedcomScope scope() const;

  QLineEdit* txtSuchen = nullptr;
  QListWidget* lstPersonen = nullptr;
  QSpinBox* spnOben = nullptr;
  QSpinBox* spnUnten = nullptr;
  QCheckBox* chkGanzeDatei = nullptr;
  QPushButton* cmdOK = nullptr;

  // Shows the dialog; false when it was cancelled.
  static bool ask(const QStringList& persons, GedcomScope& scope, QWidget* parent);

 private:
  void filter(const QString& text);
  void updateEnabled();
};
