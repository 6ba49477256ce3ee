#pragma once
// A drawing surface that writes a PDF itself, page by page: the person
// listing and the printed sheets. Text goes in as glyphs of embedded
// TrueType subsets with their Unicode text (searchable, copyable; a text
// whose glyphs do not spell it carries it as its actual text), lines and
// shapes as vector paths, pictures as images. Each distinct text is laid
// out once per font and its glyph operators reused; pages are compressed
// lightly and written as soon as they are finished.
//
// The geometry is a printer's: the device is the printable area of the page
// layout at the given resolution, and text is laid out as a painter lays it
// out on such a device, so a page looks as it does through QPainter.
// Pens and device shapes are in pixels of a 96 dpi window, scaled to the
// resolution, unless `pixelScale` gives device pixels per such pixel (as a
// PainterSurface takes it).
#include <QPageLayout>
#include <memory>

#include "render/drawing_surface.h"

class QIODevice;

class PdfSurface : public DrawingSurface {
 public:
  PdfSurface(QIODevice* out, const QPageLayout& layout, int resolution, double pixelScale = 0);
  ~PdfSurface() override;

  // The document information: title and creator, and XMP metadata.
  void setDocumentInfo(const QString& title, const QString& creator, const QByteArray& xmp);

  // The printable area in device pixels.
  double deviceWidth() const;
  double deviceHeight() const;

  // Ends the page and starts the next; false once writing failed.
  bool newPage();
  // Ends the last page and writes fonts, page tree and trailer; false when
  // anything could not be written. The surface takes no calls after it.
  bool finish();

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

  struct Impl;

 private:
  std::unique_ptr<Impl> d_;
};
