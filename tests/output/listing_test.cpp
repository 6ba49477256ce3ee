// The person data listing: lines taken from the information text, their
// wrapping, the blocks and rules of each person, and the page layout that no
// longer depends on the window's width.
#include <QPrinter>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <QTest>

#include "document/genogram.h"
#include "fixtures.h"
#include "output/person_listing.h"
#include "print_support.h"
#include "render/drawing_surface.h"
#include "strings/language.h"
#include "test_registry.h"

namespace {

// A recording surface set up like the listing's page: characters are 10
// units wide and lines 24 units high per point of font size.
struct ListingPage {
  RecordingSurface s{1.0};
  int pages = 1;
  ListingPage(double height = 13000) {
    s.ScaleLeft = -480;
    s.ScaleTop = 0;
    s.ScaleWidth = kListingWidth;
    s.ScaleHeight = height;
  }
  bool draw(const Genogram& g) {
    return drawPersonListing(g, s, QStringLiteral("Kinscribe - TEST.KNS"), [this] {
      ++pages;
      return true;
    });
  }
  QVector<RecordingSurface::Op> rules() const { return s.ofKind(RecordingSurface::LineOp); }
  const RecordingSurface::Op* text(const QString& t) const { return s.findText(t); }
};

void add(Genogram& g, PersonRecord p) {
  g.CurrentPerson = p;
  g.PersonUebertragen(g.PersonCount() + 1);
}

}  // namespace

