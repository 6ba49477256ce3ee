#pragma once
// The enhanced-metafile target: every drawing call becomes EMF records in
// memory. Logical units are window pixels: a document point goes through the
// same pixel transform as the device shapes of the person symbol, so both
// meet. The metafile maps logical to device units one to one (anisotropic
// mapping with equal extents) from the window origin, which is the logical
// point shown at the frame's top-left corner. The reference device is a
// 96-dpi screen; the frame is given in 0.01 mm.
//
// Pens, brushes and fonts are made when the drawing first needs them and
// kept (a few dozen of each kind) for later use; every one is deleted before
// the end of the file.
#include <QByteArray>
#include <QHash>
#include <QRect>
#include <functional>
#include <vector>

#include "render/drawing_surface.h"
#include "render/target_rules.h"
#include "render/text_measure.h"

namespace emf {
// Record types written.
enum Record : quint32 {
  HEADER = 1, POLYGON = 3, POLYLINE = 4, SETWINDOWEXTEX = 9, SETWINDOWORGEX = 10,
  SETVIEWPORTEXTEX = 11, EOF_ = 14, SETMAPMODE = 17, SETBKMODE = 18, SETSTRETCHBLTMODE = 21,
  SETTEXTALIGN = 22, SETTEXTCOLOR = 24, SETBKCOLOR = 25, SELECTOBJECT = 37, CREATEPEN = 38,
  CREATEBRUSHINDIRECT = 39, DELETEOBJECT = 40, ELLIPSE = 42, RECTANGLE = 43, ARC = 45, PIE = 47,
  STRETCHDIBITS = 81, EXTCREATEFONTINDIRECTW = 82, EXTTEXTOUTW = 84, POLYGON16 = 86,
  POLYLINE16 = 87
};
constexpr int kDpi = 96;
// The reference screen: 1920 x 1440 pixels of 508 x 381 mm (96 dpi exactly).
constexpr int kDeviceWidth = 1920, kDeviceHeight = 1440;
constexpr int kDeviceWidthMm = 508, kDeviceHeightMm = 381;
// Pixels of the reference device in 0.01 mm.
inline int pixelsToHundredthsMm(double px) { return int(std::lround(px * 2540.0 / kDpi)); }
}  // namespace emf

class EmfSurface : public DrawingSurface {
 public:
  // `map`: document units to logical units. `origin`: the logical point at
  // the frame's top-left. `frame`: width and height in 0.01 mm.
  EmfSurface(const PixelTransform& map, QPoint origin, QSize frame);

  // The complete metafile: header, the records drawn so far, the deletion of
  // the objects still alive and the end record. Drawing ends with it.
  QByteArray finish();

  // The frame in device pixels (from the origin).
  QSize framePixels() const { return framePx_; }

  void Cls() override {}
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

  // A rectangle in logical units with a pen of width 1 and a solid fill,
  // both of the colour (the white background of an export).
  void fillLogical(const QRect& r, qint32 color);

 private:
  QPoint map(double x, double y) const;
  static QPoint round(const QPointF& p);
  // Object selection; each writes records only when the object changes.
  void usePen(qint32 color, int width, int style);
  void useBrush(bool solid, qint32 color);
  void useFont();
  void setTextColor(qint32 c);
  void setBackground(bool opaque, qint32 color);
  void select(int h);
  template <typename Key>
  int pooled(QHash<Key, int>& pool, const Key& key, int selected,
             const std::function<void(int)>& create);
  int newHandle();
  void freeHandle(int h);
  void polyRecord(quint32 type16, quint32 type32, const QVector<QPoint>& pts);
  void boxRecord(quint32 type, const QRect& r);
  bool culled(const QRect& r, int margin) const;
  void extend(const QRect& r);

  // Record writing.
  void begin(quint32 type);
  void end();
  void u32(quint32 v);
  void i32(qint32 v) { u32(quint32(v)); }
  void u16(quint16 v);
  void rect(const QRect& r);

  PixelTransform map_;
  QPoint origin_;
  QSize frame_;
  QSize framePx_;
  QRect visible_;  // logical area that can show anything
  std::vector<char> out_;
  QByteArray result_;
  int recordStart_ = 0;
  quint32 records_ = 0;
  QRect bounds_;  // logical extent of what was drawn
  bool finished_ = false;

  QVector<bool> handles_;  // slot used
  int maxHandle_ = 0;
  static constexpr int kPool = 32;
  // Alive objects by what they are.
  QHash<quint64, int> pens_, brushes_;
  QHash<QString, int> fonts_;
  int pen_ = 0, brush_ = 0, font_ = 0;  // selected slots, 0: stock object
  qint32 penColor_ = -1;
  int penWidth_ = -1, penStyle_ = -1;
  bool brushSolid_ = false;
  qint32 brushColor_ = -1;
  bool brushSet_ = false;
  qint32 textColor_ = -1;
  int bkMode_ = 0;
  qint32 bkColor_ = -1;
  QString fontName_;
  int fontHeight_ = 0, fontFlags_ = -1;

  TextMeasure measure_;
  QHash<qint64, QByteArray> dibs_;  // pictures as DIBs, by image key
};
