/*
 * Tests reading and writing document files. serializeDocument turns a Genogram or a DocumentData
 * into bytes, and parseDocument decodes them, filling a ReadFailure when it refuses. DateiOeffnen,
 * DateiSpeichern and startNewDocument add file access, prompts, the caption and the Modified flag
 * on top. Older files come from writeOlderDocument using the same data, so each version's
 * conversions can be compared with the source. ScriptedPrompts records every message, so its text,
 * caption and icon can be checked after a refused open or a failed save.
 */
#include <QDir>
#include <QFile>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

#include "document/helpers.h"
#include "files/document_file.h"
#include "strings/language.h"
#include "fixtures.h"
#include "genogram_generator.h"
#include "older_writers.h"
#include "scripted_prompts.h"
#include "test_registry.h"

namespace {

// Spaces are stripped before decoding, so the digits can be written in groups.
QByteArray hex(const char* h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }

// QVERIFY in a void helper returns only from the helper, so a failed open here does not end the
// calling test by itself.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// An unreadable or missing file comes back as an empty array, so it compares like an empty file.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The small family as decoded data of the current version, with values that
// show each conversion.
DocumentData familyData() {
  Genogram g;
  buildSmallFamily(g);
  // Each edit sets a value that older versions read differently: a separation with a divorce date,
  // a seventh feature, a size of 0.05, a second color with vertical division, a central person and
  // a title font.
  PartnershipRecord& b = g.store.partnerships.edit(1);
  b.Separation = Variant::integer(2);
  b.DivorceDate = QStringLiteral("1999");
  g.store.persons.edit(2).Features[6] = QStringLiteral("Merkmal sieben");
  g.store.persons.edit(3).Size = 0.05;
  g.store.persons.edit(4).SecondColor = Variant::longValue(rgb(1, 2, 3));
  g.store.persons.edit(4).DividedVertically = 1;
  g.CentralPerson = 3;
  g.layout.TitleFont.Name = QStringLiteral("Times New Roman");
  g.layout.TitleFont.Size = 28;
  DocumentData d;
  ReadFailure f;
  // Parsing the current format's bytes yields exactly what a reader of this version produces; the
  // parse result itself is not checked.
  parseDocument(serializeDocument(g), g.layout, Language::German, d, f);
  return d;
}

}  // namespace

class DocumentFileTest : public QObject {
  Q_OBJECT
 private slots:
  // Pins the exact leading bytes of a one-person document, so any change to the header is caught.
  void writtenHeader() {
    Genogram g;
    g.CurrentPerson = makePerson(1, 0, 0);
    g.PersonUebertragen(1);
    const QByteArray bytes = serializeDocument(g);
    QVERIFY(bytes.startsWith(hex("0800 0900") + "Kinscribe" + hex("0800 0C00") + "Version 2.10" +
                             hex("0100 0000 0000 0000 0000")));
  }

  // A generated document is written, read and written again, and both writes must match byte for
  // byte. The zoom value needs every digit of a double to survive.
  void currentVersionRoundTripIsByteIdentical() {
    Genogram g;
    generateGenogram(g, 300, 7);
    g.CentralPerson = 5;
    g.ZoomSetting = Variant::real(0.8333333333333334);
    const QByteArray first = serializeDocument(g);
    DocumentData d;
    ReadFailure f;
    QVERIFY(parseDocument(first, g.layout, Language::German, d, f));
    QCOMPARE(d.store.persons.count(), g.PersonCount());
    QCOMPARE(d.store.lines.count(), g.LineCount());
    QCOMPARE(serializeDocument(d), first);
    // Next free Ids are one more than the largest Id read.
    QCOMPARE(d.store.NextPersonId.toLong(), g.store.NextPersonId.toLong());
    QCOMPARE(d.store.NextPartnershipId.toLong(), g.store.NextPartnershipId.toLong());
    QCOMPARE(d.store.NextCommentId.toLong(), g.store.NextCommentId.toLong());
  }

