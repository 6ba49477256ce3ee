// GEDCOM exchange with Gramps, the reference reader of genealogy files: our
// export read by Gramps, and a family made in Gramps imported here.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QXmlStreamReader>
#include <cmath>

#include "../files/exchange_family.h"
#include "commands/arrange/layout_check.h"
#include "commands/gedcom_import.h"
#include "files/gedcom_writer.h"
#include "test_registry.h"

namespace {

// Runs Gramps in batch mode on a private home folder; false with the reason.
bool runGramps(const QStringList& args, QString* why) {
  const QString gramps = QStandardPaths::findExecutable("gramps");
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Gramps sees the test's temporary folder as its home folder, so anything it keeps under home
  // stays within this test run; LANG is set to C.UTF-8 so its text output is UTF-8.
  env.insert("HOME", tempFolder());
  env.insert("LANG", "C.UTF-8");
  p.setProcessEnvironment(env);
  // Stdout and stderr are merged so that the failure reason can include messages from either
  // channel.
  p.setProcessChannelMode(QProcess::MergedChannels);
  // Every call starts with "-y", followed by the caller's arguments, which name the input file
  // after -i and the output file after -e.
  p.start(gramps, QStringList{"-y"} + args);
  // The wait is two minutes at most. A timeout or any non-zero exit code counts as failure. Only
  // the last 2000 characters of the merged output are kept as the reason, so a long log stays
  // readable in the test message.
  if (!p.waitForFinished(120000) || p.exitCode() != 0) {
    *why = QString::fromUtf8(p.readAll()).right(2000);
    return false;
  }
  return true;
}

// One person as read from Gramps XML: the text of its first and surname elements and the handles
// its eventref elements point to.
struct GrampsPerson {
  QString first, surname;
  QStringList events;
};
// A family as handles: the father and mother person handles, the child handles in childref order,
// and the handles of its events.
struct GrampsFamily {
  QString father, mother;
  QStringList children, events;
};
// An event's type text and the val attributes of its dateval and datestr elements. The test
// expects a parsed date in dateval and free text in datestr, with dateval left empty.
struct GrampsEvent {
  QString type, dateval, datestr;
};
// All three tables are keyed by Gramps handle, the same strings that the hlink attributes of
// eventref, father, mother and childref hold.
struct GrampsTree {
  QHash<QString, GrampsPerson> people;
  QHash<QString, GrampsFamily> families;
  QHash<QString, GrampsEvent> events;
};

// Walks the XML once, remembering the handle of the open person, family or event element and the
// name of the open text field, and fills the tables as elements arrive. Elements it does not name
// are passed over. Reading stops at the end of input or at the first parse error, and whatever was
// read by then is returned.
GrampsTree readGrampsXml(const QByteArray& xml) {
  GrampsTree t;
  QXmlStreamReader r(xml);
  // Each of person, family and event holds the handle of the enclosing element, or is empty
  // outside it; field holds the name of the open first, surname or type element.
  QString person, family, event, field;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      const QString n = r.name().toString();
      const auto a = r.attributes();
      // The comma operator records the handle and creates an empty entry, so a person or family
      // without names or references still counts. An event record is taken only while no person or
      // family is open. The father, mother and childref elements are filed under whatever family
      // handle is current.
      if (n == "person") person = a.value("handle").toString(), t.people.insert(person, {});
      else if (n == "family") family = a.value("handle").toString(), t.families.insert(family, {});
      else if (n == "event" && person.isEmpty() && family.isEmpty())
        event = a.value("handle").toString(), t.events.insert(event, {});
      else if (n == "first" || n == "surname" || n == "type") field = n;
      else if (n == "dateval" && !event.isEmpty()) t.events[event].dateval = a.value("val").toString();
      else if (n == "datestr" && !event.isEmpty()) t.events[event].datestr = a.value("val").toString();
      else if (n == "eventref" && !person.isEmpty()) t.people[person].events << a.value("hlink").toString();
      else if (n == "eventref" && !family.isEmpty()) t.families[family].events << a.value("hlink").toString();
      else if (n == "father") t.families[family].father = a.value("hlink").toString();
      else if (n == "mother") t.families[family].mother = a.value("hlink").toString();
      else if (n == "childref") t.families[family].children << a.value("hlink").toString();
    } else if (r.isCharacters() && !field.isEmpty()) {
      // Text is appended because one element's text can come in more than one characters token;
      // names outside a person are ignored.
      if (field == "first" && !person.isEmpty()) t.people[person].first += r.text();
      if (field == "surname" && !person.isEmpty()) t.people[person].surname += r.text();
      // Type text is kept only inside an open event, so other type elements leave the event table
      // alone.
      if (field == "type" && !event.isEmpty()) t.events[event].type += r.text();
    } else if (r.isEndElement()) {
      const QString n = r.name().toString();
      // Closing an element clears its handle, so later elements are not attached to a finished
      // record.
      if (n == "person") person.clear();
      if (n == "family") family.clear();
      if (n == "event") event.clear();
      // Field is cleared only when its own element closes, not by nested ones.
      if (n == field) field.clear();
    }
  }
  return t;
}

