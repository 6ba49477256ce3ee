/*
 * Asks for the program password and, in change mode, also for a new password entered twice. The
 * constructor builds three masked fields with their labels in a grid, next to a column of three
 * buttons, and then starts in plain mode. setChangeMode shows or hides the two new-password rows
 * and relabels the first field. OK checks the entered password against the settings with
 * PasswortGueltig and, in change mode, stores the new password only if both entries match.
 * Abbrechen first leaves change mode and only then closes; closing the window always rejects.
 */
#include "dialogs/password_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/preferences.h"
#include "platform/prompts.h"
#include "strings/string_table.h"

namespace {
QString pw(const char* text) { return QCoreApplication::translate("PasswordDialog", text); }
QString str(const char* text) { return QCoreApplication::translate("Strings", text); }
// Kept as a translation key so setChangeMode can restore this caption after it has shown "Altes
// Passwort:".
const char kPasswortLabel[] = QT_TRANSLATE_NOOP("PasswordDialog", "Passwort:");
}  // namespace

frmPasswort::frmPasswort(SettingsStore& settings, Prompts& prompts, QWidget* parent)
    : QDialog(parent), settings_(settings), prompts_(prompts) {
  setObjectName(QStringLiteral("frmPasswort"));
  setWindowTitle(pw("Passwort"));
  setModal(true);

  auto field = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromUtf8(name));
    e->setEchoMode(QLineEdit::Password);
    return e;
  };
  auto label = [this](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromUtf8(name));
    return l;
  };
  txtPasswort = field("txtPasswort");
  txtNeu = field("txtNeu");
  txtBestaetigen = field("txtBestätigen");
  lblPasswort = label("lblPasswort", pw(kPasswortLabel));
  lblNeu = label("lblNeu", pw("Neues Passwort:"));
  lblBestaetigen = label("lblBestätigen", pw("Bestätigen:"));
  lblPasswort->setBuddy(txtPasswort);
  lblNeu->setBuddy(txtNeu);
  lblBestaetigen->setBuddy(txtBestaetigen);

  cmdOK = new QPushButton(str("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  // OK is the only default button, so Enter in any field runs cmdOK_Click. The other two have
  // autoDefault off, so they do not take Enter over when they get focus.
  cmdOK->setDefault(true);
  cmdAbbrechen = new QPushButton(str("Abbrechen"), this);
  cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
  cmdAendern = new QPushButton(str("Ändern..."), this);
  cmdAendern->setObjectName(QStringLiteral("cmdÄndern"));
  cmdAendern->setAutoDefault(false);
  cmdAbbrechen->setAutoDefault(false);

  auto* grid = new QGridLayout;
  grid->addWidget(lblPasswort, 0, 0);
  grid->addWidget(txtPasswort, 0, 1);
  grid->addWidget(lblNeu, 1, 0);
  grid->addWidget(txtNeu, 1, 1);
  grid->addWidget(lblBestaetigen, 2, 0);
  grid->addWidget(txtBestaetigen, 2, 1);
  grid->setColumnMinimumWidth(1, 180);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdAbbrechen);
  buttons->addWidget(cmdAendern);
  buttons->addStretch();
  auto* fields = new QVBoxLayout;
  fields->addLayout(grid);
  fields->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addLayout(fields);
  top->addLayout(buttons);
  // With a fixed-size constraint the dialog shrinks and grows to fit as the new-password rows are
  // hidden or shown.
  top->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdOK, &QPushButton::clicked, this, &frmPasswort::cmdOK_Click);
  connect(cmdAbbrechen, &QPushButton::clicked, this, &frmPasswort::cmdAbbrechen_Click);
  connect(cmdAendern, &QPushButton::clicked, this, &frmPasswort::cmdAendern_Click);

  // Starts in plain mode: only the password row is visible and "Ändern..." is enabled.
  setChangeMode(false);
  txtPasswort->setFocus();
}

void frmPasswort::setChangeMode(bool on) {
  changeMode_ = on;
  lblNeu->setVisible(on);
  txtNeu->setVisible(on);
  lblBestaetigen->setVisible(on);
  txtBestaetigen->setVisible(on);
  lblPasswort->setText(on ? pw("Altes Passwort:") : pw(kPasswortLabel));
  cmdAendern->setEnabled(!on);
  txtPasswort->setFocus();
}

void frmPasswort::showMessage(const QString& text) {
  PromptMessage m;
  m.text = text;
  m.caption = str("Achtung:");
  prompts_.message(m);
}

// Both new fields are cleared first, so text from a change that was started and then cancelled
// does not come back.
void frmPasswort::cmdAendern_Click() {
  txtNeu->clear();
  txtBestaetigen->clear();
  setChangeMode(true);
}

void frmPasswort::cmdOK_Click() {
  // The current password is checked in both modes. A wrong one clears the field and keeps the
  // dialog open.
  if (!PasswortGueltig(settings_, txtPasswort->text())) {
    showMessage(pw("Ungültiges Passwort."));
    txtPasswort->clear();
    txtPasswort->setFocus();
    return;
  }
  if (changeMode_) {
    // Only a mismatch is refused, so two empty new fields pass this check and are stored as they
    // are.
    if (txtNeu->text() != txtBestaetigen->text()) {
      showMessage(pw("Das neue Passwort ist nicht eindeutig."));
      return;
    }
    storePassword(settings_, txtNeu->text());
  }
  accept();
}

void frmPasswort::cmdAbbrechen_Click() {
  // In change mode the first cancel only returns to plain mode; a second cancel closes the dialog.
  if (changeMode_) {
    setChangeMode(false);
    return;
  }
  // Calls the base class directly, because reject() is overridden to come back here and would
  // otherwise loop.
  QDialog::reject();
}

// Closing the window rejects even in change mode, whereas Escape goes through cmdAbbrechen_Click.
void frmPasswort::closeEvent(QCloseEvent* e) {
  e->accept();
  done(QDialog::Rejected);
}