  // Versions are whole hundredths; 210 is the one serializeDocument writes itself.
  void everyOlderVersionIsRead_data() {
    QTest::addColumn<int>("version");
    for (int v : {101, 102, 103, 104, 105, 106, 150, 199, 200, 202, 203, 204, 209, 210})
      QTest::newRow(qPrintable(QString::number(v))) << v;
  }
  // The settings in force differ from the defaults in partner line color and child line width.
  // This shows which fields an older version fills from those settings instead of from the file.
  void everyOlderVersionIsRead() {
    QFETCH(int, version);
    DocumentData source = familyData();
    // Free comments hidden: documents before 2.03 had none, so they show them.
    source.layout.CommentDisplay = 1;
    const QByteArray bytes =
        version == 210 ? serializeDocument(source) : writeOlderDocument(source, version);
    LayoutSettings inForce = LayoutSettings::defaults(Language::German);
    inForce.DefaultPartnerLineColor = Variant::longValue(rgb(9, 9, 9));
    inForce.DefaultChildLineWidth = 4;
    inForce.CommentDisplay = 1;
    DocumentData d;
    ReadFailure f;
    // On failure, the message shows the detail and the step where reading stopped.
    QVERIFY2(parseDocument(bytes, inForce, Language::German, d, f), qPrintable(f.detail + f.step));
    QCOMPARE(d.version, version);
    QCOMPARE(d.store.persons.count(), 4);
    QCOMPARE(d.store.partnerships.count(), 1);
    QCOMPARE(d.store.parenthoods.count(), 2);
    // Free comments are read only from 2.03 on and free lines only from 2.04 on.
    QCOMPARE(d.store.comments.count(), version > 202 ? 1 : 0);
    QCOMPARE(d.store.lines.count(), version > 203 ? 1 : 0);
    QCOMPARE(d.Title.Text, source.Title.Text);

    const PersonRecord& mother = d.store.persons.at(2);
    QCOMPARE(mother.Surname, QStringLiteral("Müller"));
    QCOMPARE(mother.FirstName, QStringLiteral("Anna"));
    QCOMPARE(mother.Symbol, quint8(2));
    QCOMPARE(mother.X, 1200.0);
    // The seventh feature survives from 1.05 on. The 0.05 size, the second color and the vertical
    // division survive only at 2.10; older files give 0.1, gray and 0.
    QCOMPARE(mother.Features[6], version < 105 ? QString() : QStringLiteral("Merkmal sieben"));
    QCOMPARE(d.store.persons.at(3).Size, version < 210 ? 0.1 : 0.05);
    const PersonRecord& eva = d.store.persons.at(4);
    QCOMPARE(eva.SecondColor.toLong(), version < 210 ? rgb(128, 128, 128) : rgb(1, 2, 3));
    QCOMPARE(eva.DividedVertically, quint8(version < 210 ? 0 : 1));
    // The next person Id is one past the largest Id read: 4 + 1 = 5.
    QCOMPARE(d.store.NextPersonId.toLong(), 5);

    const PartnershipRecord& b = d.store.partnerships.at(1);
    QCOMPARE(b.ChildCounts.toString(), QStringLiteral("002#000"));
    // Before 2.00, a couple's start and end dates land in SinceDate and SeparationDate, and its
    // color comes from the partner line color in force. From 2.00 on, they are marriage and
    // divorce dates.
    if (version < 200) {
      // One date each, kept where they were.
      QCOMPARE(b.SinceDate, QStringLiteral("12.05.1970"));
      QCOMPARE(b.SeparationDate, QStringLiteral("1999"));
      QCOMPARE(b.ForeColor.toLong(), rgb(9, 9, 9));
    } else {
      QCOMPARE(b.MarriageDate, QStringLiteral("12.05.1970"));
      QCOMPARE(b.SinceDate, QString());
      QCOMPARE(b.DivorceDate, QStringLiteral("1999"));
      QCOMPARE(b.SeparationDate, QString());
    }

    const ParenthoodRecord& e = d.store.parenthoods.at(1);
    QCOMPARE(e.Kind.toString(), QStringLiteral("L "));
    // Before 2.00, a child line takes its width and color from the settings in force: width 4 and
    // the same 9,9,9 color.
    if (version < 200) {
      QCOMPARE(e.LineWidth, quint8(4));
      QCOMPARE(e.ForeColor.toLong(), rgb(9, 9, 9));
    }

    // The central person is read from 1.02 on; 1.01 files give 0.
    QCOMPARE(d.CentralPerson, qint16(version >= 102 ? 3 : 0));
    if (version <= 102) {
      QCOMPARE(d.ZoomSetting.toString(), QStringLiteral("Seitenbreite"));
      QCOMPARE(d.SymbolScale.toDouble(), 1.8);
    }
    if (version < 200) {
      QCOMPARE(d.DateItem.Text, QStringLiteral("Datum"));
      QCOMPARE(d.Author.Text, QStringLiteral("Autor"));
      QCOMPARE(d.layout.PartnerLineBelow, kFalse);
    } else {
      QCOMPARE(d.layout.PartnerLineBelow, source.layout.PartnerLineBelow);
    }
    // The title font is read from the file only from 1.06 to 1.99. At 1.05 and below, the font in
    // force is kept, as the next check confirms.
    if (version > 105 && version < 200) {
      QCOMPARE(d.layout.TitleFont.Name, QStringLiteral("Times New Roman"));
      QCOMPARE(d.layout.TitleFont.Size, 28.0);
    }
    if (version < 200) QCOMPARE(d.layout.TitleFont == inForce.TitleFont, version <= 105);
    // Value 2 of CommentDisplay is added for files before 2.03, which had no free comments. Value
    // 1 comes from the source or from the settings in force.
    QCOMPARE(bool(d.layout.CommentDisplay & 2), version < 203);
    QVERIFY(d.layout.CommentDisplay & 1);
    // Files from 2.00 to 2.03 get line width 2 and a gray default second color.
    if (version >= 200 && version < 204) {
      QCOMPARE(d.layout.DefaultLineWidth, quint8(2));
      QCOMPARE(d.layout.DefaultSecondColor.toLong(), rgb(128, 128, 128));
    }
  }