const QString kExampleTree = QStringLiteral("/usr/share/doc/gramps/example/gramps/example.gramps");

// Gramps' example tree, written as GEDCOM by Gramps once per run.
bool readExampleTree(GedcomData* d, QString* why) {
  // An existing example.ged in the temporary folder is reused, so Gramps converts the example tree
  // only when the file is not there yet.
  const QString ged = tempFolder() + "/example.ged";
  if (!QFile::exists(ged) && !runGramps({"-i", kExampleTree, "-e", ged}, why)) return false;
  QFile f(ged);
  // The comma operator stores the file error as the reason and returns false.
  if (!f.open(QIODevice::ReadOnly)) return *why = f.errorString(), false;
  *d = readGedcom(f.readAll());
  // More than 2000 persons is taken to mean the whole example tree was read; a smaller count
  // becomes the reason for failure.
  if (d->persons.size() > 2000) return true;
  *why = QStringLiteral("the example tree has only %1 persons").arg(d->persons.size());
  return false;
}

}  // namespace

class GrampsExchangeTest : public QObject {
  Q_OBJECT
 private slots:
  // Init runs before each test function, so every test here is skipped without gramps. When CI is
  // "true" the test fails instead, so a missing install cannot pass unnoticed.
  void init() {
    if (QStandardPaths::findExecutable("gramps").isEmpty()) {
      if (qEnvironmentVariable("CI") == "true") QFAIL("gramps is not installed (scripts/install-deps installs it)");
      QSKIP("gramps is not installed: install it with scripts/install-deps to run the GEDCOM exchange checks");
    }
  }

