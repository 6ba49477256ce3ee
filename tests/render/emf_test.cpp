// The enhanced metafile: every record checked by an independent reader
// (libuemf), the records each object kind leaves, geometry and frame, and an
// independent rendering (emf2svg-conv) against our own PNG export.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTest>
#include <cstring>

#include "document/helpers.h"
#include "fixtures.h"
#include "render/emf_surface.h"
#include "render/export.h"
#include "render/metafile.h"
#include "render/scene.h"
#include "render/view_state.h"
#include "test_registry.h"

#ifdef KINSCRIBE_HAVE_UEMF
#include <uemf_safe.h>
#endif

namespace {

quint32 at32(const QByteArray& b, int off) {
  quint32 v;
  std::memcpy(&v, b.constData() + off, 4);
  return v;
}
qint32 s32(const QByteArray& b, int off) { return qint32(at32(b, off)); }

struct Rec {
  quint32 type;
  QByteArray bytes;
};

// Splits a metafile into its records; fails the test on a size that runs
// past the end.
QVector<Rec> records(const QByteArray& emf) {
  QVector<Rec> out;
  int off = 0;
  while (off + 8 <= emf.size()) {
    const quint32 size = at32(emf, off + 4);
    if (size < 8 || size % 4 || off + qint64(size) > emf.size()) {
      qWarning("bad record size %u at %d", size, off);
      return {};
    }
    out.push_back({at32(emf, off), emf.mid(off, int(size))});
    off += int(size);
  }
  return out;
}

QStringList texts(const QVector<Rec>& recs) {
  QStringList out;
  for (const Rec& r : recs) {
    if (r.type != emf::EXTTEXTOUTW) continue;
    const quint32 n = at32(r.bytes, 44), off = at32(r.bytes, 48);
    out << QString(reinterpret_cast<const QChar*>(r.bytes.constData() + off), int(n)).trimmed();
  }
  return out;
}

QVector<Rec> ofType(const QVector<Rec>& recs, quint32 type) {
  QVector<Rec> out;
  for (const Rec& r : recs)
    if (r.type == type) out << r;
  return out;
}

QRect rectAt(const QByteArray& b, int off) {
  return QRect(QPoint(s32(b, off), s32(b, off + 4)), QPoint(s32(b, off + 8), s32(b, off + 12)));
}

// 0.1 pixel per unit, document (0, 0) at logical (1000, 200).
ViewState testView() {
  ViewState v;
  v.ViewFactor = 1.5;
  v.ScaleLeft = -10000;
  v.ScaleTop = -2000;
  v.ScaleWidth = 20000;
  v.ScaleHeight = 15000;
  v.PixelsPerUnit = 0.1;
  v.PixelOffsetX = 1000;
  v.PixelOffsetY = 200;
  v.TitleTop = 400 / 1.8;
  return v;
}

PersonRecord addPerson(Genogram& g, double x, double y, const QString& surname, quint8 symbol) {
  g.CurrentPerson = makePerson(g.store.NextPersonId.toLong(), x, y, surname, QStringLiteral("Eva"));
  g.CurrentPerson.Symbol = symbol;
  g.store.NextPersonId = Variant::longValue(g.CurrentPerson.Id + 1);
  g.PersonUebertragen(g.PersonCount() + 1);
  return g.CurrentPerson;
}

void addPartnership(Genogram& g, bool arrow) {
  const PersonRecord a = addPerson(g, -1500, 1000, QStringLiteral("Roth"), 1);
  const PersonRecord b = addPerson(g, 1500, 1000, QStringLiteral("Berg"), 2);
  // The persons themselves are not what this case is about.
  g.store.persons.clear();
  BeziehungVorbelegen(g, g.CurrentPartnership, a, b);
  g.CurrentPartnership.Kind = Variant::string(QStringLiteral("E"));
  g.CurrentPartnership.MarriageDate = QStringLiteral("12.05.1970");
  if (arrow) {
    g.layout.ArrowMode = 3;  // arrows only
    g.CurrentPartnership.ArrowFlags = 1 | 4;  // drawn, conflictual
    g.CurrentPartnership.ArrowLines = 2;
  }
  g.BeziehungUebertragen(g.PartnershipCount() + 1);
}

void addComment(Genogram& g) {
  g.CurrentComment = CommentRecord{};
  g.CurrentComment.Id = g.store.NextCommentId;
  g.CurrentComment.X = Variant::real(500);
  g.CurrentComment.Y = Variant::real(700);
  g.CurrentComment.Text = QStringLiteral("Umzug 1985\r\nnach Köln");
  g.CurrentComment.Font = g.layout.TitleFont;
  g.measureComment(g.CurrentComment);
  g.TextUebertragen(g.CommentCount() + 1);
}

// Record types by name, for readable failures.
const QMap<QString, quint32> kTypes = {
    {"RECTANGLE", emf::RECTANGLE}, {"ELLIPSE", emf::ELLIPSE},       {"PIE", emf::PIE},
    {"POLYGON16", emf::POLYGON16}, {"POLYLINE16", emf::POLYLINE16}, {"EXTTEXTOUTW", emf::EXTTEXTOUTW},
    {"CREATEPEN", emf::CREATEPEN}, {"CREATEBRUSHINDIRECT", emf::CREATEBRUSHINDIRECT},
    {"EXTCREATEFONTINDIRECTW", emf::EXTCREATEFONTINDIRECTW}};

// The colour 0x00BBGGRR as it appears in an image: the bounding box of the
// pixels near it.
QRect boxOf(const QImage& img, qint32 bgr) {
  const QColor want(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
  QRect box;
  for (int y = 0; y < img.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const QRgb c = line[x];
      if (qAlpha(c) > 200 && std::abs(qRed(c) - want.red()) < 40 && std::abs(qGreen(c) - want.green()) < 40 &&
          std::abs(qBlue(c) - want.blue()) < 40)
        box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// Within 3 pixels of the metafile (6 of the PNG).
bool sameBox(const QRect& a, const QRect& b) {
  return std::abs(a.left() - b.left()) <= 6 && std::abs(a.top() - b.top()) <= 6 &&
         std::abs(a.width() - b.width()) <= 6 && std::abs(a.height() - b.height()) <= 6;
}

QString describe(const QRect& a, const QRect& b) {
  return QStringLiteral("%1,%2 %3x%4 and %5,%6 %7x%8")
      .arg(a.left()).arg(a.top()).arg(a.width()).arg(a.height())
      .arg(b.left()).arg(b.top()).arg(b.width()).arg(b.height());
}

// Our PNG export and the exported metafile as emf2svg-conv reads it, drawn
// at the PNG's size onto `page`.
struct Renderings {
  QImage ours, theirs;
  QString error;
};
Renderings renderBoth(Genogram& g, const QString& conv, const QColor& page) {
  Renderings r;
  const QString dir = tempFolder();
  if (!exportDrawing(g, dir + "/f.emf", &r.error) || !exportDrawing(g, dir + "/f.png", &r.error)) return r;
  QProcess p;
  p.start(conv, {QStringLiteral("-i"), dir + "/f.emf", QStringLiteral("-o"), dir + "/f.svg"});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) {
    r.error = QStringLiteral("emf2svg-conv failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return r;
  }
  r.ours = QImage(dir + "/f.png").convertToFormat(QImage::Format_ARGB32);
  QSvgRenderer svg(dir + "/f.svg");
  if (!svg.isValid()) {
    r.error = QStringLiteral("the SVG does not read");
    return r;
  }
  // Our PNG is drawn at twice the metafile's resolution.
  if (std::abs(double(r.ours.width()) / svg.defaultSize().width() - 2) > 0.01) {
    r.error = QStringLiteral("the PNG is not twice the metafile's size");
    return r;
  }
  r.theirs = QImage(r.ours.size(), QImage::Format_ARGB32);
  r.theirs.fill(page);
  QPainter painter(&r.theirs);
  svg.render(&painter);
  return r;
}

}  // namespace

class EmfTest : public QObject {
  Q_OBJECT
 private slots:
  void objectRecords_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("expectedTypes");
    QTest::addColumn<QStringList>("expectedTexts");
    QTest::newRow("person") << "person" << QStringList{"RECTANGLE", "EXTTEXTOUTW", "CREATEPEN", "CREATEBRUSHINDIRECT", "EXTCREATEFONTINDIRECTW"}
                            << QStringList{"Eva", "Müller"};
    QTest::newRow("circle person") << "circle" << QStringList{"ELLIPSE", "PIE"} << QStringList{"Müller"};
    QTest::newRow("triangle person") << "triangle" << QStringList{"POLYGON16"} << QStringList{};
    QTest::newRow("partnership") << "partnership" << QStringList{"POLYLINE16", "EXTTEXTOUTW"}
                                 << QStringList{QStringLiteral("o 1970")};
    QTest::newRow("arrow") << "arrow" << QStringList{"POLYLINE16"} << QStringList{};
    QTest::newRow("comment") << "comment" << QStringList{"EXTTEXTOUTW"}
                             << QStringList{"Umzug 1985", QStringLiteral("nach Köln")};
  }

  void objectRecords() {
    QFETCH(QString, kind);
    QFETCH(QStringList, expectedTypes);
    QFETCH(QStringList, expectedTexts);
    Genogram g;
    if (kind == "person") addPerson(g, 0, 0, QStringLiteral("Müller"), 1);
    if (kind == "circle") {
      PersonRecord p = addPerson(g, 0, 0, QStringLiteral("Müller"), 2);
      g.store.persons.edit(1).DividedVertically = 1;
    }
    if (kind == "triangle") addPerson(g, 0, 0, QString(), 3);
    if (kind == "partnership") addPartnership(g, false);
    if (kind == "arrow") addPartnership(g, true);
    if (kind == "comment") addComment(g);
    const ViewState v = testView();
    const QByteArray emf = drawMetafile(g, v, QRectF(-3000, -1000, 6000, 4000), 1, true);
    const QVector<Rec> recs = records(emf);
    QVERIFY(recs.size() > 3);

    // The independent reader accepts every record.
#ifdef KINSCRIBE_HAVE_UEMF
    for (const Rec& r : recs)
      QVERIFY2(U_emf_record_safe(r.bytes.constData()), qPrintable(QStringLiteral("record type %1").arg(r.type)));
#endif
    // Header and end agree with the records.
    const QByteArray& h = recs.first().bytes;
    QCOMPARE(recs.first().type, quint32(emf::HEADER));
    QCOMPARE(at32(h, 40), 0x464D4520u);
    QCOMPARE(at32(h, 48), quint32(emf.size()));
    QCOMPARE(at32(h, 52), quint32(recs.size()));
    QCOMPARE(recs.last().type, quint32(emf::EOF_));

    // Objects: made in free slots below the handle count, selected only
    // while alive, and every one deleted by the end.
    const quint32 handles = at32(h, 56) & 0xFFFF;
    QSet<quint32> alive;
    for (const Rec& r : recs) {
      if (r.type == emf::CREATEPEN || r.type == emf::CREATEBRUSHINDIRECT || r.type == emf::EXTCREATEFONTINDIRECTW) {
        const quint32 slot = at32(r.bytes, 8);
        QVERIFY(slot > 0 && slot < handles);
        QVERIFY(!alive.contains(slot));
        alive << slot;
      } else if (r.type == emf::SELECTOBJECT) {
        const quint32 slot = at32(r.bytes, 8);
        QVERIFY((slot & 0x80000000u) || alive.contains(slot));
      } else if (r.type == emf::DELETEOBJECT) {
        QVERIFY(alive.remove(at32(r.bytes, 8)));
      }
    }
    QVERIFY(alive.isEmpty());

    for (const QString& t : expectedTypes)
      QVERIFY2(!ofType(recs, kTypes.value(t)).isEmpty(), qPrintable(t));
    const QStringList written = texts(recs);
    for (const QString& t : expectedTexts)
      QVERIFY2(written.contains(t), qPrintable(written.join('|')));
  }

  // A square person of size 1 at (0, 0) is the rectangle 600 units wide at
  // the view's pixel transform; the white background covers the region.
  void geometry() {
    Genogram g;
    addPerson(g, 0, 0, QString(), 1);
    g.store.persons.edit(1).FirstName.clear();
    const ViewState v = testView();
    const QRectF region(-3000, -1000, 6000, 4000);
    const QVector<Rec> recs = records(drawMetafile(g, v, region, 1, true));
    const QVector<Rec> rects = ofType(recs, emf::RECTANGLE);
    QVERIFY(rects.size() >= 2);
    QCOMPARE(rectAt(rects[0].bytes, 8), QRect(QPoint(700, 100), QPoint(1300, 500)));
    bool square = false;
    for (const Rec& r : rects) square |= rectAt(r.bytes, 8) == QRect(QPoint(970, 170), QPoint(1030, 230));
    QVERIFY(square);
    // The window origin is the region's top-left corner.
    const QVector<Rec> org = ofType(recs, emf::SETWINDOWORGEX);
    QCOMPARE(org.size(), 1);
    QCOMPARE(QPoint(s32(org[0].bytes, 8), s32(org[0].bytes, 12)), QPoint(700, 100));
    // Text: the characters' advances add up to the measured width.
    addPerson(g, 0, 0, QStringLiteral("Wagner"), 1);
    EmfSurface s(metafileRules(v).pixel, QPoint(0, 0), QSize(100000, 100000));
    s.FontSize = 12;
    const double w = s.TextWidth(QStringLiteral("Wagner"));
    s.CurrentX = 100;
    s.CurrentY = 100;
    s.Print(QStringLiteral("Wagner"));
    const QVector<Rec> t = ofType(records(s.finish()), emf::EXTTEXTOUTW);
    QCOMPARE(t.size(), 1);
    const quint32 offDx = at32(t[0].bytes, 72);
    quint32 sum = 0;
    for (int i = 0; i < 6; ++i) sum += at32(t[0].bytes, int(offDx) + 4 * i);
    QVERIFY(std::abs(double(sum) - w * v.PixelsPerUnit) <= 1);
    QCOMPARE(QPoint(s32(t[0].bytes, 36), s32(t[0].bytes, 40)), QPoint(1010, 210));
  }

  // A picture becomes a 24-bit bottom-up DIB stretched into its box; what
  // is transparent in it becomes white.
  void picture() {
    QImage img(2, 2, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    img.setPixelColor(0, 0, QColor(255, 0, 0));  // top-left red
    img.setPixelColor(1, 1, QColor(0, 0, 255));  // bottom-right blue
    const ViewState v = testView();
    EmfSurface s(metafileRules(v).pixel, QPoint(0, 0), QSize(100000, 100000));
    s.PaintPicture(img, 0, 0, 200, 100);
    const QVector<Rec> recs = ofType(records(s.finish()), emf::STRETCHDIBITS);
    QCOMPARE(recs.size(), 1);
    const QByteArray& r = recs[0].bytes;
#ifdef KINSCRIBE_HAVE_UEMF
    QVERIFY(U_emf_record_safe(r.constData()));
#endif
    QCOMPARE(QPoint(s32(r, 24), s32(r, 28)), QPoint(1000, 200));     // destination
    QCOMPARE(QSize(s32(r, 72), s32(r, 76)), QSize(20, 10));         // 200 x 100 units
    const int bits = int(at32(r, 56));
    QCOMPARE(at32(r, 48 + 0) , 80u);
    // Rows bottom-up, blue-green-red, each padded to 4 bytes.
    const auto px = [&](int row, int col) { return r.mid(bits + row * 8 + col * 3, 3); };
    QCOMPARE(px(1, 0), QByteArray("\x00\x00\xff", 3));  // top row, red
    QCOMPARE(px(0, 1), QByteArray("\xff\x00\x00", 3));  // bottom row, blue
    QCOMPARE(px(0, 0), QByteArray("\xff\xff\xff", 3));  // transparent: white
  }

  // Points beyond the 16-bit range go into the 32-bit forms of the records.
  void farPoints() {
    const ViewState v = testView();
    EmfSurface s(metafileRules(v).pixel, QPoint(399000, 0), QSize(100000, 100000));
    s.Line(3990000, 100, 3995000, 100, std::nullopt, LineMode::Line);
    s.Polygon({QPointF(399100, 10), QPointF(399200, 10), QPointF(399150, 90)});
    s.Line(-3000, 100, -2000, 100, std::nullopt, LineMode::Line);  // outside the frame
    const QVector<Rec> recs = records(s.finish());
#ifdef KINSCRIBE_HAVE_UEMF
    for (const Rec& r : recs) QVERIFY(U_emf_record_safe(r.bytes.constData()));
#endif
    QCOMPARE(ofType(recs, emf::POLYLINE).size(), 1);
    QCOMPARE(ofType(recs, emf::POLYGON).size(), 1);
    QVERIFY(ofType(recs, emf::POLYLINE16).isEmpty());
    const QByteArray line = ofType(recs, emf::POLYLINE)[0].bytes;
    QCOMPARE(QPoint(s32(line, 28), s32(line, 32)), QPoint(400000, 210));
  }

  // k = 1: the frame is the region; k = 4: four times as wide and high,
  // the drawing unchanged.
  void correctionFactor() {
    Genogram g;
    buildSmallFamily(g);
    const ViewState v = testView();
    const QRectF region(-3000, -1000, 6000, 4800);
    const QByteArray one = drawMetafile(g, v, region, 1, false);
    const QByteArray four = drawMetafile(g, v, region, 4, false);
    // 600 x 480 pixels at 96 dpi in 0.01 mm.
    const QRect f1 = rectAt(one, 24), f4 = rectAt(four, 24);
    QCOMPARE(f1, QRect(QPoint(0, 0), QPoint(15875, 12700)));
    QCOMPARE(f4, QRect(QPoint(0, 0), QPoint(63500, 50800)));
    QCOMPARE(metafileGeometry(v, region, 4).regionPixels, QSize(600, 480));
    // Apart from the frame and the extents that follow from it, the same records.
    const QVector<Rec> a = records(one), b = records(four);
    QCOMPARE(a.size(), b.size());
    for (int i = 1; i < a.size(); ++i) {
      if (a[i].type == emf::SETWINDOWEXTEX || a[i].type == emf::SETVIEWPORTEXTEX) continue;
      QVERIFY2(a[i].bytes == b[i].bytes, qPrintable(QStringLiteral("record %1 type %2").arg(i).arg(a[i].type)));
    }
  }

  // Objects wholly outside the frame leave no records; the header's bounds
  // stay within the frame.
  void outsideTheFrame() {
    Genogram g;
    addPerson(g, 0, 0, QStringLiteral("Innen"), 1);
    addPerson(g, 50000, 0, QStringLiteral("Außen"), 1);
    const ViewState v = testView();
    const QByteArray emf = drawMetafile(g, v, QRectF(-3000, -1000, 6000, 4000), 1, false);
    const QStringList written = texts(records(emf));
    QVERIFY(written.contains("Innen"));
    QVERIFY(!written.contains(QStringLiteral("Außen")));
    const QRect bounds = rectAt(emf, 8);
    QVERIFY(bounds.left() >= 0 && bounds.top() >= 0 && bounds.right() <= 600 && bounds.bottom() <= 400);

    // With k = 2 the frame shows twice the region: a person there is drawn
    // whole with its labels, even where the window shows nothing.
    Genogram h;
    addPerson(h, 0, 0, QStringLiteral("Oben"), 1);
    addPerson(h, 0, 5000, QStringLiteral("Unten"), 1);
    ViewState w = testView();
    w.ScaleHeight = 4000;  // the window ends at y = 2000
    const QRectF region(-3000, -1000, 6000, 3500);
    QVERIFY(!texts(records(drawMetafile(h, w, region, 1, false))).contains("Unten"));
    const QVector<Rec> doubled = records(drawMetafile(h, w, region, 2, false));
    QVERIFY(texts(doubled).contains("Unten"));
    bool square = false;
    for (const Rec& r : ofType(doubled, emf::RECTANGLE))
      square |= rectAt(r.bytes, 8) == QRect(QPoint(970, 670), QPoint(1030, 730));
    QVERIFY(square);
  }

  // An independent renderer draws the exported metafile where our PNG export
  // draws the same document: each person's symbol (a colour of its own) has
  // the same box within a few pixels.
  void independentRendering() {
    const QString conv = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
    if (conv.isEmpty()) QSKIP("emf2svg-conv is not installed (scripts/install-deps installs it)");
    Genogram g;
    buildSmallFamily(g);
    const qint32 colours[] = {0x0000FF, 0x00C000, 0xFF0000, 0x00FFFF};  // 0x00BBGGRR
    int i = 0;
    for (PersonRecord& p : g.store.persons.editAll()) p.FillColor = Variant::longValue(colours[i++]);
    const Renderings r = renderBoth(g, conv, Qt::white);
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    for (qint32 c : colours) {
      const QRect a = boxOf(r.ours, c), b = boxOf(r.theirs, c);
      QVERIFY2(!a.isEmpty() && !b.isEmpty(), qPrintable(QString::number(c, 16)));
      QVERIFY2(sameBox(a, b), qPrintable(QStringLiteral("%1: %2").arg(c, 0, 16).arg(describe(a, b))));
    }
  }

  // A circle divided horizontally or vertically: the independent renderer
  // fills the same half of the metafile's symbol as our export (the lower
  // one, the left one); the export's white background covers the picture.
  void halfFilledSymbolsAndBackground() {
    const QString conv = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
    if (conv.isEmpty()) QSKIP("emf2svg-conv is not installed (scripts/install-deps installs it)");
    Genogram g;
    const qint32 fill = 0x00C000, horizontal = 0xFF0000, vertical = 0x0000FF;  // 0x00BBGGRR
    addPerson(g, 0, 0, QStringLiteral("Waagrecht"), 2);
    addPerson(g, 3000, 0, QStringLiteral("Senkrecht"), 2);
    for (PersonRecord& p : g.store.persons.editAll()) {
      p.FillColor = Variant::longValue(fill);
      (p.X == 0 ? p.DividedHorizontally : p.DividedVertically) = 1;
      p.SecondColor = Variant::longValue(p.X == 0 ? horizontal : vertical);
    }
    const Renderings r = renderBoth(g, conv, Qt::transparent);
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    for (qint32 c : {horizontal, vertical}) {
      const QRect a = boxOf(r.ours, c), b = boxOf(r.theirs, c);
      QVERIFY2(!a.isEmpty() && !b.isEmpty(), qPrintable(QString::number(c, 16)));
      QVERIFY2(sameBox(a, b), qPrintable(QStringLiteral("%1: %2").arg(c, 0, 16).arg(describe(a, b))));
    }
    // The halves themselves: the rest of each disc shows the fill colour.
    auto fillAround = [&](const QRect& half) {
      const QRect near = half.adjusted(-80, -80, 80, 80);
      return boxOf(r.ours.copy(near), fill).translated(near.topLeft());
    };
    const QRect lower = boxOf(r.ours, horizontal), left = boxOf(r.ours, vertical);
    QVERIFY2(fillAround(lower).center().y() < lower.top(), qPrintable(describe(lower, fillAround(lower))));
    QVERIFY2(fillAround(left).center().x() > left.right(), qPrintable(describe(left, fillAround(left))));
    // White to the corners, drawn by the metafile itself onto a transparent page.
    for (const QPoint& corner : {QPoint(1, 1), QPoint(r.theirs.width() - 2, r.theirs.height() - 2)})
      QCOMPARE(QColor(r.theirs.pixel(corner)), QColor(Qt::white));
  }
};

KINSCRIBE_TEST(EmfTest)
#include "emf_test.moc"
