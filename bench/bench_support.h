#pragma once
// What the benchmark programs share: generated documents made once per size
// and seed, and a window that draws the scene into an image on every redraw.
#include <QImage>
#include <map>
#include <memory>
#include <utility>

#include "document/genogram.h"
#include "genogram_generator.h"
#include "render/scene.h"
#include "render/view_state.h"

// A generated document of about `persons` persons, made on first use and kept
// for the life of the program.
inline Genogram& cachedGenogram(int persons, unsigned seed) {
  static std::map<std::pair<int, unsigned>, std::unique_ptr<Genogram>> cache;
  auto& g = cache[{persons, seed}];
  if (!g) {
    g = std::make_unique<Genogram>();
    generateGenogram(*g, persons, seed);
  }
  return *g;
}

// Draws the scene into a window-sized image on every redraw, as the canvas does.
class ImageWindow : public DocumentWindow {
 public:
  explicit ImageWindow(Genogram& g) : g_(g), image_(1200, 800, QImage::Format_RGB32) {
    WindowMetrics w;
    w.AreaWidthPx = image_.width();
    w.AreaHeightPx = image_.height();
    w.OuterWidth = 1250 * 15;
    w.OuterHeight = 900 * 15;
    AnsichtSkalieren(g_, view_, w);
    centreScrollValues(view_);
    AnsichtSkalieren(g_, view_, w);
  }
  void redraw() override {
    ++redraws;
    if (draws) drawWindowImage(g_, view_, image_);
  }
  const ViewState& view() const { return view_; }
  int redraws = 0;
  // Off to see the commands alone, without the drawing.
  bool draws = true;

 private:
  Genogram& g_;
  ViewState view_;
  QImage image_;
};
