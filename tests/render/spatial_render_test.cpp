// The window drawn from the spatial index's candidates must be the picture
// a walk over every record draws, pixel for pixel: at random places and
// zooms, in every arrow mode, with partnership lines between and below the
// symbols, for the sample document (every element kind) and generated ones.
#include <QImage>
#include <QRandomGenerator>
#include <QTest>

#include "document/genogram.h"
#include "document/spatial_index.h"
#include "genogram_generator.h"
#include "render/scene.h"
#include "render/view_state.h"
#include "sample_document.h"
#include "test_registry.h"

namespace {

// A 480 x 320 pixel window at view factor vf whose top-left corner shows (x, y).
ViewState windowAt(double x, double y, double vf) {
  ViewState v;
  v.ViewFactor = vf;
  v.Zoom = vf / 1.8;
  v.PixelsPerUnit = vf / 15;
  v.ScaleLeft = x;
  v.ScaleTop = y;
  v.ScaleWidth = 480 / v.PixelsPerUnit;
  v.ScaleHeight = 320 / v.PixelsPerUnit;
  v.PixelOffsetX = -x * v.PixelsPerUnit;
  v.PixelOffsetY = -y * v.PixelsPerUnit;
  return v;
}

QImage drawn(Genogram& g, const ViewState& v, bool indexed) {
  g.spatial().setEnabled(indexed);
  QImage image(480, 320, QImage::Format_RGB32);
  drawWindowImage(g, v, image);
  g.spatial().setEnabled(true);
  return image;
}

}  // namespace

class SpatialRenderTest : public QObject {
  Q_OBJECT
 private slots:
  void windowPictureIsTheFullWalks_data() {
    QTest::addColumn<int>("persons");
    QTest::newRow("sample document") << 0;
    QTest::newRow("generated, 150 persons") << 150;
  }
  void windowPictureIsTheFullWalks() {
    QFETCH(int, persons);
    Genogram g;
    if (persons == 0)
      buildSampleGenogram(g);
    else
      generateGenogram(g, persons, 9);
    QRectF box;
    for (const PersonRecord& p : g.store.persons) box |= QRectF(p.X - 3000, p.Y - 3000, 6000, 6000);
    QRandomGenerator rng(uint(persons + 3));
    for (int mode = 0; mode <= 3; ++mode)
      for (int below : {0, 1}) {
        g.layout.ArrowMode = quint8(mode);
        g.layout.PartnerLineBelow = below ? kTrue : kFalse;
        for (int i = 0; i < 12; ++i) {
          // View factors from the smallest the index serves to close-ups.
          const double vf = 0.5 + rng.generateDouble() * rng.generateDouble() * 12;
          const ViewState v = windowAt(box.left() + rng.generateDouble() * box.width() - 2000,
                                       box.top() + rng.generateDouble() * box.height() - 2000, vf);
          // The very first drawing of a text can differ from its later ones
          // (with or without the index): compare warm drawings.
          drawn(g, v, false);
          QVERIFY2(drawn(g, v, true) == drawn(g, v, false),
                   qPrintable(QStringLiteral("mode %1, below %2, view %3 at (%4, %5)")
                                  .arg(mode).arg(below).arg(vf).arg(v.ScaleLeft).arg(v.ScaleTop)));
        }
      }
  }
};

KINSCRIBE_TEST(SpatialRenderTest)
#include "spatial_render_test.moc"
