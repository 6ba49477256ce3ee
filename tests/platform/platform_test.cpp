// The Qt adapters: the settings file and the file-dialog filters.
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>

#include "fixtures.h"
#include "platform/qt/qt_prompts.h"
#include "platform/qt/qt_settings_store.h"
#include "test_registry.h"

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
    QCOMPARE(again.value(QStringLiteral("Sprache"), QStringLiteral("Sprache")), QString());
    again.remove(QStringLiteral("Verzeichnisse"), QStringLiteral("Speichern"));
    QCOMPARE(QtSettingsStore(path).value(QStringLiteral("Verzeichnisse"), QStringLiteral("Speichern")),
             QString());
  }

  void handEditedValuesThatAreNoTexts() {
    const QString path = QDir(tempFolder()).filePath(QStringLiteral("Kinscribe.conf"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Sprache]\nSprache=Deutsch, Englisch\n[Kopieren]\nKorrekturfaktor=2.5\n");
    f.close();
    QtSettingsStore s(path);
    QCOMPARE(s.value(QStringLiteral("Sprache"), QStringLiteral("Sprache")), QString());
    QCOMPARE(s.value(QStringLiteral("Kopieren"), QStringLiteral("Korrekturfaktor")), QStringLiteral("2.5"));
  }

  void unwritableSettingsFile() {
    // A folder where the file should be: every write fails, quietly.
    const QString path = QDir(tempFolder()).filePath(QStringLiteral("Kinscribe.conf"));
    QVERIFY(QDir().mkpath(path));
    QtSettingsStore s(path);
    QVERIFY(!s.setValue(QStringLiteral("Sprache"), QStringLiteral("Sprache"), QStringLiteral("Deutsch")));
  }

  void fileDialogFilters() {
    QCOMPARE(QtPrompts::nameFilters(QStringLiteral("Genogramm-Dateien (*.kns)|*.kns|Alle Dateien (*.*)|*.*")),
             QStringList({"Genogramm-Dateien (*.kns)", "Alle Dateien (*)"}));
    QCOMPARE(QtPrompts::nameFilters(QStringLiteral("Bilder|*.bmp;*.jpg")), QStringList({"Bilder (*.bmp *.jpg)"}));
    QCOMPARE(QtPrompts::nameFilters(QString()), QStringList());
  }
};
KINSCRIBE_TEST(PlatformTest)

#include "platform_test.moc"