  // Writes the exchange family as GEDCOM, has Gramps import it and save it in its own format, then
  // checks persons, births, deaths, families, children and marriages as Gramps holds them.
  void grampsReadsOurExport() {
    Genogram g;
    buildExchangeFamily(g);
    const QString dir = tempFolder();
    QVERIFY(GedcomSchreiben(g, dir + "/family.ged"));
    QString why;
    QVERIFY2(runGramps({"-i", dir + "/family.ged", "-e", dir + "/family.gramps"}, &why), qPrintable(why));
    // The .gramps file is gzip-compressed XML, so gzip -dc unpacks it to standard output for the
    // reader.
    QProcess gunzip;
    gunzip.start("gzip", {"-dc", dir + "/family.gramps"});
    QVERIFY(gunzip.waitForFinished());
    const GrampsTree t = readGrampsXml(gunzip.readAllStandardOutput());

    QCOMPARE(t.people.size(), g.PersonCount());
    QCOMPARE(t.families.size(), 3);  // the arrow-only pair is no family
    // Returns the Gramps handle of the person whose names equal the UmlauteErsetzen form of the
    // record's names, or an empty string. A record with neither name is expected under the surname
    // "Unknown".
    auto find = [&](const PersonRecord& p) -> QString {
      const QString first = UmlauteErsetzen(p.FirstName);
      const QString surname = p.Surname.isEmpty() && p.FirstName.isEmpty() ? "Unknown" : UmlauteErsetzen(p.Surname);
      for (auto it = t.people.begin(); it != t.people.end(); ++it)
        if (it->first == first && it->surname == surname) return it.key();
      return {};
    };
    // Returns the first referenced event whose type text matches, or null. The pointer points into
    // t.events, which is not changed afterwards.
    auto eventOf = [&](const QStringList& refs, const QString& type) -> const GrampsEvent* {
      for (const QString& h : refs)
        if (t.events.value(h).type == type) return &t.events.find(h).value();
      return nullptr;
    };
    // Valid dates arrive as dates, free text as text; a death only where there is one.
    const QHash<QString, QString> isoBirth{{"Hans", "1950-03-12"}, {"Anna", "1952-04-03"}, {"Jörg", "1980-06-01"},
                                           {"Jana", "1980-06-01"}, {"Eva", "1960"}, {"Karl", "1958-05-05"}};
    for (const PersonRecord& p : g.store.persons) {
      const QString h = find(p);
      QVERIFY2(!h.isEmpty(), qPrintable("no person named " + p.FirstName + " " + p.Surname));
      const GrampsPerson& gp = t.people[h];
      const GrampsEvent* birth = eventOf(gp.events, "Birth");
      // Only persons in isoBirth get their birth date checked. For example, Eva's "1960" shows
      // that a year alone still arrives as a parsed dateval.
      if (isoBirth.contains(p.FirstName)) {
        QVERIFY2(birth && birth->dateval == isoBirth[p.FirstName], qPrintable(p.FirstName));
      }
      const GrampsEvent* death = eventOf(gp.events, "Death");
      // A person counts as dead when Died has text or Crossed is 1. Gramps must then hold a Death
      // event, and otherwise none.
      const bool died = !p.Died.toString().isEmpty() || p.Crossed == 1;
      QVERIFY2(bool(death) == died, qPrintable(p.FirstName + " death event"));
    }
    // Person 3's birth is the free text "um 1975" and must arrive only as datestr; person 8's
    // death must arrive as the full date 1999-04-11.
    const GrampsEvent* freeText = eventOf(t.people[find(g.store.persons.at(3))].events, "Birth");
    QVERIFY(freeText && freeText->dateval.isEmpty() && freeText->datestr == "um 1975");
    QCOMPARE(eventOf(t.people[find(g.store.persons.at(8))].events, "Death")->dateval, QStringLiteral("1999-04-11"));

    // Families: husband, wife, every child, the marriage date.
    for (const PartnershipRecord& r : g.store.partnerships) {
      // Partnerships of kind "N" are skipped, which is what leaves three families for the count
      // above.
      if (r.Kind.toString() == "N") continue;
      // Person1 and Person2 hold indices into the person store.
      const QString a = find(g.store.persons.at(r.Person1.toLong()));
      const QString b = find(g.store.persons.at(r.Person2.toLong()));
      const GrampsFamily* fam = nullptr;
      for (const GrampsFamily& f : t.families)
        if ((f.father == a && f.mother == b) || (f.father == b && f.mother == a)) fam = &f;
      QVERIFY2(fam, qPrintable("family of " + r.Id.toString()));
      // Each parenthood of this partnership must name a child of the family, and the equal count
      // afterwards rules out extra children in Gramps.
      int children = 0;
      for (const ParenthoodRecord& e : g.store.parenthoods) {
        if (e.Partnership.toLong() != r.Id.toLong()) continue;
        ++children;
        QVERIFY(fam->children.contains(find(g.store.persons.at(e.Child.toLong()))));
      }
      QCOMPARE(fam->children.size(), children);
      // Any non-empty marriage date must come through as a parsed date, not as free text.
      if (!r.MarriageDate.isEmpty()) {
        const GrampsEvent* m = eventOf(fam->events, "Marriage");
        QVERIFY(m && !m->dateval.isEmpty());
      }
    }
    // The husband of the couple whose first person is the woman.
    for (const GrampsFamily& f : t.families)
      if (f.mother == find(g.store.persons.at(7))) QCOMPARE(f.father, find(g.store.persons.at(8)));
  }

