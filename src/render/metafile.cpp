#include "render/metafile.h"

#include <cmath>

#include "render/emf_surface.h"
#include "render/legend.h"
#include "render/render_context.h"
#include "render/scene.h"
#include "render/view_state.h"

MetafileGeometry metafileGeometry(const ViewState& v, const QRectF& region, double k) {
  const PixelTransform t = metafileRules(v).pixel;
  MetafileGeometry m;
  const QPointF o = t.map(region.left(), region.top());
  m.origin = QPoint(int(std::lround(o.x())), int(std::lround(o.y())));
  const double w = region.width() * t.sx, h = region.height() * t.sy;
  m.regionPixels = QSize(int(std::lround(w)), int(std::lround(h)));
  m.frame = QSize(emf::pixelsToHundredthsMm(w * k), emf::pixelsToHundredthsMm(h * k));
  return m;
}

QByteArray drawMetafile(Genogram& g, const ViewState& v, const QRectF& region, double k,
                        bool whiteBackground, const QRectF& legend) {
  const MetafileGeometry m = metafileGeometry(v, region, k);
  // Objects are culled against what the frame shows, the region enlarged by
  // k, so that a reader showing the whole frame finds nothing half drawn
  // (lines leading to persons left out).
  ViewState fv = v;
  fv.ScaleLeft = region.left();
  fv.ScaleTop = region.top();
  fv.ScaleWidth = region.width() * k;
  fv.ScaleHeight = region.height() * k;
  EmfSurface s(metafileRules(fv).pixel, m.origin, m.frame);
  s.ScaleLeft = fv.ScaleLeft;
  s.ScaleTop = fv.ScaleTop;
  s.ScaleWidth = fv.ScaleWidth;
  s.ScaleHeight = fv.ScaleHeight;
  if (whiteBackground)
    s.fillLogical(QRect(m.origin, m.origin + QPoint(m.regionPixels.width(), m.regionPixels.height())),
                  kWhite);
  draw(g, fv, s);
  drawLegendOn(g, fv, s, metafileRules(fv), legend);
  return s.finish();
}
