// The Qt adapters: the settings file and the file-dialog filters.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "fixtures.h"
#include "platform/qt/qt_prompts.h"
#include "platform/qt/qt_settings_store.h"
#include "strings/language.h"
#include "test_registry.h"

namespace {
// Answers the next message box by clicking the button with this text, and
// keeps what the box showed.
struct BoxAnswer {
  // Filled from the box inside the timer callback, then read by the test after the blocking prompt
  // call has returned.
  QString title, text;
  QStringList buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};
// The zero-delay single-shot timer fires only once an event loop runs, which is the modal loop of
// the prompt opened right after this call, so it must be armed before that call; with no active
// modal message box it returns and leaves seen unchanged.
void answerWith(const QString& button, BoxAnswer* seen) {
  QTimer::singleShot(0, [button, seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen->title = box->windowTitle();
    seen->text = box->text();
    seen->icon = box->icon();
    // All button texts are recorded in one pass before any click, so the list is complete before
    // the box closes.
    for (QAbstractButton* b : box->buttons()) seen->buttons << b->text();
    // The match is on the exact text, mnemonic ampersand included, so "&Ja" must be given, not
    // "Ja".
    for (QAbstractButton* b : box->buttons())
      if (b->text() == button) QTest::mouseClick(b, Qt::LeftButton);
  });
}
}  // namespace

// Checks the settings store against a real INI file in the temp folder, and drives message boxes
// and the save dialog through their modal loops.
class PlatformTest : public QObject {
  Q_OBJECT
 private slots:
  void settingsRoundTrip() {
    const QString path = QDir(tempFolder()).filePath(QStringLiteral("Kinscribe.conf"));
    {
      QtSettingsStore s(path);
      QVERIFY(s.setValue(QStringLiteral("Dateiliste"), QStringLiteral("1"),
                         QStringLiteral("/home/a/Müller, Anna.kns")));
      QVERIFY(s.setValue(QStringLiteral("Verzeichnisse"), QStringLiteral("Speichern"),
                         QStringLiteral("/home/a")));
    }
    QtSettingsStore again(path);
    QCOMPARE(again.value(QStringLiteral("Dateiliste"), QStringLiteral("1")),
             QStringLiteral("/home/a/Müller, Anna.kns"));
    QCOMPARE(again.value(QStringLiteral("Verzeichnisse"), QStringLiteral("Speichern")),
             QStringLiteral("/home/a"));
    // A key never written reads back as a null string.
    QCOMPARE(again.value(QStringLiteral("Sprache"), QStringLiteral("Sprache")), QString());
    again.remove(QStringLiteral("Verzeichnisse"), QStringLiteral("Speichern"));
    // A third, fresh store shows that remove also reached the file.
    QCOMPARE(QtSettingsStore(path).value(QStringLiteral("Verzeichnisse"), QStringLiteral("Speichern")),
             QString());
  }