  // Gramps converts a family made in Gramps, kept under KINSCRIBE_SOURCE_DIR, to GEDCOM. It is
  // then imported here, and the test checks counts, names with umlauts and ß, dates in this
  // program's form, a symbol, generation rows and the couple's partnership.
  void familyMadeInGrampsOpensHere() {
    const QString dir = tempFolder();
    QString why;
    QVERIFY2(runGramps({"-i", qEnvironmentVariable("KINSCRIBE_SOURCE_DIR") +
                                  "/tests/commands/data/family_made_in_gramps.gramps",
                        "-e", dir + "/made.ged"},
                       &why),
             qPrintable(why));
    QFile f(dir + "/made.ged");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const GedcomData d = readGedcom(f.readAll());
    Genogram g;
    const GedcomImportResult r = buildGenogramFromGedcom(g, d);
    // Any record the import could not place fails the test and lists what was skipped.
    QVERIFY2(r.skipped.isEmpty(), qPrintable(r.skipped.join('\n')));
    QCOMPARE(g.PersonCount(), 7);
    QCOMPARE(g.PartnershipCount(), 2);
    QCOMPARE(g.ParenthoodCount(), 4);
    // Finds a person by first name. An unknown name falls back to person 1, so it shows up as a
    // mismatch in the comparison that follows.
    auto byName = [&](const QString& first) -> const PersonRecord& {
      for (const PersonRecord& p : g.store.persons)
        if (p.FirstName == first) return p;
      return g.store.persons.at(1);
    };
    QCOMPARE(byName("Jürgen").Surname, QStringLiteral("Köhler"));
    QCOMPARE(byName("Susanne").Surname, QStringLiteral("Weiß"));
    // Dates come back day first with dots, e.g. "01.07.1990", and an approximate date as "ca.
    // 1981".
    QCOMPARE(byName("Wilhelm").Died.toString(), QStringLiteral("01.07.1990"));
    QCOMPARE(byName("Jürgen").Born.toString(), QStringLiteral("12.03.1950"));
    QCOMPARE(byName("Lena").Born.toString(), QStringLiteral("ca. 1981"));
    QCOMPARE(byName("Greta").Symbol, quint8(2));
    // The three generations land on rows 1800 apart: 1800, 3600 and 5400.
    QCOMPARE(byName("Wilhelm").Y, 1800.0);
    QCOMPARE(byName("Jürgen").Y, 3600.0);
    QCOMPARE(byName("Tina").Y, 5400.0);
    PartnershipRecord p;
    // BeziehungSuchen is expected to return a positive value and fill p with the partnership of
    // these two persons.
    QVERIFY(BeziehungSuchen(g, byName("Jürgen").Id, byName("Susanne").Id, p) > 0);
    QCOMPARE(p.Kind.toString(), QStringLiteral("E"));
    QCOMPARE(p.MarriageDate, QStringLiteral("01.06.1975"));
    QCOMPARE(p.Separation.toLong(), 2);
    QCOMPARE(p.DivorceDate, QStringLiteral("1990"));
    QCOMPARE(byName("Tina").X, p.AnchorX.toDouble());  // the middle child under the parents
  }

  // Gramps' own example tree (about 2,100 persons), written as GEDCOM by
  // Gramps once per run: the genogram around every person with both parents
  // and children in both layouts, and the whole file, measured.
  void exampleTreeReadsRight() {
    if (!QFile::exists(kExampleTree)) QSKIP("Gramps' example tree is not installed");
    GedcomData d;
    QString why;
    QVERIFY2(readExampleTree(&d, &why), qPrintable(why));
    // Centred counts genograms built, two per qualifying person; crossings sums the child-line
    // crossings over all of them.
    int centred = 0, crossings = 0;
    QStringList failed, crossed;
    for (int i = 0; i < d.persons.size(); ++i) {
      bool parents = false, children = false;
      for (const GedcomFamily& fam : d.families) {
        // A person qualifies as a child of a family with both husband and wife present (index 0 or
        // above), and as a husband or wife in a family with children.
        if (fam.children.contains(i) && fam.husband >= 0 && fam.wife >= 0) parents = true;
        if ((fam.husband == i || fam.wife == i) && !fam.children.isEmpty()) children = true;
      }
      if (!parents || !children) continue;
      // Partnership lines below the symbols, and between them.
      for (bool below : {true, false}) {
        ++centred;
        // Only the index is set, so the scope centres on person i with the scope's other settings
        // as constructed.
        GedcomScope scope;
        scope.index = i;
        Genogram g;
        g.layout.PartnerLineBelow = below ? kTrue : kFalse;
        const GedcomImportResult r = buildGenogramFromGedcom(g, d, scope);
        // Each scope around one person must fit on the sheets.
        QVERIFY(r.fits);
        QCOMPARE(g.store.persons.at(g.CentralPerson).FirstName, d.persons[i].givenName);
        const LayoutFaults faults = checkLayout(g);
        // Never a symbol on another, a child beside or above its parents, a
        // person off the sheets.
        QVERIFY2(faults.overlappingSymbols + faults.childrenNotBelow + faults.offSheets == 0,
                 qPrintable(d.persons[i].xref + ": " + faults.details.join(QStringLiteral("; "))));
        // Failed gathers every genogram with any counted fault, so that the final check can list
        // up to ten of them at once.
        if (faults.total() > 0) failed << d.persons[i].xref + ": " + faults.details.join(QStringLiteral("; "));
        if (faults.crossings > 0) crossed << d.persons[i].xref, crossings += faults.crossings;
      }
    }
    // More than 100 genograms guards against a change that leaves the loop with too few candidates
    // to mean anything.
    QVERIFY(centred > 100);
    qInfo("%lld of %d genograms with a bar or line fault, %lld with %d child lines crossing another couple's lines",
          qlonglong(failed.size()), centred, qlonglong(crossed.size()), crossings);
    // A child line across another couple's lines, so that the child seems
    // to be that couple's: in no more genograms than now.
    QVERIFY2(crossed.size() <= 17, qPrintable(crossed.join(QLatin1Char(' '))));
    QVERIFY2(failed.isEmpty(), qPrintable(failed.mid(0, 10).join(QLatin1Char('\n'))));

    // The whole file is imported into one genogram, after the per-person scopes.
    Genogram whole;
    GedcomScope all;
    all.whole = true;
    const GedcomImportResult r = buildGenogramFromGedcom(whole, d, all);
    // Every GEDCOM person must appear, plus the placeholders the import reports adding.
    QCOMPARE(whole.PersonCount(), d.persons.size() + r.placeholders);
    const LayoutFaults faults = checkLayout(whole);
    qInfo("whole file: %d merged bars, %d lines through symbols, %d off the sheets, %d child lines crossing",
          faults.mergedBars, faults.linesThroughSymbols, faults.offSheets, faults.crossings);
    // Only overlapping symbols and misplaced children fail the whole-file check; the other counts
    // are just reported.
    QVERIFY2(faults.childrenNotBelow + faults.overlappingSymbols == 0,
             qPrintable(faults.details.mid(0, 20).join(QLatin1Char('\n'))));
    // Too large for six sheets even with the smallest symbols: said once.
    QCOMPARE(r.fits, faults.offSheets == 0);
  }

