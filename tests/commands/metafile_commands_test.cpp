// The metafile export and the copy command: the region and its frame, what
// the copy buffer receives for each focus, the clipboard's forms, and an
// export that fails leaving the previous file as it was.
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryFile>
#include <QTest>
#include <cstring>

#include "commands/metafile_commands.h"
#include "document/helpers.h"
#include "fixtures.h"
#include "render/metafile.h"
#include "render/view_state.h"
#include "scripted_prompts.h"
#include "test_registry.h"

namespace {

ViewState windowView() {
  ViewState v;
  v.ViewFactor = 1.5;
  v.ScaleLeft = -6000;
  v.ScaleTop = -500;
  v.ScaleWidth = 16000;
  v.ScaleHeight = 9000;
  v.PixelsPerUnit = 0.1;
  v.PixelOffsetX = 600;
  v.PixelOffsetY = 50;
  return v;
}

struct Selection {
  SelectionState sel;
  OverlayMarkers m;
};

Selection rubberBand(const QRectF& r) {
  Selection s;
  s.sel.FocusKind = QStringLiteral("Auswahl2");
  s.m.PersonSymbol.rect = r;
  s.m.PersonSymbol.visible = true;
  return s;
}

PersonRecord addPerson(Genogram& g, double x, double y, const QString& name, double size = 1) {
  g.CurrentPerson = makePerson(g.store.NextPersonId.toLong(), x, y, name);
  g.CurrentPerson.Size = size;
  g.store.NextPersonId = Variant::longValue(g.CurrentPerson.Id + 1);
  g.PersonUebertragen(g.PersonCount() + 1);
  return g.CurrentPerson;
}

PartnershipRecord addCouple(Genogram& g, const PersonRecord& a, const PersonRecord& b) {
  BeziehungVorbelegen(g, g.CurrentPartnership, a, b);
  g.BeziehungUebertragen(g.PartnershipCount() + 1);
  return g.CurrentPartnership;
}

void addChild(Genogram& g, const PartnershipRecord& k, const PersonRecord& child) {
  ElternschaftVorbelegen(g, g.CurrentParenthood, k, child);
  g.KinderUebertragen(g.ParenthoodCount() + 1);
}

QStringList surnames(const CopyBufferContent& c) {
  QStringList out;
  for (const PersonRecord& p : c.persons) out << p.Surname;
  return out;
}

}  // namespace

class MetafileCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  // The selection rectangle, else the band ScaleWidth wide around x = 0; the
  // frame is the region at k = 1 and four times as wide and high at k = 4.
  void regionAndFrame() {
    const ViewState v = windowView();
    Selection none;
    none.sel.FocusKind = QStringLiteral("Person");
    none.m.PersonSymbol.rect = QRectF(100, 100, 615, 615);
    QCOMPARE(copyRegion(v, none.sel, none.m), QRectF(-8000, -500, 16000, 9000));
    for (const char* kind : {"Auswahl", "Auswahl2"}) {
      Selection s = rubberBand(QRectF(-1000, 200, 4800, 2400));
      s.sel.FocusKind = QString::fromLatin1(kind);
      QCOMPARE(copyRegion(v, s.sel, s.m), QRectF(-1000, 200, 4800, 2400));
    }
    const QRectF region(-1000, 200, 4800, 2400);  // 480 x 240 pixels
    const MetafileGeometry one = metafileGeometry(v, region, 1);
    const MetafileGeometry four = metafileGeometry(v, region, 4);
    QCOMPARE(one.origin, QPoint(500, 70));
    QCOMPARE(one.regionPixels, QSize(480, 240));
    QCOMPARE(one.frame, QSize(12700, 6350));  // 480 px at 96 dpi = 127 mm
    QCOMPARE(four.frame, QSize(4 * 12700, 4 * 6350));
    QCOMPARE(four.regionPixels, one.regionPixels);
    QCOMPARE(four.origin, one.origin);
  }

  // The cases of the copy buffer: a focused person alone; a selection around
  // two partners and their child but not the child's other parent; a person
  // whose symbol crosses the border; comments strictly inside, lines inside
  // with their bounds.
  void copyBufferContents() {
    Genogram g;
    const PersonRecord a = addPerson(g, 0, 0, "A");
    const PersonRecord b = addPerson(g, 2000, 0, "B");
    const PersonRecord c = addPerson(g, 1000, 2000, "C");
    const PersonRecord other = addPerson(g, 6000, 0, "Other");
    const PersonRecord edge = addPerson(g, 3000 - 280, 2000, "Edge");  // 285 from the border needed
    const PersonRecord big = addPerson(g, -500, 1000, "Big", 2);       // 500 from the left border
    const PartnershipRecord ab = addCouple(g, a, b);
    const PartnershipRecord bo = addCouple(g, b, other);
    addChild(g, bo, c);  // C's parenthood belongs to B and Other
    g.CurrentComment = CommentRecord{};
    g.CurrentComment.X = Variant::real(100);
    g.CurrentComment.Y = Variant::real(2500);
    g.CurrentComment.Width = Variant::real(500);
    g.CurrentComment.Height = Variant::real(200);
    g.CurrentComment.Text = QStringLiteral("inside");
    g.TextUebertragen(1);
    g.CurrentComment.X = Variant::real(2990);
    g.CurrentComment.Text = QStringLiteral("sticks out");
    g.TextUebertragen(2);
    g.CurrentLine = LineRecord{};
    g.CurrentLine.Points = {QPoint(-1000, -1000), QPoint(3000, 3000)};  // on the border: inside
    g.LinieUebertragen(1);
    g.CurrentLine.Points = {QPoint(0, 0), QPoint(3001, 0)};
    g.LinieUebertragen(2);
    g.CurrentLine.Points.clear();  // no points counts as inside
    g.LinieUebertragen(3);

    const Selection s = rubberBand(QRectF(-1000, -1000, 4000, 4000));
    const CopyBufferContent sel = copyBufferContent(g, s.sel, s.m);
    QCOMPARE(sel.x0, qint16(-1000));
    QCOMPARE(sel.y0, qint16(-1000));
    QCOMPARE(surnames(sel), (QStringList{"A", "B", "C"}));
    QCOMPARE(int(sel.partnerships.size()), 1);
    QCOMPARE(sel.partnerships[0].Id, ab.Id);
    QVERIFY(sel.parenthoods.empty());
    QCOMPARE(int(sel.comments.size()), 1);
    QCOMPARE(sel.comments[0].Text, QStringLiteral("inside"));
    QCOMPARE(int(sel.lines.size()), 2);
    QCOMPARE(sel.lines[0].Points.size(), 2);
    QVERIFY(sel.lines[1].Points.isEmpty());

    // The child's parenthood comes along once its own parents are copied.
    addChild(g, ab, c);
    const CopyBufferContent withParents = copyBufferContent(g, s.sel, s.m);
    QCOMPARE(int(withParents.parenthoods.size()), 1);
    QCOMPARE(withParents.parenthoods[0].Partnership.toLong(), ab.Id.toLong());

    // A single focused person: that person alone, the marker's corner rounded.
    Selection one;
    one.sel.FocusKind = QStringLiteral("Person");
    one.sel.FocusNumber = 2;
    one.m.PersonSymbol.rect = QRectF(1699.6, -300.4, 615, 615);
    const CopyBufferContent single = copyBufferContent(g, one.sel, one.m);
    QCOMPARE(surnames(single), QStringList{"B"});
    QVERIFY(single.partnerships.empty() && single.parenthoods.empty() && single.comments.empty() &&
            single.lines.empty());
    QCOMPARE(single.x0, qint16(1700));
    QCOMPARE(single.y0, qint16(-300));
    const QByteArray bytes = encodeCopyBuffer(single);
    qint16 counts[5];
    std::memcpy(counts, bytes.constData() + 4, 10);
    QCOMPARE(QVector<qint16>(counts, counts + 5), (QVector<qint16>{1, 0, 0, 0, 0}));

    // A focused line or comment alone; any other focus: the header only.
    Selection line;
    line.sel.FocusKind = QStringLiteral("Linie");
    line.sel.FocusNumber = 2;
    line.m.KnotenSymbol.point = QPointF(500, 40);
    const CopyBufferContent l = copyBufferContent(g, line.sel, line.m);
    QCOMPARE(int(l.lines.size()), 1);
    QCOMPARE(l.lines[0].Points.last(), QPoint(3001, 0));
    QCOMPARE(QPoint(l.x0, l.y0), QPoint(440, -20));
    Selection partnership;
    partnership.sel.FocusKind = QStringLiteral("Beziehung");
    partnership.sel.FocusNumber = 1;
    CopyBufferContent empty = copyBufferContent(g, partnership.sel, partnership.m);
    QVERIFY(empty.persons.empty() && empty.partnerships.empty() && empty.lines.empty());
    Q_UNUSED(edge);
    Q_UNUSED(big);
  }

  // A rubber band copies a person only when the symbol (285 × size from its
  // centre) lies inside on every side.
  void rubberBandLeavesOutSymbolsOnItsBorder_data() {
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("copied");
    // The band runs from -1000 to 3000 both ways.
    QTest::newRow("crosses the left border") << QPointF(-720, 1000) << 1.0 << false;
    QTest::newRow("inside at the left") << QPointF(-710, 1000) << 1.0 << true;
    QTest::newRow("crosses the right border") << QPointF(2720, 1000) << 1.0 << false;
    QTest::newRow("inside at the right") << QPointF(2710, 1000) << 1.0 << true;
    QTest::newRow("crosses the top border") << QPointF(1000, -720) << 1.0 << false;
    QTest::newRow("inside at the top") << QPointF(1000, -710) << 1.0 << true;
    QTest::newRow("crosses the bottom border") << QPointF(1000, 2720) << 1.0 << false;
    QTest::newRow("inside at the bottom") << QPointF(1000, 2710) << 1.0 << true;
    QTest::newRow("large symbol crosses the top") << QPointF(1000, -500) << 2.0 << false;
    QTest::newRow("large symbol crosses the bottom") << QPointF(1000, 2500) << 2.0 << false;
    QTest::newRow("large symbol inside at the bottom") << QPointF(1000, 2420) << 2.0 << true;
  }
  void rubberBandLeavesOutSymbolsOnItsBorder() {
    QFETCH(QPointF, at);
    QFETCH(double, size);
    QFETCH(bool, copied);
    Genogram g;
    addPerson(g, at.x(), at.y(), "P", size);
    const Selection s = rubberBand(QRectF(-1000, -1000, 4000, 4000));
    QCOMPARE(copyBufferContent(g, s.sel, s.m).persons.size() == 1, copied);
  }

  // Copy: the picture in every form, the records beside it, and the same
  // records into the copy buffer.
  void copyToClipboard() {
    Genogram g;
    buildSmallFamily(g);
    ScriptedPrompts prompts;
    MetafileCommands cmd(g, prompts);
    std::unique_ptr<QMimeData> clip;
    QByteArray buffer;
    cmd.setClipboard = [&](std::unique_ptr<QMimeData> m) { clip = std::move(m); };
    cmd.writeCopyBuffer = [&](const QByteArray& b) {
      buffer = b;
      return true;
    };
    cmd.correctionFactor = 4;
    const Selection s = rubberBand(QRectF(-2000, 0, 4000, 5000));
    cmd.MBBildausschnittKopieren_Click(windowView(), s.sel, s.m);
    QVERIFY(clip);
    for (const char* type : {"image/x-emf", "image/emf", "image/svg+xml", "application/pdf", "application/x-kinscribe-records"})
      QVERIFY2(clip->hasFormat(QString::fromLatin1(type)), type);
    QVERIFY(clip->hasImage());
    const QByteArray emf = clip->data("image/emf");
    QCOMPARE(emf.mid(40, 4), QByteArray(" EMF"));
    // The frame is k times the 400 x 500 pixel region.
    qint32 frame[4];
    std::memcpy(frame, emf.constData() + 24, 16);
    QCOMPARE(frame[2], 42333);  // 1600 px at 96 dpi
    QCOMPARE(frame[3], 52917);
    QVERIFY(clip->data("image/svg+xml").startsWith("<?xml"));
    QVERIFY(clip->data("application/pdf").startsWith("%PDF"));
    const QImage image = qvariant_cast<QImage>(clip->imageData());
    QCOMPARE(image.size(), QSize(800, 1000));
    QCOMPARE(clip->data(kRecordsMimeType), buffer);
    CopyBufferContent back;
    QVERIFY(decodeCopyBuffer(buffer, back));
    QCOMPARE(int(back.persons.size()), 4);
    QCOMPARE(int(back.partnerships.size()), 1);
    QCOMPARE(int(back.parenthoods.size()), 2);
    QVERIFY(prompts.asked.isEmpty());
  }

  // The forms are drawn when a program asks for them, from the document as
  // it was at the copy: edits made after copying do not reach them.
  void copiedFormsKeepTheDocumentAsCopied() {
    Genogram g, twin;
    buildSmallFamily(g);
    buildSmallFamily(twin);
    ScriptedPrompts prompts;
    MetafileCommands cmd(g, prompts), twinCmd(twin, prompts);
    std::unique_ptr<QMimeData> clip, reference;
    cmd.setClipboard = [&](std::unique_ptr<QMimeData> m) { clip = std::move(m); };
    twinCmd.setClipboard = [&](std::unique_ptr<QMimeData> m) { reference = std::move(m); };
    const Selection s = rubberBand(QRectF(-2000, 0, 4000, 5000));
    cmd.MBBildausschnittKopieren_Click(windowView(), s.sel, s.m);
    twinCmd.MBBildausschnittKopieren_Click(windowView(), s.sel, s.m);
    const QByteArray records = clip->data(kRecordsMimeType);
    for (PersonRecord& p : g.store.persons.editAll()) {
      p.X += 300;
      p.FirstName = QStringLiteral("Anders");
    }
    g.store.persons.remove(1);
    g.Title.Text = QStringLiteral("Anders");
    g.layout.PartnershipFont.Size *= 2;
    for (const char* type : {"image/emf", "image/x-emf", "image/svg+xml"}) {
      QVERIFY2(!clip->data(type).isEmpty(), type);
      QVERIFY2(clip->data(type) == reference->data(type), type);
    }
    QVERIFY(clip->data("application/pdf").startsWith("%PDF"));
    const QImage image = qvariant_cast<QImage>(clip->imageData());
    QVERIFY(!image.isNull());
    QCOMPARE(image, qvariant_cast<QImage>(reference->imageData()));
    QCOMPARE(clip->data(kRecordsMimeType), records);
    // A new copy shows the edits.
    cmd.MBBildausschnittKopieren_Click(windowView(), s.sel, s.m);
    QVERIFY(clip->data("image/svg+xml") != reference->data("image/svg+xml"));
    QVERIFY(qvariant_cast<QImage>(clip->imageData()) != image);
  }

  // The copy buffer file is rewritten in full, shorter content included.
  void copyBufferFile() {
    QTemporaryFile f;
    QVERIFY(f.open());
    f.write(QByteArray(100, 'x'));
    f.flush();
    QVERIFY(rewriteOpenFile(f.handle(), QByteArray("abc")));
    QFile again(f.fileName());
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), QByteArray("abc"));
    QVERIFY(!rewriteOpenFile(-1, QByteArray("abc")));
  }

  // Export: the save dialog, the file replaced only by a complete one; a
  // failure shows "Fehler" with the error number, the system's description
  // and the path, and leaves the old file and the clipboard alone.
  void exportToFile() {
    Genogram g;
    buildSmallFamily(g);
    ScriptedPrompts prompts;
    MetafileCommands cmd(g, prompts);
    int clipboardCalls = 0;
    cmd.setClipboard = [&](std::unique_ptr<QMimeData> m) {
      ++clipboardCalls;
      QVERIFY(m->hasFormat("image/x-emf"));
      QVERIFY(!m->hasFormat(kRecordsMimeType));
    };
    Selection none;

    // Cancelled: nothing.
    QVERIFY(!cmd.MDEMetafile_Click(windowView(), none.sel, none.m));
    QVERIFY(prompts.fileDialogs.last().startsWith(
        "save||Metafile-Dateien (*.emf)|*.emf|Alle Dateien (*.*)|*.*|*.emf"));

    const QString dir = tempFolder();
    const QString good = dir + "/bild.emf";
    QFile::remove(good);
    {
      QFile old(good);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old picture");
    }
    prompts.files << good;
    QVERIFY(cmd.MDEMetafile_Click(windowView(), none.sel, none.m));
    QFile written(good);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray emf = written.readAll();
    QCOMPARE(emf.mid(40, 4), QByteArray(" EMF"));
    QCOMPARE(clipboardCalls, 1);
    QVERIFY(QDir(dir).entryList(QDir::Files).size() == 1);  // no temporary left behind

    // A name one step from the limit: the file beside it cannot be made.
    const QString longName = dir + "/" + QString(250, 'a') + ".emf";
    {
      QFile old(longName);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old picture");
    }
    prompts.files << longName;
    QVERIFY(!cmd.MDEMetafile_Click(windowView(), none.sel, none.m));
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked[0].text, QStringLiteral("Fehler 36: File name too long\n") + longName);
    QCOMPARE(prompts.asked[0].caption, QStringLiteral("Achtung:"));
    QFile old(longName);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old picture"));
    QCOMPARE(clipboardCalls, 1);
    // A folder that is not there.
    const QString missing = dir + "/fehlt/bild.emf";
    prompts.files << missing;
    QVERIFY(!cmd.MDEMetafile_Click(windowView(), none.sel, none.m));
    QCOMPARE(prompts.asked.size(), 2);
    QCOMPARE(prompts.asked[1].text, QStringLiteral("Fehler 2: No such file or directory\n") + missing);
  }
};

KINSCRIBE_TEST(MetafileCommandsTest)
#include "metafile_commands_test.moc"
