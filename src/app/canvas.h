#pragma once
// The main window's drawing area: the genogram drawn into a backing image by
// Zeichnen, with its two scroll bars. The owner calls redraw() after every
// change of the document and rescale() / resetView() after a change of the
// view; window resizes and scrolling are handled here.
#include <QDialog>
#include <QImage>
#include <QWidget>
#include <functional>

#include "render/view_state.h"

class Genogram;
class QScrollBar;
class QLineEdit;
class QComboBox;
struct TitleBlock;

class Canvas : public QWidget {
  Q_OBJECT
 public:
  explicit Canvas(Genogram& g, QWidget* parent = nullptr);

  Genogram& genogram() const { return g_; }
  ViewState& view() { return view_; }
  const ViewState& view() const { return view_; }

  // Full redraw of the scene into the backing image, then repaint.
  void redraw();
  // AnsichtSkalieren: recompute zoom, mapping and scroll bars (no redraw).
  void rescale();
  // Rescale, centre the horizontal bar, top of the vertical one, rescale again.
  void resetView();
  // Puts both scroll bars back to values taken earlier (with the scroll
  // guard off), then rescales.
  void restoreScrollValues(int horizontal, int vertical);
  // "&Zentrieren": centre, clear the focus, redraw.
  void MAZentrieren_Click();
  // "Z&oom...": the zoom dialog; a new zoom rescales, redraws and marks the
  // document changed.
  void MAZoomFaktor_Click();
  // The paper of the current printer (twips, orientation applied); without a
  // printer the sheets are not drawn.
  void setPrinterPage(bool installed, double widthTwips = 11909, double heightTwips = 16834);

  // In-place editing of a title item ("&Titel", "&Untertitel", "&Datum",
  // "&Autor"): the edit box over the item. Returns false when no item.
  void TitelBearbeiten();
  void UntertitelBearbeiten();
  void DatumBearbeiten();
  void AutorBearbeiten();
  bool titleEditActive() const;
  // Ends an in-place edit as Enter would (nothing happens without one).
  void commitTitleEdit() { finishTitleEdit(true); }
  // "&Titelschriftart...": font dialog for the title font, then redraw.
  void MOSchriftart_Click();

  // Drawing-area pixels and document units.
  QPointF toDocument(const QPointF& pixel) const;
  QPointF toPixel(const QPointF& doc) const;
  // The drawing area (without the scroll bars), in widget pixels.
  QRect drawingArea() const;

  // Painted over the backing image on every repaint (focus marker, rubber band).
  void setOverlayPainter(std::function<void(QPainter&)> painter);

  // The picture as it stands (for screenshots and tests).
  const QImage& backingImage() const { return image_; }

 signals:
  // Mouse events in document units, with the button and the modifier bits
  // (1 Shift, 2 Ctrl, 4 Alt).
  void mouseDown(int button, int shift, double x, double y);
  void mouseMove(int button, int shift, double x, double y);
  void mouseUp(int button, int shift, double x, double y);
  void doubleClicked(double x, double y);
  // The view moved (resize, scroll, zoom, centring): the focus is to be cleared.
  void focusClearRequested();
  // After every redraw; "&Alles auswählen" is enabled exactly when `selectAll`.
  void sceneDrawn(bool selectAll);
  // Title editing started or ended: menus off while it runs.
  void titleEditing(bool active);
  // The document changed through the canvas (zoom, title text, title font).
  void documentChanged();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  WindowMetrics metrics() const;
  void layoutScrollBars();
  void applyScrollBars();
  void scrolled();
  void startTitleEdit(TitleBlock& item, bool big);
  void finishTitleEdit(bool commit);
  Genogram& g_;
  ViewState view_;
  QImage image_;
  QScrollBar* hsb_;
  QScrollBar* vsb_;
  QLineEdit* edit_;
  TitleBlock* editing_ = nullptr;
  std::function<void(QPainter&)> overlay_;
  bool applying_ = false;
  // The zoom and symbol scale the view was last computed for.
  Variant scaledZoom_;
  double scaledSymbolScale_ = 0;
};

// The zoom dialog: a combo box with percentages and the four keywords.
class ZoomFrm : public QDialog {
  Q_OBJECT
 public:
  explicit ZoomFrm(const Variant& current, QWidget* parent = nullptr);
  // The text the dialog closed with; empty when cancelled.
  QString zoomText() const { return result_; }
  // The combo box's text ("OK" checks it).
  QComboBox* combo() const { return combo_; }

 public slots:
  void BOK_Click();
  void BAbbrechen_Click();

 private:
  QComboBox* combo_;
  QString result_;
};
