#include "app/canvas.h"

#include <QPaintEvent>
#include <QPainter>

#include "document/genogram.h"

Canvas::Canvas(Genogram& g, QWidget* parent) : QWidget(parent), g_(g) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 150);
  setFocusPolicy(Qt::StrongFocus);
}

void Canvas::ensureImageSize() {
  const QSize want = size().expandedTo(QSize(1, 1));
  if (image_.size() != want) image_ = QImage(want, QImage::Format_RGB32);
}

void Canvas::redraw() {
  ensureImageSize();
  image_.fill(Qt::white);
  update();
}

void Canvas::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  if (image_.isNull()) {
    p.fillRect(e->rect(), Qt::white);
    return;
  }
  p.drawImage(e->rect().topLeft(), image_, e->rect());
}

void Canvas::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  redraw();
}
