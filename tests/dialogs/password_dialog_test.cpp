// The password dialog driven like a user: typing into its fields and
// clicking its buttons.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dialogs/language_dialog.h"
#include "dialogs/password_dialog.h"
#include "files/preferences.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"
#include "strings/language.h"
#include "test_registry.h"

namespace {
// Settings live in memory and prompts are recorded instead of shown. A password is stored only
// when the argument is not empty, so the default builds a dialog with no password. The dialog is
// shown at once so that the visibility checks mean something.
struct Dialog {
  MemorySettingsStore settings;
  ScriptedPrompts prompts;
  std::unique_ptr<frmPasswort> d;
  explicit Dialog(const QString& password = {}) {
    if (!password.isEmpty()) storePassword(settings, password);
    d = std::make_unique<frmPasswort>(settings, prompts);
    d->show();
  }
  // The field is cleared first, so retyping replaces earlier text instead of appending to it.
  void type(QLineEdit* e, const QString& text) {
    e->clear();
    QTest::keyClicks(e, text);
  }
  void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
};
}  // namespace

class PasswordDialogTest : public QObject {
  Q_OBJECT
 private slots:
  // Resets the language after every test, because englishTexts switches it to English and the
  // other tests expect German texts.
  void cleanup() { setLanguage(Language::German); }