  // A couple separated but not divorced keeps its one date as the
  // separation date; only a divorce moves it.
  void separatedCoupleOfVersion2() {
    for (int version : {200, 202, 204, 209}) {
      DocumentData source = familyData();
      PartnershipRecord& b = source.store.partnerships.edit(1);
      b.Separation = Variant::integer(1);
      b.SeparationDate = QStringLiteral("03.1988");
      b.DivorceDate.clear();
      DocumentData d;
      ReadFailure f;
      QVERIFY(parseDocument(writeOlderDocument(source, version), source.layout, Language::German, d, f));
      const PartnershipRecord& read = d.store.partnerships.at(1);
      QCOMPARE(read.Separation.toLong(), 1);
      QCOMPARE(read.SeparationDate, QStringLiteral("03.1988"));
      QCOMPARE(read.DivorceDate, QString());
    }
  }

  // ParentX1 is cleared in the source, so opening a 1.50 file must compute it again from the
  // partnership, giving -1200. Opening sets the path caption and does not count as a change.
  void olderDocumentsGetParentExtents() {
    DocumentData source = familyData();
    source.store.parenthoods.edit(1).ParentX1 = Variant();
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    const QString path = tempFolder() + "/alt.kns";
    writeFile(path, writeOlderDocument(source, 150));
    QVERIFY(DateiOeffnen(g, path));
    QCOMPARE(g.store.parenthoods.at(1).ParentX1.toDouble(), -1200.0);
    QCOMPARE(g.versionRead, 150);
    QCOMPARE(g.caption, Genogram::pathCaption(path));
    QVERIFY(!g.Modified);
  }

  // On reading, a plain count of 3 becomes 003#000, and the one-letter kind L gains a trailing
  // space.
  void plainChildCountIsWidened() {
    DocumentData d = familyData();
    d.store.partnerships.edit(1).ChildCounts = Variant::string(QStringLiteral("3"));
    d.store.parenthoods.edit(1).Kind = Variant::string(QStringLiteral("L"));
    DocumentData back;
    ReadFailure f;
    QVERIFY(parseDocument(serializeDocument(d), d.layout, Language::German, back, f));
    QCOMPARE(back.store.partnerships.at(1).ChildCounts.toString(), QStringLiteral("003#000"));
    QCOMPARE(back.store.parenthoods.at(1).Kind.toString(), QStringLiteral("L "));
  }

