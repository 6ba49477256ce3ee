#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>
#include <cmath>

#include "files/document_file.h"
#include "fixtures.h"
#include "genogram_generator.h"
#include "platform/prompts.h"
#include "render/export.h"
#include "render/legend.h"
#include "render/view_state.h"
#include "sample_document.h"
#include "test_registry.h"

namespace {

struct Picture {
  QByteArray written;    // our own SVG
  QByteArray reference;  // the same scene through Qt's SVG paint device
  QSize size;
};

// With `legend`, the legend stands above the drawing's top-left corner.
Picture bothForms(Genogram& g, bool legend = false) {
  QRectF area = drawingBounds(g);
  QRectF legendArea;
  if (legend) {
    const QSizeF size = legendSize(g);
    legendArea = QRectF(QPointF(area.left(), area.top() - size.height()), size);
    area = area.united(legendArea.adjusted(-300, -300, 300, 300));
  }
  const ViewState v = exportView(g, area);
  const QSize size(int(std::ceil(area.width() * v.PixelsPerUnit)),
                   int(std::ceil(area.height() * v.PixelsPerUnit)));
  Picture p{drawSvg(g, v, size, legendArea), {}, size};
  QBuffer buffer(&p.reference);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setResolution(96);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(g.Title.Text);
  drawOnDevice(g, v, &svg, true, legendArea);
  return p;
}

QImage rendered(const QByteArray& svg, QSize size) {
  QSvgRenderer r(svg);
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::magenta);  // anything not drawn shows
  if (!r.isValid()) return {};
  QPainter p(&img);
  r.render(&p, QRectF(QPointF(0, 0), size));
  return img;
}

// Pixels differing by more than `channel` in any colour channel.
int differing(const QImage& a, const QImage& b, int channel) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x)
      if (std::abs(qRed(pa[x]) - qRed(pb[x])) > channel ||
          std::abs(qGreen(pa[x]) - qGreen(pb[x])) > channel ||
          std::abs(qBlue(pa[x]) - qBlue(pb[x])) > channel)
        ++n;
  }
  return n;
}

int dark(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) ++n;
  return n;
}

}  // namespace

class SvgExportTest : public QObject {
  Q_OBJECT
 private slots:
  // The written SVG shows the picture Qt's SVG device makes of the same
  // scene. Edges of shapes and glyphs may shift by a fraction of a pixel
  // (coordinates are written to a hundredth), so a pixel may differ by up to
  // a quarter of the colour range, and one in a thousand by more.
  void samePictureAsPaintDevice_data() {
    QTest::addColumn<int>("persons");
    QTest::newRow("sample with legend") << 0;
    QTest::newRow("generated") << 400;
  }
  void samePictureAsPaintDevice() {
    QFETCH(int, persons);
    SilentPrompts prompts;
    Genogram g(&prompts);
    const QString sample = qEnvironmentVariable("KINSCRIBE_SOURCE_DIR") + "/data/samples/familie.kns";
    if (persons)
      generateGenogram(g, persons, 5);
    else if (QFile::exists(sample))
      QVERIFY(DateiOeffnen(g, sample));
    else
      buildSampleGenogram(g);
    // Pictograms, scaled on drawing.
    const QString folder = tempFolder();
    QDir(folder).mkpath("Symbole");
    QImage pictogram(24, 16, QImage::Format_RGB32);
    for (int y = 0; y < pictogram.height(); ++y)
      for (int x = 0; x < pictogram.width(); ++x) pictogram.setPixel(x, y, qRgb(x * 10, y * 15, 90));
    for (const char* n : {"Herz", "Buch", "Musik", "Stern"})
      QVERIFY(pictogram.save(folder + "/Symbole/" + n + ".bmp", "BMP"));
    g.programFolder = folder;
    g.store.persons.edit(1).Pictograms = Variant::string(QStringLiteral("Herz;Stern"));
    const Picture p = bothForms(g, persons == 0);
    const QImage mine = rendered(p.written, p.size), theirs = rendered(p.reference, p.size);
    QVERIFY(!mine.isNull() && !theirs.isNull());
    if (!qEnvironmentVariable("KINSCRIBE_SHOTS").isEmpty()) {
      mine.save(qEnvironmentVariable("KINSCRIBE_SHOTS") + QString("/svg-%1.png").arg(persons));
      theirs.save(qEnvironmentVariable("KINSCRIBE_SHOTS") + QString("/svg-ref-%1.png").arg(persons));
    }
    QVERIFY(dark(theirs) > 1000);
    const int total = mine.width() * mine.height();
    const int off = differing(mine, theirs, 64);
    QVERIFY2(off <= total / 1000, qPrintable(QString("%1 of %2 pixels differ").arg(off).arg(total)));
    // Far smaller than what the reference writes for the same picture.
    QVERIFY2(p.written.size() * 2 < p.reference.size(),
             qPrintable(QString("%1 vs %2 bytes").arg(p.written.size()).arg(p.reference.size())));
  }

  // Well-formed XML with the title, whatever the names hold.
  void namesAreEscaped() {
    SilentPrompts prompts;
    Genogram g(&prompts);
    buildSampleGenogram(g);
    g.Title.Text = QStringLiteral("Berg & Söhne <2024>");
    g.store.persons.edit(1).Surname = QStringLiteral("\"A&B\" <x>\x01") + QChar(0xFFFF);
    const Picture p = bothForms(g);
    QXmlStreamReader xml(p.written);
    QString title;
    bool surname = false;
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == QLatin1String("title")) title = xml.readElementText();
      if (xml.isStartElement() && xml.name() == QLatin1String("text"))
        surname |= xml.readElementText().contains(QStringLiteral("\"A&B\" <x>"));
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(title, g.Title.Text);
    QVERIFY(surname);
  }
};

KINSCRIBE_TEST(SvgExportTest)
#include "svg_export_test.moc"
