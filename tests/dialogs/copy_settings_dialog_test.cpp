// "Kopieren und Einfügen": a number from 1 to 4 becomes the correction
// factor with two decimals and is stored; anything else is refused with the
// message and the dialog stays open.
#include <QLineEdit>
#include <QTest>

#include "dialogs/copy_settings_dialog.h"
#include "files/preferences.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"
#include "test_registry.h"

// Every dialog here starts with the factor 2, so a refused entry must leave the factor at 2.
class CopySettingsDialogTest : public QObject {
  Q_OBJECT
 private slots:
  // The accepted rows cover both bounds (1 and 4), surrounding spaces, a comma as the decimal
  // mark, and rounding to two decimals: 3.456 is stored as 3.46. Just above 4, zero, a word and an
  // empty box are all refused.
  void input_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("factor");
    QTest::newRow("4,5") << "4,5" << false << 2.0;
    QTest::newRow("0") << "0" << false << 2.0;
    QTest::newRow("word") << "viel" << false << 2.0;
    QTest::newRow("empty") << "" << false << 2.0;
    QTest::newRow("just above 4") << "4.001" << false << 2.0;
    QTest::newRow("1") << "1" << true << 1.0;
    QTest::newRow("4") << " 4 " << true << 4.0;
    QTest::newRow("comma") << "1,5" << true << 1.5;
    QTest::newRow("rounded") << "3.456" << true << 3.46;
  }
  void input() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(double, factor);
    ScriptedPrompts prompts;
    MemorySettingsStore settings;
    frmKopieren d(2, prompts, settings);
    // The box opens with the passed factor, formatted the same way the dialog shows it.
    QCOMPARE(d.txtKorrekturfaktor()->text(), formatCorrectionFactor(2));
    d.txtKorrekturfaktor()->setText(typed);
    // The OK handler is called directly, so the dialog never runs modally; result() then tells
    // whether it accepted.
    d.BOK_Click();
    QCOMPARE(d.result() == QDialog::Accepted, accepted);
    QCOMPARE(d.factor(), factor);
    if (accepted) {
      QVERIFY(prompts.asked.isEmpty());
      // The setting holds exactly two decimals with a dot, so 1.5 is stored as "1.50", and reading
      // it back gives the same factor.
      QCOMPARE(settings.value(prefs::kCopySection, prefs::kCopyFactorKey), QString::number(factor, 'f', 2));
      QCOMPARE(readCorrectionFactor(settings), factor);
    } else {
      // A refused value asks exactly one question and writes nothing to the settings.
      QCOMPARE(prompts.asked.size(), 1);
      QCOMPARE(prompts.asked[0].text, QStringLiteral("Der eingetragene Wert muss eine Zahl zwischen 1 und 4 sein."));
      QVERIFY(settings.value(prefs::kCopySection, prefs::kCopyFactorKey).isEmpty());
    }
  }

  // Entering 1 shows 1.00 the next time; cancelling changes nothing.
  void nextTimeAndCancel() {
    ScriptedPrompts prompts;
    MemorySettingsStore settings;
    frmKopieren first(2, prompts, settings);
    first.txtKorrekturfaktor()->setText("1");
    first.BOK_Click();
    // The second dialog opens with the first one's accepted factor, as the next opening would.
    frmKopieren second(first.factor(), prompts, settings);
    QCOMPARE(second.txtKorrekturfaktor()->text(), formatCorrectionFactor(1));
    QVERIFY(formatCorrectionFactor(1).startsWith("1") && formatCorrectionFactor(1).endsWith("00"));
    second.txtKorrekturfaktor()->setText("3");
    // Cancelling after typing 3 keeps both the factor 1 and the stored "1.00".
    second.BAbbrechen_Click();
    QCOMPARE(second.factor(), 1.0);
    QCOMPARE(settings.value(prefs::kCopySection, prefs::kCopyFactorKey), QStringLiteral("1.00"));
  }
};

// Registers the class so the shared test executable runs it.
KINSCRIBE_TEST(CopySettingsDialogTest)
#include "copy_settings_dialog_test.moc"