  // The example tree with all generations up and down around every seventh
  // person (each size of 150 to 870 persons once), in both layouts: up to
  // 600 persons on the sheets, and bars running together or lines through
  // symbols in no more of them than now.
  void exampleTreeLargeScopes() {
    if (!QFile::exists(kExampleTree)) QSKIP("Gramps' example tree is not installed");
    GedcomData d;
    QString why;
    QVERIFY2(readExampleTree(&d, &why), qPrintable(why));
    // These totals run over both layouts.
    int measured = 0, merged = 0, lines = 0, crossed = 0, crossings = 0;
    QStringList failed;
    for (bool below : {true, false}) {
      // Sizes start empty for each layout, so each person count is measured at most once per
      // layout.
      QSet<int> sizes;
      // Every seventh person is tried, with up and down set to -1 so that the scope covers all
      // generations above and below.
      for (int i = 0; i < d.persons.size(); i += 7) {
        GedcomScope scope;
        scope.index = i;
        scope.up = scope.down = -1;
        Genogram g;
        g.layout.PartnerLineBelow = below ? kTrue : kFalse;
        const GedcomImportResult r = buildGenogramFromGedcom(g, d, scope);
        // Scopes under 150 persons, or of a size already measured in this layout, are skipped.
        if (g.PersonCount() < 150 || sizes.contains(g.PersonCount())) continue;
        sizes.insert(g.PersonCount());
        ++measured;
        const LayoutFaults faults = checkLayout(g);
        const QString what = QStringLiteral("%1 (%2 persons): ").arg(d.persons[i].xref).arg(g.PersonCount()) +
                             faults.details.mid(0, 5).join(QStringLiteral("; "));
        QVERIFY2(faults.overlappingSymbols + faults.childrenNotBelow == 0, qPrintable(what));
        // Only genograms over 600 persons may fail to fit, and fits must agree with whether anyone
        // is off the sheets.
        QVERIFY2(r.fits || g.PersonCount() > 600, qPrintable(what));
        QCOMPARE(r.fits, faults.offSheets == 0);
        merged += faults.mergedBars, lines += faults.linesThroughSymbols;
        if (faults.mergedBars + faults.linesThroughSymbols > 0) failed << what;
        if (faults.crossings > 0) ++crossed, crossings += faults.crossings;
      }
    }
    // At least 80 measured genograms keeps the percentage limit below meaningful.
    QVERIFY(measured >= 80);
    // The limit after this report allows faults in at most 3 percent of measured genograms: with
    // 100 measured, 3 may fail and 4 may not.
    qInfo("%lld of %d large genograms with a bar or line fault (%d merged bars, %d lines through symbols), "
          "%d with %d child lines crossing another couple's lines",
          qlonglong(failed.size()), measured, merged, lines, crossed, crossings);
    // Mostly the largest (over 500 persons), where crowded rows push
    // children far from their parents.
    QVERIFY2(failed.size() * 100 <= measured * 3, qPrintable(failed.join(QLatin1Char('\n'))));
    // Crowded rows still leave child lines across a neighbouring couple's
    // bar, but no more of them than now.
    QVERIFY2(crossings <= 1660, qPrintable(QString::number(crossings)));
  }
};

// Registers the class with the test runner.
KINSCRIBE_TEST(GrampsExchangeTest)
#include "gramps_exchange_test.moc"
