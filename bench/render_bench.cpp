// Redrawing the window's backing image with Zeichnen for generated documents
// at "Seitenbreite" (most labels culled) and "Sechs Seiten", beside a floor
// that draws the same number of bare rectangles, ellipses and text runs with
// QPainter on the same image.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

#include "document/genogram.h"
#include "bench_support.h"
#include "genogram_generator.h"
#include "render/drawing_surface.h"
#include "render/export.h"
#include "render/scene.h"
#include "render/view_state.h"

namespace {

// A 1600 x 1000 pixel main window with a 1560 x 880 drawing area.
constexpr int kAreaW = 1560, kAreaH = 880;

Genogram& generated(int persons) { return cachedGenogram(persons, 42); }

ViewState viewFor(Genogram& g, const char* zoom) {
  g.ZoomSetting = Variant::string(QString::fromUtf8(zoom));
  ViewState v;
  WindowMetrics w{1600 * 15.0, 1000 * 15.0, kAreaW, kAreaH, 15};
  AnsichtSkalieren(g, v, w);
  centreScrollValues(v);
  AnsichtSkalieren(g, v, w);
  return v;
}

void zeichnen(benchmark::State& state, const char* zoom) {
  Genogram& g = generated(int(state.range(0)));
  const ViewState v = viewFor(g, zoom);
  QImage image(kAreaW, kAreaH, QImage::Format_RGB32);
  for (auto _ : state) drawWindowImage(g, v, image);
  int visible = 0;
  for (const PersonRecord& pr : g.store.persons)
    if (pr.X > v.ScaleLeft && pr.X < v.ScaleLeft + v.ScaleWidth && pr.Y > v.ScaleTop &&
        pr.Y < v.ScaleTop + v.ScaleHeight)
      ++visible;
  state.counters["visible_persons"] = visible;
  state.counters["persons"] = g.PersonCount();
}

void BM_ZeichnenPageWidth(benchmark::State& state) { zeichnen(state, "Seitenbreite"); }

// A view that shows every person of the document at once (tiny symbols).
void BM_ZeichnenEverything(benchmark::State& state) {
  Genogram& g = generated(int(state.range(0)));
  QRectF box;
  for (const PersonRecord& pr : g.store.persons) box |= QRectF(pr.X - 600, pr.Y - 600, 1200, 1200);
  ViewState v;
  v.ScaleWidth = std::max(box.width(), box.height() * kAreaW / kAreaH);
  v.ScaleHeight = v.ScaleWidth * kAreaH / kAreaW;
  v.ScaleLeft = box.left();
  v.ScaleTop = box.top();
  v.PixelsPerUnit = kAreaW / v.ScaleWidth;
  v.ViewFactor = 15 * v.PixelsPerUnit;
  v.Zoom = v.ViewFactor / 1.8;
  v.PixelOffsetX = -v.ScaleLeft * v.PixelsPerUnit;
  v.PixelOffsetY = -v.ScaleTop * v.PixelsPerUnit;
  QImage image(kAreaW, kAreaH, QImage::Format_RGB32);
  for (auto _ : state) drawWindowImage(g, v, image);
  state.counters["persons"] = g.PersonCount();
}
void BM_ZeichnenSixPages(benchmark::State& state) { zeichnen(state, "Sechs Seiten"); }

// The floor: per person one rectangle, one ellipse and one text run, placed
// over the drawing area, with the same painter settings.
void BM_PainterFloor(benchmark::State& state) {
  const int n = int(state.range(0));
  QImage image(kAreaW, kAreaH, QImage::Format_RGB32);
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(6);
  for (auto _ : state) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(image.rect(), Qt::white);
    p.setFont(font);
    for (int i = 0; i < n; ++i) {
      const double x = (i * 37) % kAreaW, y = (i * 53) % kAreaH;
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(QColor(254, 255, 223));
      p.drawRect(QRectF(x, y, 12, 12));
      p.drawEllipse(QRectF(x + 20, y, 12, 12));
      p.drawText(QPointF(x, y + 24), QStringLiteral("Müller"));
    }
  }
}

// The extent pass of the headless export (everything measured, nothing painted).
void BM_ExportBounds(benchmark::State& state) {
  Genogram& g = generated(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(drawingBounds(g));
}

}  // namespace

BENCHMARK(BM_ExportBounds)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZeichnenPageWidth)->Arg(200)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZeichnenEverything)->Arg(200)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZeichnenSixPages)->Arg(200)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PainterFloor)->Arg(200)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
