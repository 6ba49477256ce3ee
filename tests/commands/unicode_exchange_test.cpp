// Names of many scripts through every exchange: copy and paste into a second
// document, a transfer file in UTF-8, and GEDCOM out to Gramps, back out of
// Gramps and into a new genogram here.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QXmlStreamReader>

#include "commands/drawing_commands.h"
#include "commands/gedcom_import.h"
#include "commands/transfer.h"
#include "document/copy_buffer.h"
#include "editing_fixtures.h"
#include "files/document_file.h"
#include "files/gedcom_reader.h"
#include "files/gedcom_writer.h"
#include "document/helpers.h"
#include "fixtures.h"
#include "scripted_prompts.h"
#include "test_registry.h"

namespace {

// First name and surname.
const QList<QPair<QString, QString>> kNames = {
    {QStringLiteral("Şükrü"), QStringLiteral("Yıldız")},      // Turkish
    {QStringLiteral("Łucja"), QStringLiteral("Wałęsa")},      // Polish
    {QStringLiteral("Jiřina"), QStringLiteral("Zelníčková")}, // Czech
    {QStringLiteral("Minh Khai"), QStringLiteral("Nguyễn Thị")},  // Vietnamese
    {QStringLiteral("Γιώργος"), QStringLiteral("Παπαδόπουλος")},  // Greek
    {QStringLiteral("秀英"), QStringLiteral("王")},              // Chinese
    {QStringLiteral("Mia 😀"), QStringLiteral("Øster")},         // emoji beyond 16 bits
    {QStringLiteral("Jörg"), QStringLiteral("Müller-Weiß")},    // the code page itself
};

void addNames(Editing& e) {
  int x = 0;
  for (const auto& [first, surname] : kNames) {
    addPerson(e, x, 0, 1, surname, first);
    x += 1500;
  }
}

QStringList namesOf(const Genogram& g) {
  QStringList out;
  for (const PersonRecord& p : g.store.persons) out << p.FirstName + QLatin1Char('|') + p.Surname;
  return out;
}

QStringList expectedNames() {
  QStringList out;
  for (const auto& [first, surname] : kNames) out << first + QLatin1Char('|') + surname;
  return out;
}

}  // namespace

class UnicodeExchangeTest : public QObject {
  Q_OBJECT
 private slots:
  // The records travel as the copy buffer's bytes, as between two editors.
  void copyAndPasteIntoSecondDocument() {
    Genogram source;
    Editing from(source);
    addNames(from);
    CopyBufferContent c;
    for (const PersonRecord& p : source.store.persons) c.persons.push_back(p);
    const QByteArray bytes = encodeCopyBuffer(c);

    Genogram target;
    Editing to(target);
    DrawingCommandsHost host;
    DrawingCommands commands(to, &host);
    QVERIFY(commands.MBEinfuegen_Click(bytes));
    QCOMPARE(namesOf(target), expectedNames());
  }

  void transferFileInUtf8() {
    QByteArray file = "AUTOBEZUG=0\r\n";
    for (const auto& [first, surname] : kNames)
      file += "PERSON=K;w;" + surname.toUtf8() + ";" + first.toUtf8() + "\r\n";
    Genogram g;
    DatenUebernehmen(g, file);
    QStringList names = namesOf(g);
    names.removeAll(QStringLiteral("|"));  // the nameless parents the transfer adds
    QCOMPARE(names, expectedNames());
    // And on into a document.
    const QString path = tempFolder() + QStringLiteral("/transfer.kns");
    QVERIFY(DateiSpeichern(g, path));
    Genogram back;
    QVERIFY(DateiOeffnen(back, path));
    QCOMPARE(namesOf(back), namesOf(g));
  }

  // A text longer than a field holds keeps what fits, and the import says so.
  void overlongTextsAreCutAndReported() {
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    DatenUebernehmen(g, "AUTOBEZUG=0\r\nPERSON=K;w;Lang;Text;;;;" + QByteArray(70000, 'x') + "\r\n");
    QCOMPARE(g.store.persons.at(1).Features[0], QString(kMaxStoredText, 'x'));
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked.first().text, textsCutNote(1));

    QByteArray ged = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Anna /Lang/\n1 NOTE ";
    for (int i = 0; i < 60; ++i) ged += "2 CONC " + QString(200, QChar(0x10D)).toUtf8() + "\n";
    ged.replace("NOTE 2 CONC", "NOTE");
    ged += "0 TRLR\n";
    Genogram imported;
    const GedcomImportResult r = buildGenogramFromGedcom(imported, readGedcom(ged));
    QCOMPARE(imported.store.persons.at(1).Info, QString(kMaxStoredText / 6, QChar(0x10D)));
    QVERIFY(r.skipped.contains(textsCutNote(1)));
  }

  // Our export read by Gramps (names compared in its XML), Gramps' own
  // export of them read by our import.
  void gedcomThroughGramps() {
    const QString gramps = QStandardPaths::findExecutable(QStringLiteral("gramps"));
    if (gramps.isEmpty()) {
      if (qEnvironmentVariable("CI") == "true") QFAIL("gramps is not installed (scripts/install-deps installs it)");
      QSKIP("gramps is not installed");
    }
    Genogram g;
    Editing e(g);
    addNames(e);
    const QString dir = tempFolder();
    QVERIFY(GedcomSchreiben(g, dir + "/ours.ged"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir);
    env.insert("LANG", "C.UTF-8");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // One run: import, then export as Gramps XML and as GEDCOM.
    p.start(gramps, {"-y", "-i", dir + "/ours.ged", "-e", dir + "/tree.gramps", "-e", dir + "/theirs.ged"});
    QVERIFY2(p.waitForFinished(120000) && p.exitCode() == 0, p.readAll().right(2000).constData());

    QProcess gunzip;
    gunzip.start("gzip", {"-dcf", dir + "/tree.gramps"});
    QVERIFY(gunzip.waitForFinished());
    QXmlStreamReader xml(gunzip.readAllStandardOutput());
    QStringList inGramps;
    QString first;
    while (!xml.atEnd()) {
      xml.readNext();
      if (!xml.isStartElement()) continue;
      if (xml.name() == QLatin1String("first")) first = xml.readElementText();
      if (xml.name() == QLatin1String("surname")) inGramps << first + QLatin1Char('|') + xml.readElementText();
    }
    QCOMPARE(inGramps, expectedNames());

    QFile f(dir + "/theirs.ged");
    QVERIFY(f.open(QIODevice::ReadOnly));
    Genogram imported;
    const GedcomImportResult r = buildGenogramFromGedcom(imported, readGedcom(f.readAll()));
    QCOMPARE(r.persons, int(kNames.size()));
    QStringList names = namesOf(imported);
    names.sort();
    QStringList expected = expectedNames();
    expected.sort();
    QCOMPARE(names, expected);
  }
};

KINSCRIBE_TEST(UnicodeExchangeTest)
#include "unicode_exchange_test.moc"
