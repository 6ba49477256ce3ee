#pragma once
// The drawing surface every renderer draws on: a user coordinate system in
// document units (ScaleLeft/Top/Width/Height), the current pen, fill and font,
// and a text cursor. Line, box, circle and text calls take document units;
// Polygon, Polyline, Ellipse and Pie take device pixels of the target.
#include <QBrush>
#include <QColor>
#include <QPen>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>

#include "render/text_measure.h"

class QPainter;
class QPaintDevice;

constexpr qint32 kBlack = 0x000000;
constexpr qint32 kLightGrey = 0xC0C0C0;
constexpr qint32 kWhite = 0xFFFFFF;

// 0x00BBGGRR to QColor.
inline QColor colorFromBgr(qint32 c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

enum class LineMode { Line, Box, FilledBox };

// The dash of a DrawStyle in pen widths, as the painter draws Qt::DashLine
// (1) and Qt::DotLine (2); {0, 0} for a solid line. Targets that write their
// own pattern take it from here.
struct DashPattern {
  double on = 0, off = 0;
};
inline DashPattern dashPattern(int drawStyle) {
  if (drawStyle == 1) return {4, 2};
  if (drawStyle == 2) return {1, 2};
  return {};
}

// True when the system has a font of this family (or one it stands in for,
// as a metric-compatible font does for "Arial"); false for an empty name.
bool isKnownFontFamily(const QString& name);

class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;

  // Which rectangle of document space the drawable area shows.
  double ScaleLeft = 0, ScaleTop = 0, ScaleWidth = 1, ScaleHeight = 1;

  qint32 ForeColor = kBlack;
  qint32 FillColor = kBlack;
  int FillStyle = 1;  // 0 solid, 1 transparent
  int DrawWidth = 1;  // device pixels; 0 counts as 1
  int DrawStyle = 0;  // 0 solid, 1 dashed, 2 dotted
  // Text background: transparent (window) or opaque in BackColor (printer and
  // metafile targets).
  bool FontTransparent = true;
  qint32 BackColor = kWhite;

  QString FontName = QStringLiteral("Arial");
  double FontSize = 9;
  bool FontBold = false, FontItalic = false, FontUnderline = false, FontStrikethru = false;

  double CurrentX = 0, CurrentY = 0;

  // Sets the font name unless the name is empty or names a font the system
  // lacks: then the previous font stays.
  void setFontName(const QString& name) {
    if (isKnownFontFamily(name)) FontName = name;
  }

  virtual void Cls() = 0;
  virtual void Line(double x1, double y1, double x2, double y2, std::optional<qint32> color = {},
                    LineMode mode = LineMode::Line) = 0;
  // Full circle in ForeColor, filled with FillColor when FillStyle is 0.
  virtual void Circle(double x, double y, double r, std::optional<qint32> color = {}) = 0;
  // Text with its top-left corner at the cursor; the cursor then moves to the
  // start of the next line (CurrentX := ScaleLeft, CurrentY += line height).
  virtual void Print(const QString& text) = 0;
  virtual double TextWidth(const QString& text) = 0;
  virtual double TextHeight(const QString& text) = 0;
  virtual void PaintPicture(const QImage& picture, double x, double y, double w, double h) = 0;

  // Device shapes, in device pixels, with the current pen and brush.
  virtual void Polygon(const QVector<QPointF>& points) = 0;
  virtual void Polyline(const QVector<QPointF>& points) = 0;
  virtual void Ellipse(const QRectF& box) = 0;
  // Sector from the radial line through `start` counter-clockwise (as seen on
  // the screen) to the radial line through `end`.
  virtual void Pie(const QRectF& box, const QPointF& start, const QPointF& end) = 0;
};

// QPainter on any paint device: the window's backing image, PNG images, PDF
// and SVG files. Device pixels are pixels of a 96 dpi window; on a device of
// another resolution they are scaled so that a drawing keeps its proportions.
class PainterSurface : public DrawingSurface {
 public:
  // `snap` rounds lines to whole pixels (crisp lines on the window).
  // `pixelScale` is device pixels per pixel of the device shapes; by default
  // the device's resolution over 96 dpi.
  PainterSurface(QPainter* painter, QPaintDevice* device, bool snap = false, double pixelScale = 0);
  ~PainterSurface() override;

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

  // Device pixels per document unit and the pixel of document point (0, 0),
  // in 96-dpi window pixels.
  double pixelsPerUnitX() const;
  double pixelsPerUnitY() const;
  double pixelOffsetX() const { return -ScaleLeft * pixelsPerUnitX(); }
  double pixelOffsetY() const { return -ScaleTop * pixelsPerUnitY(); }

  struct FontEntry;
  struct TextEntry;
  struct TextLayouts;

 private:
  const FontEntry& font();
  QPointF map(double x, double y) const;
  void applyPen(qint32 color, int width, int style);
  void applyTextPen(qint32 color);
  void applyBrush(bool filled, qint32 color);
  QPointF snapPoint(QPointF p, double width) const;
  double deviceWidth(const QString& text);
  TextEntry& textEntry(const FontEntry& f, const QString& text);

  QPainter* p_;
  double devW_, devH_;
  double dpiScale_;  // device pixels per window pixel
  bool snap_;
  bool rasterText_;
  struct PenKey {
    qint32 color = -1;
    int width = -1, style = -1;
    bool operator==(const PenKey&) const = default;
  };
  PenKey penKey_;
  QPen pen_;
  qint64 brushKey_ = -2;
  QBrush brush_;
  std::unique_ptr<TextLayouts> layouts_;
  const FontEntry* font_ = nullptr;
  const FontEntry* painterFont_ = nullptr;  // the font last given to the painter
  // The text entry last looked up, while its font's texts are unchanged.
  const FontEntry* memoFont_ = nullptr;
  quint64 memoGeneration_ = 0;
  QString memoText_;
  TextEntry* memoEntry_ = nullptr;
  QString fontKeyName_;
  double fontKeySize_ = -1;
  int fontKeyFlags_ = -1;
  // The device, and so its resolution, stays for the surface's life.
  RecentFonts<const FontEntry> recentFonts_;
};

// Keeps every call with its geometry, for tests. Text is measured with a
// fixed metric: a character is 10 twips wide per point of font size and a
// line 24 twips high per point, divided by twipsPerUnit.
class RecordingSurface : public DrawingSurface {
 public:
  explicit RecordingSurface(double twipsPerUnit = 1.5) : twipsPerUnit_(twipsPerUnit) {}

  enum Kind { ClsOp, LineOp, BoxOp, FilledBoxOp, CircleOp, PrintOp, PictureOp, PolygonOp,
              PolylineOp, EllipseOp, PieOp };
  struct Op {
    Kind kind;
    QVector<QPointF> points;  // Line/Box: two corners; Circle: centre; Print: cursor
    double radius = 0;        // Circle
    QRectF box;               // Ellipse/Pie/Picture
    QString text;
    qint32 color = 0;  // pen or text colour
    qint32 fill = 0;
    int fillStyle = 1;
    int width = 1;
    int style = 0;
    bool transparent = true;
    QString fontName;
    double fontSize = 0;
    bool bold = false, italic = false;
  };
  QVector<Op> ops;

  QVector<Op> ofKind(Kind k) const;
  QStringList printedTexts() const;
  const Op* findText(const QString& text) const;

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

 private:
  Op base(Kind k) const;
  double twipsPerUnit_;
};
