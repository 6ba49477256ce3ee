#pragma once
// "Sprache / Language": the interface language, asked on the first start and
// by "Sprache..." of the options menu.
#include <QDialog>

#include "strings/language.h"

class QRadioButton;
class QPushButton;

class frmSprache : public QDialog {
  Q_OBJECT
 public:
  // `current` is preselected; German unless English was stored.
  explicit frmSprache(Language current, QWidget* parent = nullptr);
  Language choice() const;

  QRadioButton* optDeutsch = nullptr;
  QRadioButton* optEnglisch = nullptr;
  QPushButton* cmdOK = nullptr;

  // Shows the dialog and returns the choice (closing it keeps the one shown).
  static Language ask(Language current, QWidget* parent);
};
