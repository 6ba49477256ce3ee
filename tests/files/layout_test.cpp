/*
 * Tests of the layout settings and the JSON dump. The layout tests cover the defaults per
 * language, a binary record in which the older layout is a prefix of the current one, and the
 * order in which LayoutInitialisieren picks defaults, the factory copy or the user copy. They also
 * cover saving and restoring the user copy, and a 1.01 document that leaves the layout in force.
 * RecordingWindow counts the layout and redraw notices the Genogram sends to its window.
 * QStandardPaths test mode is set before any path is used, and init deletes the user layout file
 * so each slot starts without one. JsonDumpTest parses a serialized document back and checks the
 * JSON field by field.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTest>

#include "document/record_codec.h"
#include "files/document_file.h"
#include "files/json_dump.h"
#include "files/layout_config.h"
#include "fixtures.h"
#include "older_writers.h"
#include "test_registry.h"

namespace {

// Records what the window was told.
struct RecordingWindow : DocumentWindow {
  int layoutApplications = 0;
  int redraws = 0;
  void layoutApplied() override { ++layoutApplications; }
  void redraw() override { ++redraws; }
};

// The folders are created first. A failing QVERIFY in this helper only leaves the helper, and the
// calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

}  // namespace

class LayoutTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void init() { QFile::remove(userLayoutPath()); }
  void cleanupTestCase() { QFile::remove(userLayoutPath()); }

  void defaultsByLanguage() {
    const LayoutSettings de = LayoutSettings::defaults(Language::German);
    const LayoutSettings en = LayoutSettings::defaults(Language::English);
    // Spot checks of labels, abbreviations, the birth-name prefix and fonts; English has no
    // birth-name prefix at all.
    QCOMPARE(de.Features[0].Label, QStringLiteral("Erster Beruf"));
    QCOMPARE(de.Features[2].Abbreviation, QStringLiteral("*Ort"));
    QCOMPARE(de.Features[4].Label, QStringLiteral("Besonderheit 5"));
    QCOMPARE(de.Features[4].Abbreviation, QStringLiteral("B5"));
    QCOMPARE(en.Features[1].Abbreviation, QStringLiteral("Job 2"));
    QCOMPARE(en.Features[7].Label, QStringLiteral("Feature 8"));
    QCOMPARE(de.BirthNamePrefix, QStringLiteral("geb."));
    QCOMPARE(en.BirthNamePrefix, QString());
    QCOMPARE(de.SurnameFont.Name, QStringLiteral("Times New Roman"));
    QCOMPARE(de.FirstNameFont.Size, 8.0);
    QCOMPARE(de.DatesFont.Size, 9.25);
    QCOMPARE(de.Features[0].Font.Italic, kTrue);
    QCOMPARE(de.ParenthoodFont.Color, rgb(0, 0, 128));
    QCOMPARE(de.TitleFont.Size, 14.0);
  }

  void olderRecordIsPrefix() {
    const LayoutSettings l = LayoutSettings::defaults(Language::German);
    QByteArray all = encodeRecord(l);
    QByteArray older;
    RecordWriter w(&older);
    // The first kOlderLayoutFieldCount fields are written with the same encoder as the full
    // record, so the two byte strings can be compared.
    encodeLeadingFields(w, l, kOlderLayoutFieldCount);
    // The four newer fields: two colour variants, a byte and an integer.
    QCOMPARE(all.size() - older.size(), 6 + 6 + 1 + 2);
    QVERIFY(all.startsWith(older));
  }

  void initialisationOrder() {
    Genogram g;
    RecordingWindow window;
    g.setWindow(&window);
    g.programFolder = tempFolder();

    // Neither file: the defaults of the interface language.
    setLanguage(Language::English);
    // With no layout file, the defaults of the language in force at the call are used. Switching
    // back to German right after shows that the result does not follow later language changes. The
    // window is told exactly once.
    LayoutInitialisieren(g);
    setLanguage(Language::German);
    QCOMPARE(g.layout, LayoutSettings::defaults(Language::English));
    QCOMPARE(window.layoutApplications, 1);

    // The factory copy wins over the defaults …
    LayoutSettings factory = LayoutSettings::defaults(Language::German);
    // A distinct grid size marks which copy won; the factory copy is written to the program
    // folder.
    factory.GridSize = 300;
    factory.DefaultLineWidth = 0;       // replaced by 1
    factory.DefaultLineDashStyle = 0;   // always 2 after initialising
    QVERIFY(writeLayoutFile(factoryLayoutPath(g.programFolder), factory));
    LayoutInitialisieren(g);
    QCOMPARE(g.layout.GridSize, 300.0);
    QCOMPARE(g.layout.DefaultLineWidth, quint8(1));
    QCOMPARE(g.layout.DefaultLineDashStyle, qint16(2));

    // … an invalid user copy is passed over …
    LayoutSettings user = factory;
    // 450 marks the user copy. An empty title font name makes that copy invalid, so the factory
    // value 300 stays.
    user.GridSize = 450;
    user.TitleFont.Name.clear();
    writeFile(userLayoutPath(), encodeRecord(user));
    LayoutInitialisieren(g);
    QCOMPARE(g.layout.GridSize, 300.0);
    user.TitleFont.Name = QStringLiteral("Arial");
    // A title font size of 0 is invalid too. The title size equals the factory's, which shows the
    // whole user copy was passed over and not just this one field.
    user.TitleFont.Size = 0;
    writeFile(userLayoutPath(), encodeRecord(user));
    LayoutInitialisieren(g);
    QCOMPARE(g.layout.GridSize, 300.0);
    QCOMPARE(g.layout.TitleFont.Size, factory.TitleFont.Size);

    // … and a valid one wins over the factory copy.
    user.TitleFont.Size = 14;
    // With size 14 the user copy is valid, and its 450 replaces the factory 300.
    writeFile(userLayoutPath(), encodeRecord(user));
    LayoutInitialisieren(g);
    QCOMPARE(g.layout.GridSize, 450.0);

    // Garbage and truncated files are invalid reads, never errors.
    writeFile(userLayoutPath(), encodeRecord(user).left(200));
    LayoutInitialisieren(g);
    QCOMPARE(g.layout.GridSize, 300.0);
    writeFile(userLayoutPath(), QByteArray(5000, '\xff'));
    LayoutInitialisieren(g);
    QCOMPARE(g.layout.GridSize, 300.0);
  }

  void saveAndRestore() {
    Genogram g;
    RecordingWindow window;
    g.setWindow(&window);
    g.layout.ArrowMode = 3;
    g.layout.PictureMode = 1;
    // A longer old file loses its tail: the end of the file tells how its
    // texts are stored, so nothing may follow the record.
    writeFile(userLayoutPath(), QByteArray(20000, 'z'));
    layoutSpeichern(g);
    QCOMPARE(QFileInfo(userLayoutPath()).size(), qint64(encodeRecord(g.layout).size()));
    g.layout.ArrowMode = 0;
    g.layout.PictureMode = 2;
    g.layout.GridSize = 10;
    layoutWiederherstellen(g);
    QCOMPARE(g.layout.ArrowMode, quint8(3));
    QCOMPARE(g.layout.PictureMode, quint8(1));
    // Restoring brings back the values from the time of the save, grid size 150 included, and
    // redraws once.
    QCOMPARE(g.layout.GridSize, 150.0);
    QCOMPARE(window.redraws, 1);

    // Without a valid user copy the layout in force stays.
    QFile::remove(userLayoutPath());
    // Without the user file, the 10 set just before stays.
    g.layout.GridSize = 10;
    layoutWiederherstellen(g);
    QCOMPARE(g.layout.GridSize, 10.0);
  }

  void openingOldDocumentKeepsLayout() {
    Genogram g;
    g.layout.GridSize = 222;
    g.layout.CommentDisplay = 1;
    // A version 1.01 file has no layout: the one in force stays, but the
    // partnership lines go between the symbols and free comments show.
    DocumentData d;
    // Version 1.01 writes no layout, so the reader must keep the layout in force and set only the
    // partner-line and comment-display values.
    d.Title.Text = QStringLiteral("Familie");
    const QByteArray v101 = writeOlderDocument(d, 101);
    const QString path = tempFolder() + "/alt.kns";
    writeFile(path, v101);
    QVERIFY(DateiOeffnen(g, path));
    QCOMPARE(g.layout.GridSize, 222.0);
    QCOMPARE(g.layout.PartnerLineBelow, kFalse);
    QCOMPARE(g.layout.CommentDisplay, quint8(3));
    QCOMPARE(g.PersonCount(), 0);
    QCOMPARE(g.Title.Text, QStringLiteral("Familie"));
  }
};

class JsonDumpTest : public QObject {
  Q_OBJECT
 private slots:
  void everyFieldByName() {
    Genogram g;
    buildSmallFamily(g);
    g.store.persons.edit(1).Surname = QStringLiteral("Quote \" and \\ and \n");
    DocumentData d;
    ReadFailure f;
    // The surname carries a quote, a backslash and a newline, so the JSON parse only succeeds if
    // they are escaped. Reading back must give the same text.
    QVERIFY(parseDocument(serializeDocument(g), g.layout, Language::German, d, f));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(documentToJson(d), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject o = doc.object();
    QCOMPARE(o["version"].toInt(), 210);
    QCOMPARE(o["ZoomSetting"].toString(), QStringLiteral("Seitenbreite"));
    QCOMPARE(o["NextPersonId"].toInt(), 5);
    const QJsonArray persons = o["persons"].toArray();
    QCOMPARE(persons.size(), 4);
    const QJsonObject p = persons[0].toObject();
    QCOMPARE(p["Surname"].toString(), QStringLiteral("Quote \" and \\ and \n"));
    QCOMPARE(p["Features"].toArray().size(), 8);
    QVERIFY(p["Spare"].toArray()[0].isNull());
    QCOMPARE(p["FillColor"].toInt(), rgb(254, 255, 223));
    QCOMPARE(o["partnerships"].toArray()[0].toObject()["ChildCounts"].toString(),
             QStringLiteral("002#000"));
    const QJsonObject comment = o["comments"].toArray()[0].toObject();
    QCOMPARE(comment["Font"].toObject()["Name"].toString(), QStringLiteral("Arial"));
    const QJsonArray points = o["lines"].toArray()[0].toObject()["Points"].toArray();
    QCOMPARE(points[1].toArray()[0].toInt(), 1800);
    const QJsonObject layout = o["layout"].toObject();
    QCOMPARE(layout["SnapToGrid"].toInt(), -1);
    QCOMPARE(layout["Features"].toArray()[2].toObject()["Abbreviation"].toString(), QStringLiteral("*Ort"));
    QCOMPARE(layout["ShowFeature"].toArray().size(), 9);
    QCOMPARE(o["Title"].toObject()["Text"].toString(), QStringLiteral("Titel"));
    // Every field of every person record appears.
    int fields = 0;
    // Each field that visitFields reports for the first person must be a key of its JSON object.
    // Equal counts then show the dump adds no keys of its own.
    visitFields(d.store.persons.at(1), [&](const char* name, const auto&) {
      QVERIFY2(p.contains(QLatin1String(name)), name);
      ++fields;
    });
    QCOMPARE(p.size(), fields);
  }
};

KINSCRIBE_TEST(LayoutTest)
KINSCRIBE_TEST(JsonDumpTest)
#include "layout_test.moc"