  void refusedFilesLeaveDocumentUnchanged_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // Only the version text changes, so the rest of this file is valid.
    QByteArray newer = serializeDocument(familyData());
    newer.replace("Version 2.10", "Version 2.20");
    QTest::newRow("newer") << newer
                           << QStringLiteral(
                                  "Die zu öffnende Datei wurde mit einer neueren Version des "
                                  "Programms erstellt(Version 2.20).\nZur Bearbeitung dieser Datei "
                                  "müssen Sie sich diese Version des Programms besorgen.");
    // The tag keeps its length, so only its content differs.
    QByteArray otherTag = serializeDocument(familyData());
    otherTag.replace("Kinscribe", "Kinscrib!");
    QTest::newRow("wrong tag") << otherTag
                               << QStringLiteral("Ungültiges Dateiformat oder falsche Programmversion.");
    QTest::newRow("text file") << QByteArray("Hallo Welt, kein Genogramm")
                               << QStringLiteral("Ungültiges Dateiformat oder falsche Programmversion.");
    QTest::newRow("empty") << QByteArray()
                           << QStringLiteral("Ungültiges Dateiformat oder falsche Programmversion.");
  }
  // The document is serialized before and after the refused open. Equal bytes and a still-set
  // Modified flag show that it was not touched.
  void refusedFilesLeaveDocumentUnchanged() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    buildSmallFamily(g);
    g.Modified = true;
    const QByteArray before = serializeDocument(g);
    const QString path = tempFolder() + "/x.kns";
    writeFile(path, bytes);
    QVERIFY(!DateiOeffnen(g, path));
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked[0].text, message);
    QCOMPARE(prompts.asked[0].caption, QStringLiteral("Achtung:"));
    QCOMPARE(prompts.asked[0].icon, PromptIcon::Error);
    QCOMPARE(serializeDocument(g), before);
    QVERIFY(g.Modified);
  }

  void missingFile() {
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    QVERIFY(!DateiOeffnen(g, tempFolder() + "/fehlt.kns"));
    // A folder path is refused like a missing file, each with its own prompt.
    QVERIFY(!DateiOeffnen(g, tempFolder()));
    QCOMPARE(prompts.asked.size(), 2);
    QCOMPARE(prompts.asked[0].text, QStringLiteral("Ungültiger Dateiname oder Datei nicht gefunden."));
  }

  // Cutting a valid file anywhere gives a message naming the step, and a
  // new document, never a crash.
  void truncatedAtEveryByte() {
    // Every prefix from 0 bytes to one byte short of the full file must be refused. The failure is
    // either a bad format or a failed step that names the step.
    for (int version : {101, 150, 203, 209, 210}) {
      const DocumentData source = familyData();
      const QByteArray full =
          version == 210 ? serializeDocument(source) : writeOlderDocument(source, version);
      for (qsizetype n = 0; n < full.size(); ++n) {
        DocumentData d;
        ReadFailure f;
        const bool ok = parseDocument(full.left(n), source.layout, Language::German, d, f);
        if (ok) {
          QFAIL(qPrintable(QStringLiteral("version %1 cut at %2 was accepted").arg(version).arg(n)));
        }
        QVERIFY(f.kind == ReadFailure::BadFormat || f.kind == ReadFailure::StepFailed);
        if (f.kind == ReadFailure::StepFailed) QVERIFY(!f.step.isEmpty());
      }
    }
  }

  // Unlike a refused format, a cut inside the body reports the text step, discards the open family
  // and leaves a new empty document with the new-document caption.
  void truncatedFileStartsNewDocument() {
    const QByteArray full = serializeDocument(familyData());
    const QString path = tempFolder() + "/kurz.kns";
    writeFile(path, full.left(full.size() - 10));  // inside the free line
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    buildSmallFamily(g);
    QVERIFY(!DateiOeffnen(g, path));
    QCOMPARE(prompts.asked.size(), 1);
    const QString text = prompts.asked[0].text;
    QCOMPARE(text, QStringLiteral("Einlesen hinter Dateiende.\nTexte einlesen\n\nFehler beim Öffnen "
                                  "der Datei. Vorgang wurde abgebrochen."));
    QCOMPARE(g.PersonCount(), 0);
    QCOMPARE(g.caption, Genogram::newDocumentCaption());
  }

  void hostileCountsAreRefused() {
    QByteArray bytes = serializeDocument(familyData());
    // Person count 0x7FFF with records missing; a negative line count.
    const qsizetype counts = bytes.indexOf("Version 2.10") + 12;
    bytes[counts] = char(0xFF);
    bytes[counts + 1] = char(0x7F);
    DocumentData d;
    ReadFailure f;
    QVERIFY(!parseDocument(bytes, d.layout, Language::German, d, f));
    QCOMPARE(f.step, QStringLiteral("Titel/Untertitel lesen"));
    bytes[counts] = 0;
    bytes[counts + 1] = 0;
    bytes[counts + 9] = char(0xFF);
    QVERIFY(!parseDocument(bytes, d.layout, Language::German, d, f));
  }

  // Saving with the filter on writes only undimmed records, and the file is read back. Dropping
  // person slot 1 leaves 3 persons in order, so the central person in slot 3 is now in slot 2,
  // with every Dimmed flag back at 0.
  void filteredSaveKeepsOnlyShownRecords() {
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    buildSmallFamily(g);
    g.filterActive = true;
    g.CentralPerson = 3;
    g.store.persons.edit(1).Dimmed = Variant::integer(1);
    g.store.parenthoods.edit(2).Dimmed = Variant::integer(1);
    g.Modified = true;
    const QString path = tempFolder() + "/filter.kns";
    QVERIFY(DateiSpeichern(g, path));
    // The saved file is read back, so the store holds what was saved.
    QCOMPARE(g.PersonCount(), 3);
    QCOMPARE(g.ParenthoodCount(), 1);
    QCOMPARE(g.CommentCount(), 1);
    QCOMPARE(g.CentralPerson, qint16(2));
    QCOMPARE(g.store.persons.at(g.CentralPerson).FirstName, QStringLiteral("Paul"));
    for (const auto& p : g.store.persons) QCOMPARE(p.Dimmed.toLong(), 0);
    QVERIFY(!g.Modified);
  }

  // A 100000-byte file is replaced by the shorter document with no bytes left over, and no other
  // file remains in the folder. The caption shows the path as given.
  void savingReplacesWholeFile() {
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    buildSmallFamily(g);
    g.Modified = true;
    const QString folder = tempFolder();
    const QString path = folder + "/ersetzt.kns";
    writeFile(path, QByteArray(100000, 'x'));
    QVERIFY(DateiSpeichern(g, path));
    QCOMPARE(readFile(path), serializeDocument(g));
    QVERIFY(!g.Modified);
    QCOMPARE(g.caption, QStringLiteral("Kinscribe - ") + path);
    QCOMPARE(g.documentPath(), path);  // not the upper-case caption text
    QVERIFY(!g.neverSaved());
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("ersetzt.kns")});
  }

  // A write that fails half-way leaves the previous document as it was.
  void failedSaveKeepsOldFile() {
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    generateGenogram(g, 400, 3);
    g.Modified = true;
    const QString folder = tempFolder();
    const QString path = folder + "/akte.kns";
    const QByteArray old("the previous document");
    writeFile(path, old);

    // The file size limit drops to 4096 bytes, and SIGXFSZ is ignored, so a write past the limit
    // fails with EFBIG instead of ending the process. The limit is restored before any check, so a
    // failing check cannot leave it lowered.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool ok = DateiSpeichern(g, path);
    setrlimit(RLIMIT_FSIZE, &saved);

    // The old bytes are intact and the folder holds only the target, so nothing from the failed
    // save remains. Modified stays set.
    QVERIFY(!ok);
    QCOMPARE(readFile(path), old);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("akte.kns")});
    QVERIFY(g.Modified);
    QCOMPARE(prompts.asked.size(), 1);
    // The message is the system error text, its number and the path, followed by the abort
    // sentence.
    QCOMPARE(prompts.asked[0].text, QStringLiteral("%1 (%2): %3\nDer Speichervorgang wurde abgebrochen.")
                                        .arg(QString::fromLocal8Bit(std::strerror(EFBIG)))
                                        .arg(EFBIG)
                                        .arg(path));
    QCOMPARE(prompts.asked[0].icon, PromptIcon::Error);
  }

  void failedSaveNamesErrorAndFile_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("de") << false << "Der Speichervorgang wurde abgebrochen.";
    QTest::newRow("en") << true << "Cannot save document.";
  }
  // The last sentence follows the chosen language. German is set back right after the save, before
  // any check, so a failure cannot leave English on for later tests.
  void failedSaveNamesErrorAndFile() {
    QFETCH(bool, english);
    QFETCH(QString, sentence);
    setLanguage(english ? Language::English : Language::German);
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    buildSmallFamily(g);
    const QString path = tempFolder() + QStringLiteral("/Fehlt/Meier.kns");  // no such folder
    const bool ok = DateiSpeichern(g, path);
    setLanguage(Language::German);
    QVERIFY(!ok);
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked[0].text, QString::fromLocal8Bit(std::strerror(ENOENT)) +
                                        QStringLiteral(" (%1): ").arg(ENOENT) + path + QLatin1Char('\n') + sentence);
  }

  // startNewDocument copies normal.kns from programFolder as a template: the four-person family is
  // loaded, yet the caption is the new-document one and the document counts as never saved.
  void newDocumentTakesTemplate() {
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    g.programFolder = tempFolder();
    Genogram t;
    buildSmallFamily(t);
    QVERIFY(DateiSpeichern(t, g.programFolder + "/normal.kns"));
    startNewDocument(g);
    QCOMPARE(g.PersonCount(), 4);
    QCOMPARE(g.caption, Genogram::newDocumentCaption());
    QVERIFY(g.neverSaved());
    // A broken template gives one message and an empty document, not a loop.
    writeFile(g.programFolder + "/normal.kns", serializeDocument(t).left(300));
    startNewDocument(g);
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(g.PersonCount(), 0);
  }
};

KINSCRIBE_TEST(DocumentFileTest)
#include "document_file_test.moc"