  void layoutAtStart() {
    Dialog t;
    QCOMPARE(t.d->windowTitle(), QStringLiteral("Passwort"));
    QCOMPARE(t.d->lblPasswort->text(), QStringLiteral("Passwort:"));
    QCOMPARE(t.d->txtPasswort->echoMode(), QLineEdit::Password);
    QVERIFY(!t.d->txtNeu->isVisible());
    QVERIFY(!t.d->txtBestaetigen->isVisible());
    QCOMPARE(t.d->cmdOK->text(), QStringLiteral("OK"));
    QCOMPARE(t.d->cmdAbbrechen->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(t.d->cmdAendern->text(), QStringLiteral("Ändern..."));
  }

  // A wrong password gives one OK-only prompt, clears the field and keeps the dialog open; the
  // right one closes it as accepted.
  void rightAndWrongPassword() {
    Dialog t(QStringLiteral("geheim"));
    t.type(t.d->txtPasswort, QStringLiteral("falsch"));
    t.click(t.d->cmdOK);
    QCOMPARE(t.prompts.asked.size(), 1);
    QCOMPARE(t.prompts.asked[0].text, QStringLiteral("Ungültiges Passwort."));
    QCOMPARE(t.prompts.asked[0].buttons, PromptButtons::Ok);
    QVERIFY(t.d->isVisible());
    QVERIFY(t.d->txtPasswort->text().isEmpty());
    t.type(t.d->txtPasswort, QStringLiteral("geheim"));
    t.click(t.d->cmdOK);
    QVERIFY(!t.d->isVisible());
    QCOMPARE(t.d->result(), int(QDialog::Accepted));
  }

  // Outside change mode, cancel closes the dialog as rejected.
  void cancelOutsideChangeModeCloses() {
    Dialog t(QStringLiteral("geheim"));
    t.click(t.d->cmdAbbrechen);
    QVERIFY(!t.d->isVisible());
    QCOMPARE(t.d->result(), int(QDialog::Rejected));
  }

  // Change mode shows the new and confirm fields, relabels the first field as the old password and
  // disables the change button until cancel leaves the mode.
  void changeMode() {
    Dialog t(QStringLiteral("alt"));
    t.click(t.d->cmdAendern);
    QVERIFY(t.d->changeMode());
    QVERIFY(t.d->txtNeu->isVisible());
    QVERIFY(t.d->txtBestaetigen->isVisible());
    QCOMPARE(t.d->lblPasswort->text(), QStringLiteral("Altes Passwort:"));
    QCOMPARE(t.d->lblNeu->text(), QStringLiteral("Neues Passwort:"));
    QCOMPARE(t.d->lblBestaetigen->text(), QStringLiteral("Bestätigen:"));
    QVERIFY(!t.d->cmdAendern->isEnabled());

    // Cancel leaves change mode only.
    t.click(t.d->cmdAbbrechen);
    QVERIFY(t.d->isVisible());
    QVERIFY(!t.d->changeMode());
    QVERIFY(!t.d->txtNeu->isVisible());
    QCOMPARE(t.d->lblPasswort->text(), QStringLiteral("Passwort:"));
    QVERIFY(t.d->cmdAendern->isEnabled());

    // The new fields start empty again.
    t.click(t.d->cmdAendern);
    QVERIFY(t.d->txtNeu->text().isEmpty());
    t.type(t.d->txtPasswort, QStringLiteral("alt"));
    t.type(t.d->txtNeu, QStringLiteral("neu"));
    // Confirmation differs by case only, and that alone is enough to refuse the change and keep
    // the old password valid.
    t.type(t.d->txtBestaetigen, QStringLiteral("neU"));
    t.click(t.d->cmdOK);
    QCOMPARE(t.prompts.asked.last().text, QStringLiteral("Das neue Passwort ist nicht eindeutig."));
    QVERIFY(t.d->isVisible());
    QVERIFY(PasswortGueltig(t.settings, QStringLiteral("alt")));

    t.type(t.d->txtBestaetigen, QStringLiteral("neu"));
    t.click(t.d->cmdOK);
    QVERIFY(!t.d->isVisible());
    QVERIFY(PasswortGueltig(t.settings, QStringLiteral("neu")));
    QVERIFY(!PasswortGueltig(t.settings, QStringLiteral("alt")));
    // The stored value under the key "Passwort" must be a hash, not the typed text.
    QVERIFY(isPasswordHash(t.settings.value(QStringLiteral("Passwort"), QStringLiteral("Passwort"))));
  }

  // With a wrong old password, the change is refused with the same message as a wrong login, even
  // though the new fields match.
  void wrongOldPasswordChangesNothing() {
    Dialog t(QStringLiteral("alt"));
    t.d->startInChangeMode();
    t.type(t.d->txtPasswort, QStringLiteral("falsch"));
    t.type(t.d->txtNeu, QStringLiteral("neu"));
    t.type(t.d->txtBestaetigen, QStringLiteral("neu"));
    t.click(t.d->cmdOK);
    QCOMPARE(t.prompts.asked.last().text, QStringLiteral("Ungültiges Passwort."));
    QVERIFY(t.d->isVisible());
    QVERIFY(PasswortGueltig(t.settings, QStringLiteral("alt")));
  }

  // Both new fields are left empty, so the change removes the password; afterwards an empty string
  // counts as valid.
  void emptyNewPasswordRemovesProtection() {
    Dialog t(QStringLiteral("alt"));
    t.d->startInChangeMode();
    t.type(t.d->txtPasswort, QStringLiteral("alt"));
    t.click(t.d->cmdOK);
    QVERIFY(!t.d->isVisible());
    QVERIFY(!hasPassword(t.settings));
    QVERIFY(PasswortGueltig(t.settings, QString()));
  }

  // In English, OK with an empty field asks with the caption "Attention:", and a new password
  // without a matching confirmation gives a different message from the German mismatch text.
  void englishTexts() {
    setLanguage(Language::English);
    Dialog t(QStringLiteral("geheim"));
    QCOMPARE(t.d->windowTitle(), QStringLiteral("Password"));
    QCOMPARE(t.d->cmdAbbrechen->text(), QStringLiteral("Cancel"));
    QCOMPARE(t.d->cmdAendern->text(), QStringLiteral("Change..."));
    QCOMPARE(t.d->lblPasswort->text(), QStringLiteral("Password:"));
    t.click(t.d->cmdOK);
    QCOMPARE(t.prompts.asked.last().text, QStringLiteral("Invalid Password"));
    QCOMPARE(t.prompts.asked.last().caption, QStringLiteral("Attention:"));
    t.click(t.d->cmdAendern);
    QCOMPARE(t.d->lblPasswort->text(), QStringLiteral("Old Password:"));
    t.type(t.d->txtPasswort, QStringLiteral("geheim"));
    t.type(t.d->txtNeu, QStringLiteral("a"));
    t.click(t.d->cmdOK);
    QCOMPARE(t.prompts.asked.last().text, QStringLiteral("The password you entered is not valid."));
  }
};
KINSCRIBE_TEST(PasswordDialogTest)

class LanguageDialogTest : public QObject {
  Q_OBJECT
 private slots:
  // The option is preselected from the constructor's language, and clicking the other option
  // changes the choice before OK accepts.
  void preselectionAndChoice() {
    frmSprache de(Language::German);
    QCOMPARE(de.windowTitle(), QStringLiteral("Sprache / Language"));
    QVERIFY(de.optDeutsch->isChecked());
    QCOMPARE(de.choice(), Language::German);
    frmSprache en(Language::English);
    QVERIFY(en.optEnglisch->isChecked());
    en.show();
    QTest::mouseClick(en.optDeutsch, Qt::LeftButton);
    QCOMPARE(en.choice(), Language::German);
    QTest::mouseClick(en.cmdOK, Qt::LeftButton);
    QCOMPARE(en.result(), int(QDialog::Accepted));
  }
};
KINSCRIBE_TEST(LanguageDialogTest)

#include "password_dialog_test.moc"
