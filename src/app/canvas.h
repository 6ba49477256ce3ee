#pragma once
// The main window's drawing area: a white page that shows the genogram from a
// backing image, with its two scroll bars. The owner calls redraw() after
// every change of the document or of the view.
#include <QImage>
#include <QWidget>

class Genogram;

class Canvas : public QWidget {
  Q_OBJECT
 public:
  explicit Canvas(Genogram& g, QWidget* parent = nullptr);

  Genogram& genogram() const { return g_; }

  // Full redraw of the scene into the backing image, then repaint.
  void redraw();

  // The picture as it stands (for screenshots and tests).
  const QImage& backingImage() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void ensureImageSize();
  Genogram& g_;
  QImage image_;
};
