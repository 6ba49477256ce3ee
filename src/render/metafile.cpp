#include "render/metafile.h"

#include <cmath>

#include "render/emf_surface.h"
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
                        bool whiteBackground) {
  const MetafileGeometry m = metafileGeometry(v, region, k);
  EmfSurface s(metafileRules(v).pixel, m.origin, m.frame);
  s.ScaleLeft = v.ScaleLeft;
  s.ScaleTop = v.ScaleTop;
  s.ScaleWidth = v.ScaleWidth;
  s.ScaleHeight = v.ScaleHeight;
  if (whiteBackground) s.fillLogical(QRect(m.origin, m.origin + QPoint(m.regionPixels.width(), m.regionPixels.height())), kWhite);
  draw(g, v, s);
  return s.finish();
}