  void handEditedValuesThatAreNoTexts() {
    const QString path = QDir(tempFolder()).filePath(QStringLiteral("Kinscribe.conf"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // QSettings reads an unquoted value with a comma as a string list, which the store is expected
    // to hand back as an empty string, while "2.5" comes back as plain text.
    f.write("[Sprache]\nSprache=Deutsch, Englisch\n[Kopieren]\nKorrekturfaktor=2.5\n");
    f.close();
    QtSettingsStore s(path);
    QCOMPARE(s.value(QStringLiteral("Sprache"), QStringLiteral("Sprache")), QString());
    QCOMPARE(s.value(QStringLiteral("Kopieren"), QStringLiteral("Korrekturfaktor")), QStringLiteral("2.5"));
  }

  void unwritableSettingsFile() {
    // A folder where the file should be: every write fails, quietly.
    const QString path = QDir(tempFolder()).filePath(QStringLiteral("Kinscribe.conf"));
    // mkpath makes a folder at the settings file's own path, so nothing can be written there.
    QVERIFY(QDir().mkpath(path));
    QtSettingsStore s(path);
    QVERIFY(!s.setValue(QStringLiteral("Sprache"), QStringLiteral("Sprache"), QStringLiteral("Deutsch")));
  }

  void messageBoxes_data() {
    // Columns: interface language, the PromptButtons set as int, the caption to click, every
    // caption expected on the box, and the PromptAnswer expected as int.
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("click");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << false << int(PromptButtons::YesNoCancel) << "&Ja"
                         << QStringList{"&Ja", "&Nein", "Abbrechen"} << int(PromptAnswer::Yes);
    QTest::newRow("no") << false << int(PromptButtons::YesNoCancel) << "&Nein"
                        << QStringList{"&Ja", "&Nein", "Abbrechen"} << int(PromptAnswer::No);
    QTest::newRow("cancel") << false << int(PromptButtons::YesNoCancel) << "Abbrechen"
                            << QStringList{"&Ja", "&Nein", "Abbrechen"} << int(PromptAnswer::Cancel);
    QTest::newRow("english no") << true << int(PromptButtons::YesNo) << "&No" << QStringList{"&Yes", "&No"}
                                << int(PromptAnswer::No);
    QTest::newRow("ok") << false << int(PromptButtons::Ok) << "OK" << QStringList{"OK"} << int(PromptAnswer::Ok);
  }
  void messageBoxes() {
    QFETCH(bool, english);
    QFETCH(int, buttons);
    QFETCH(QString, click);
    QFETCH(QStringList, shown);
    QFETCH(int, answer);
    // The language decides the captions, for example "&Nein" in German and "&No" in English.
    setLanguage(english ? Language::English : Language::German);
    QtPrompts prompts;
    PromptMessage m;
    m.text = QStringLiteral("Frage?");
    m.icon = PromptIcon::Warning;
    m.buttons = PromptButtons(buttons);
    BoxAnswer seen;
    answerWith(click, &seen);
    const PromptAnswer got = prompts.message(m);
    // German is restored before the comparisons, so a failing QCOMPARE, which returns early,
    // cannot leave English set for later tests.
    setLanguage(Language::German);
    QCOMPARE(int(got), answer);
    QCOMPARE(seen.text, QStringLiteral("Frage?"));
    // A box without a caption shows the program's name.
    QCOMPARE(seen.title, QStringLiteral("Kinscribe"));
    QCOMPARE(seen.icon, QMessageBox::Warning);
    // Both lists are sorted, so the check does not depend on the order in which the style lays out
    // the buttons.
    seen.buttons.sort();
    shown.sort();
    QCOMPARE(seen.buttons, shown);
  }

  void saveDialogProposesFolderAndPattern() {
    const QString folder = tempFolder();
    QtPrompts prompts;
    QString shownName, shownDir;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      // If no child edit has this object name, shownName stays empty and the comparison below
      // fails.
      if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) shownName = e->text();
      shownDir = d->directory().absolutePath();
      d->reject();
    });
    const QString got = prompts.saveFile(QStringLiteral("Speichern"),
                                         QStringLiteral("Genogramm-Dateien (*.kns)|*.kns|Alle Dateien (*.*)|*.*"),
                                         QDir(folder).filePath(QStringLiteral("*.kns")));
    QVERIFY(got.isEmpty());
    QCOMPARE(shownName, QStringLiteral("*.kns"));
    QCOMPARE(shownDir, QDir(folder).absolutePath());
  }

  void fileDialogFilters() {
    // Description and pattern alternate, separated by "|"; a description that already holds
    // parentheses is kept as it is, apart from "*.*" becoming "*".
    QCOMPARE(QtPrompts::nameFilters(QStringLiteral("Genogramm-Dateien (*.kns)|*.kns|Alle Dateien (*.*)|*.*")),
             QStringList({"Genogramm-Dateien (*.kns)", "Alle Dateien (*)"}));
    // Without parentheses the patterns are added, with ";" turned into spaces:
    // "Bilder|*.bmp;*.jpg" becomes "Bilder (*.bmp *.jpg)". An empty string gives no filters at
    // all.
    QCOMPARE(QtPrompts::nameFilters(QStringLiteral("Bilder|*.bmp;*.jpg")), QStringList({"Bilder (*.bmp *.jpg)"}));
    QCOMPARE(QtPrompts::nameFilters(QString()), QStringList());
  }
};
KINSCRIBE_TEST(PlatformTest)

#include "platform_test.moc"