class ListingTest : public QObject {
  Q_OBJECT
 private slots:
  void lineTakenFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("rest");
    QTest::newRow("CR LF") << "eins\r\nzwei" << "eins" << "zwei";
    QTest::newRow("blanks trimmed") << "  eins  \r\n zwei" << "eins" << " zwei";
    QTest::newRow("empty first line") << "\r\nzwei" << "" << "zwei";
    QTest::newRow("last line") << "  zwei " << "zwei" << "";
    QTest::newRow("line feed alone") << "eins\nzwei" << "eins" << "zwei";
    QTest::newRow("trailing break") << "eins\r\n" << "eins" << "";
  }
  void lineTakenFromText() {
    QFETCH(QString, text);
    QFETCH(QString, line);
    QFETCH(QString, rest);
    QCOMPARE(LiesZeile(text), line);
    QCOMPARE(text, rest);
  }

  // 10 units per character, a line of 100 units: ten characters fit.
  void wrapping_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("fits") << "kurz" << QStringList{"kurz"};
    QTest::newRow("exactly the width") << "abcdefghij" << QStringList{"abcdefghij"};
    QTest::newRow("two words, wider together") << "hallo welt!" << QStringList{"hallo ", "welt!"};
    QTest::newRow("breaks after the last blank that fits")
        << "aaa bbb ccc ddd" << QStringList{"aaa bbb ", "ccc ddd"};
    QTest::newRow("one word wider than the line")
        << "abcdefghijklmno" << QStringList{"abcdefghij", "klmno"};
    QTest::newRow("long word after a short one")
        << "ab cdefghijklmnopqrstu" << QStringList{"ab ", "cdefghijkl", "mnopqrstu"};
    QTest::newRow("empty line") << "" << QStringList{""};
  }
  void wrapping() {
    QFETCH(QString, line);
    QFETCH(QStringList, pieces);
    auto width = [](const QString& t) { return 10.0 * t.size(); };
    QCOMPARE(wrapInfoLine(line, 100, width), pieces);
  }

  // On random lines of characters of unequal widths, the pieces are those
  // of the plain rule: the longest front part that fits, found a character
  // at a time, cut after its last blank.
  void wrappingAsCharacterByCharacter() {
    auto width = [](const QString& t) {
      double w = 0;
      for (QChar c : t) w += c == QLatin1Char(' ') ? 3 : 4 + c.unicode() % 7;
      return w;
    };
    auto plainRule = [&](QString line, double limit) {
      QStringList out;
      while (line.size() > 1 && width(line) > limit) {
        qsizetype fit = 1;
        while (fit + 1 <= line.size() - 1 && width(line.left(fit + 1)) <= limit) ++fit;
        const qsizetype blank = line.left(fit).lastIndexOf(QLatin1Char(' '));
        const qsizetype cut = blank >= 0 ? blank + 1 : fit;
        out << line.left(cut);
        line = line.mid(cut);
      }
      out << line;
      return out;
    };
    QRandomGenerator random(22);
    for (int n = 0; n < 2000; ++n) {
      QString line;
      const int length = random.bounded(0, 60);
      for (int i = 0; i < length; ++i)
        line += random.bounded(5) == 0 ? QLatin1Char(' ') : QChar(u'a' + random.bounded(26));
      const double limit = random.bounded(2, 80);
      QCOMPARE(wrapInfoLine(line, limit, width), plainRule(line, limit));
    }
  }

  // A person with nothing but names: three name rows, the picture label and
  // an empty path line, and four rules across the usable line.
  void bareBlock() {
    Genogram g;
    add(g, makePerson(1, 0, 0, QStringLiteral("Berg"), QStringLiteral("Anna")));
    ListingPage page;
    QVERIFY(page.draw(g));
    const auto rules = page.rules();
    QCOMPARE(rules.size(), 4);
    for (const auto& r : rules) {
      QCOMPARE(r.points[0].x(), 0.0);
      QCOMPARE(r.points[1].x(), kListingLine);
      QCOMPARE(r.color, kBlack);
    }
    // Before the names, after the picture rows, after the (empty) feature
    // section 30 units lower, and at the end of the block, at the same height
    // when there is no information text.
    const double y2 = rules[1].points[0].y(), y3 = rules[2].points[0].y();
    QVERIFY(y2 > rules[0].points[0].y());
    QCOMPARE(y3, y2 + 30);
    QCOMPARE(rules[3].points[0].y(), y3);
    // Columns measured at 9 pt: c1 after "Geburtsname:" and seven blanks, c2
    // the middle of the usable line, c3 after "Geschl:" and two blanks.
    const double c1 = 19 * 90, c2 = kListingLine / 2, c3 = c2 + 9 * 90;
    QCOMPARE(page.text("Name:")->points[0].x(), 0.0);
    QCOMPARE(page.text("Berg")->points[0].x(), c1);
    QCOMPARE(page.text("Geschl.:")->points[0].x(), c2);
    QCOMPARE(page.text(sexText(1))->points[0].x(), c3);
    QCOMPARE(page.text("Anna")->points[0].y(), page.text("geb.:")->points[0].y());
    QVERIFY(page.text("Bild:"));
    QVERIFY(page.text("Bild:")->points[0].y() < rules[1].points[0].y());
    QVERIFY(page.text("Daten zu Personen"));
    QVERIFY(page.text("Kinscribe - TEST.KNS"));
  }

  void sexTexts() {
    QCOMPARE(sexText(1), QStringLiteral("männlich"));
    QCOMPARE(sexText(2), QStringLiteral("weiblich"));
    QCOMPARE(sexText(0), QStringLiteral("(kein Symbol)"));
    QCOMPARE(sexText(3), QStringLiteral("Dreieck"));
    QCOMPARE(sexText(7), QStringLiteral("Kreuz"));
    setLanguage(Language::English);
    const QString unborn = sexText(3), crossed = sexText(7);
    setLanguage(Language::German);
    QCOMPARE(unborn, QStringLiteral("Unborn Child (Triangle)"));
    QCOMPARE(crossed, QStringLiteral("(Crossed Out)"));
  }

  // Features with their slot labels (a long label pushes its text right),
  // the information text trimmed and wrapped, dimmed persons left out.
  void featuresInfoAndFilter() {
    Genogram g;
    g.layout.Features[0].Label = QStringLiteral("Beruf");
    g.layout.Features[2].Label = QStringLiteral("Eine sehr lange Merkmalsbezeichnung");
    PersonRecord p = makePerson(1, 0, 0, QStringLiteral("Berg"));
    p.Features[0] = QStringLiteral("Lehrerin");
    p.Features[2] = QStringLiteral("lang");
    // 100 words of 4 letters and a blank: 500 characters of 90 units.
    QString longLine;
    for (int i = 0; i < 100; ++i) longLine += QStringLiteral("wort ");
    p.Info = QStringLiteral("   vorn und hinten   \r\n\r\n") + longLine;
    add(g, p);
    add(g, makePerson(2, 0, 0, QStringLiteral("Versteckt")));
    g.store.persons.edit(g.PersonCount()).Dimmed = Variant::integer(1);
    ListingPage page;
    QVERIFY(page.draw(g));
    QVERIFY(!page.text("Versteckt"));
    QCOMPARE(page.rules().size(), 4);
    const double c1 = 19 * 90;
    QCOMPARE(page.text("Lehrerin")->points[0].x(), c1);
    QCOMPARE(page.text("Beruf: ")->points[0].x(), 0.0);
    QCOMPARE(page.text("lang")->points[0].x(), 90.0 * QStringLiteral("Eine sehr lange Merkmalsbezeichnung: ").size());
    QVERIFY(page.text("vorn und hinten"));
    // 8640 units hold 96 characters: pieces of 19 words ("wort " x 19 = 95).
    const QStringList printed = page.s.printedTexts();
    const qsizetype first = printed.indexOf(QStringLiteral("vorn und hinten"));
    QCOMPARE(printed.at(first + 1), QString());
    QString piece;
    for (int i = 0; i < 19; ++i) piece += QStringLiteral("wort ");
    QCOMPARE(printed.at(first + 2), piece);
    int wrapped = 0;
    for (const auto& op : page.s.ofKind(RecordingSurface::PrintOp))
      if (op.text.startsWith(QLatin1String("wort"))) {
        ++wrapped;
        QCOMPARE(op.points[0].x(), 0.0);
        QVERIFY(90.0 * op.text.size() <= kListingLine);
      }
    QCOMPARE(wrapped, 6);  // 100 words, 19 to a line
  }

  // However wide the window, the margins and the middle column stay where a
  // 9600-twip window puts them: 480 units a side, c2 at 4320.
  void marginsDoNotFollowTheWindow() {
    Genogram g;
    add(g, makePerson(1, 0, 0, QStringLiteral("Berg")));
    ListingPage page;
    page.draw(g);
    QCOMPARE(page.text("Geschl.:")->points[0].x(), 4320.0);
    QCOMPARE(page.rules().first().points[1].x(), 9600.0 - 960);
  }

  // Rows that would pass the page bottom start a new page; none is written
  // below it.
  void longListingBreaksPages() {
    Genogram g;
    for (int i = 1; i <= 40; ++i) add(g, makePerson(i, 0, 0, QStringLiteral("Person%1").arg(i)));
    ListingPage page(6000);
    QVERIFY(page.draw(g));
    QVERIFY(page.pages > 1);
    for (const auto& op : page.s.ofKind(RecordingSurface::PrintOp))
      QVERIFY2(op.points[0].y() + 9 * 24 <= 6000 || op.fontSize != 9, qPrintable(op.text));
    QVERIFY(page.text("Person40"));
  }

  // The listing as a print job: nothing at all for a document without
  // persons; otherwise one PDF with the names.
  void printJob() {
    KINSCRIBE_REQUIRE(printtest::havePdfTools(), QStringLiteral("pdftotext/pdfinfo (poppler-utils) missing"));
    QTemporaryDir dir;
    auto pdfPrinter = [](QPrinter& p, const QString& path) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(path);
      p.setPageOrientation(QPageLayout::Landscape);
    };
    Genogram empty;
    QPrinter none(QPrinter::HighResolution);
    pdfPrinter(none, dir.filePath(QStringLiteral("empty.pdf")));
    QVERIFY(InfosDrucken(empty, none, QString(), QStringLiteral("x"), nullptr));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("empty.pdf"))));

    Genogram g;
    for (int i = 1; i <= 60; ++i) {
      PersonRecord p = makePerson(i, 0, 0, QStringLiteral("Nachname%1").arg(i), QStringLiteral("Vorname"));
      p.Info = QStringLiteral("Eine Zeile Information");
      add(g, p);
    }
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = dir.filePath(QStringLiteral("listing.pdf"));
    pdfPrinter(printer, pdf);
    QString error;
    QVERIFY2(InfosDrucken(g, printer, QString(), QStringLiteral("Kinscribe - LISTE.KNS"), &error), qPrintable(error));
    // Printed in portrait; the printer's orientation is set back afterwards.
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    QVERIFY(printtest::pdfPages(pdf) > 1);
    const QString text = printtest::pdfText(pdf);
    QVERIFY(text.contains(QLatin1String("Daten zu Personen")));
    QVERIFY(text.contains(QLatin1String("Nachname1\n")) || text.contains(QLatin1String("Nachname1 ")));
    QVERIFY(text.contains(QLatin1String("Nachname60")));
  }
};
KINSCRIBE_TEST(ListingTest)

#include "listing_test.moc"
