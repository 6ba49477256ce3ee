/*
 * Builds the language dialog with one radio button per language and an OK button. ask() shows it
 * modally and reads the checked button, whichever way the dialog was closed.
 */
#include "dialogs/language_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The dialog speaks both languages at once, so its texts are never translated.
frmSprache::frmSprache(Language current, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSprache"));
  setWindowTitle(QStringLiteral("Sprache / Language"));
  setModal(true);
  optDeutsch = new QRadioButton(QStringLiteral("Deutsch"), this);
  optDeutsch->setObjectName(QStringLiteral("optDeutsch"));
  optEnglisch = new QRadioButton(QStringLiteral("English"), this);
  optEnglisch->setObjectName(QStringLiteral("optEnglisch"));
  (current == Language::English ? optEnglisch : optDeutsch)->setChecked(true);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

  auto* options = new QVBoxLayout;
  options->addWidget(optDeutsch);
  options->addWidget(optEnglisch);
  auto* top = new QHBoxLayout(this);
  top->addLayout(options);
  top->addSpacing(24);
  top->addWidget(cmdOK, 0, Qt::AlignTop);
  // Keeps the dialog at the size its contents need.
  top->setSizeConstraint(QLayout::SetFixedSize);
}

Language frmSprache::choice() const {
  // Returns German unless the English button is checked.
  return optEnglisch->isChecked() ? Language::English : Language::German;
}

Language frmSprache::ask(Language current, QWidget* parent) {
  frmSprache dialog(current, parent);
  // The result of exec is ignored: Escape or closing the window still returns the button checked
  // at that moment.
  dialog.exec();
  return dialog.choice();
}
