#pragma once
// The SVG target: every drawing call is written straight into one buffer of
// compact SVG. User units are pixels of a 96-dpi window, as the painter
// surface sees an SVG device of that resolution, so both draw the same
// picture. Consecutive elements of the same pen or fill share one group, and
// the font lives on a group of its own around them: a label is one <text>
// element with its position only.
#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <memory>

#include "render/drawing_surface.h"

class SvgSurface : public DrawingSurface {
 public:
  // A picture of `width` x `height` pixels titled `title`.
  SvgSurface(int width, int height, const QString& title);
  ~SvgSurface() override;

  // The complete document; drawing ends with it.
  QByteArray finish();

  void Cls() override;
  void Line(double x1, double y1, double x2, double y2, std::optional<qint32> color,
            LineMode mode) override;
  void Circle(double x, double y, double r, std::optional<qint32> color) override;
  void Print(const QString& text) override;
  double TextWidth(const QString& text) override;
  double TextHeight(const QString& text) override;
  void PaintPicture(const QImage& picture, double x, double y, double w, double h) override;
  void Polygon(const QVector<QPointF>& points) override;
  void Polyline(const QVector<QPointF>& points) override;
  void Ellipse(const QRectF& box) override;
  void Pie(const QRectF& box, const QPointF& start, const QPointF& end) override;

  struct FontEntry;

 private:
  // What a paint group carries: a pen (or none) and a fill (or none).
  struct Paint {
    qint32 stroke = -1;  // -1: no stroke
    int width = 1;
    int style = 0;
    qint32 fill = -1;  // -1: no fill
    bool operator==(const Paint&) const = default;
  };
  QPointF map(double x, double y) const;
  const FontEntry& font();
  // Opens the groups for the font (text) and for the paint, closing what
  // differs. `anyFill`: the element does not fill, whatever the group says.
  void useFont(const FontEntry& f);
  void usePaint(const Paint& p, bool anyFill = false);
  void closePaint();
  void closeFont();
  void pen(qint32 color, bool filled, qint32 fillColor, bool anyFill = false);
  // A rectangle filled without outline, in whatever group is open.
  // "<element" with the rectangle's geometry; the caller closes the element.
  void box(const char* element, const QRectF& r);
  // "x y" of a point.
  void point(const QPointF& p);
  void fillRect(const QRectF& r, qint32 color);
  void ellipse(double cx, double cy, double rx, double ry);
  void points(const QVector<QPointF>& pts);

  void num(double v);
  void color(qint32 bgr);
  void text(const QString& s);
  void raw(const char* s) { out_.append(s); }

  double devW_, devH_;
  QByteArray out_;
  bool paintOpen_ = false, fontOpen_ = false;
  Paint paint_;
  const FontEntry* groupFont_ = nullptr;  // font of the open font group
  const FontEntry* font_ = nullptr;       // font of the current font settings
  QString fontKeyName_;
  qint64 fontKeySize_ = -1;
  int fontKeyFlags_ = -1;
  QHash<qint64, QByteArray> images_;  // pictures as PNG in base64, by image key
};
