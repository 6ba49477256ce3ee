/*
 * Shows the genogram in a widget. drawWindowImage renders the scene into a backing QImage sized to
 * the area beside the two scroll bars, and paintEvent copies that image and then runs an optional
 * overlay painter. The view mapping lives in view_ and is recomputed by rescale() through
 * AnsichtSkalieren from the bar values and the window metrics. applyScrollBars() then writes the
 * computed ranges back into the bars under applying_, so its own setValue calls do not re-enter
 * scrolled(). Mouse events are turned into document units and re-emitted as signals. The file also
 * holds the in-place title editor and the zoom dialog ZoomFrm.
 */
#include "app/canvas.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/dialog_support.h"
#include "document/genogram.h"
#include "render/drawing_surface.h"
#include "render/scene.h"

namespace {

// Packs the buttons as 1 left, 2 right and 4 middle; left and right held together give 3.
int buttonBits(Qt::MouseButtons b) {
  int bits = 0;
  if (b & Qt::LeftButton) bits |= 1;
  if (b & Qt::RightButton) bits |= 2;
  if (b & Qt::MiddleButton) bits |= 4;
  return bits;
}

// Packs the modifiers as 1 Shift, 2 Ctrl and 4 Alt; Ctrl+Alt gives 6.
int shiftBits(Qt::KeyboardModifiers m) {
  int bits = 0;
  if (m & Qt::ShiftModifier) bits |= 1;
  if (m & Qt::ControlModifier) bits |= 2;
  if (m & Qt::AltModifier) bits |= 4;
  return bits;
}

}  // namespace

Canvas::Canvas(Genogram& g, QWidget* parent) : QWidget(parent), g_(g) {
  // paintEvent fills the whole rect itself, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 150);
  setFocusPolicy(Qt::StrongFocus);
  // With tracking on, mouseMoveEvent also fires when no button is held, and mouseMove is then
  // emitted with button 0.
  setMouseTracking(true);
  hsb_ = new QScrollBar(Qt::Horizontal, this);
  vsb_ = new QScrollBar(Qt::Vertical, this);
  hsb_->setObjectName(QStringLiteral("hsb1"));
  vsb_->setObjectName(QStringLiteral("vsb1"));
  // Both bars go through scrolled(), which ignores changes made by applyScrollBars.
  connect(hsb_, &QScrollBar::valueChanged, this, [this] { scrolled(); });
  connect(vsb_, &QScrollBar::valueChanged, this, [this] { scrolled(); });
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("txtTitel"));
  edit_->setFrame(true);
  edit_->hide();
  // The filter sends the line edit's Escape and Enter keys to eventFilter below before the edit
  // handles them.
  edit_->installEventFilter(this);
}

WindowMetrics Canvas::metrics() const {
  WindowMetrics m;
  // Twips per pixel is 1440 twips per inch over the logical DPI, so 96 DPI gives 15; max(1, …)
  // guards against a DPI of zero.
  m.TwipsPerPixel = 1440.0 / std::max(1, logicalDpiX());
  const QWidget* top = window();
  const QRect frame = top->frameGeometry();
  // These are the outer size of the top-level window, frame included, in twips.
  m.OuterWidth = std::max(1, frame.width()) * m.TwipsPerPixel;
  m.OuterHeight = std::max(1, frame.height()) * m.TwipsPerPixel;
  const QRect area = drawingArea();
  m.AreaWidthPx = std::max(1, area.width());
  m.AreaHeightPx = std::max(1, area.height());
  return m;
}

QRect Canvas::drawingArea() const {
  // The bar thickness is taken off the right and bottom edges even when a bar is hidden; max(1, …)
  // keeps the area non-empty for a tiny widget.
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return QRect(0, 0, std::max(1, width() - extent), std::max(1, height() - extent));
}

void Canvas::layoutScrollBars() {
  const QRect a = drawingArea();
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // right()+1 and bottom()+1 place the bars flush against the drawing area.
  vsb_->setGeometry(a.right() + 1, 0, extent, a.height());
  hsb_->setGeometry(0, a.bottom() + 1, a.width(), extent);
}

void Canvas::setPrinterPage(bool installed, double widthTwips, double heightTwips) {
  view_.PrinterInstalled = installed;
  // Without a printer, only the flag changes and the earlier paper size stays in view_.
  if (installed) {
    view_.PaperWidth = widthTwips;
    view_.PaperHeight = heightTwips;
  }
}

// Reads the bars, recomputes view_, writes the results back to the bars, and records the zoom and
// symbol scale so that redraw can tell when a rescale is due.
void Canvas::rescale() {
  // The bars' values as the user left them (the horizontal bar runs reversed).
  view_.HScroll.Value = -hsb_->value();
  view_.VScroll.Value = vsb_->value();
  AnsichtSkalieren(g_, view_, metrics());
  g_.ViewFactor = view_.ViewFactor;  // comments are measured at the view's scale
  applyScrollBars();
  // redraw compares these snapshots with the document; a change made elsewhere since this call
  // triggers another rescale there.
  scaledZoom_ = g_.ZoomSetting;
  scaledSymbolScale_ = g_.SymbolScale.toDouble();
}

void Canvas::applyScrollBars() {
  // applying_ makes scrolled() ignore the valueChanged signals that the setters below emit;
  // without it, each setValue would rescale and redraw from inside this method.
  applying_ = true;
  const ScrollBarRange& h = view_.HScroll;
  // The horizontal bar holds negated values, and the negated ends are ordered because Qt needs min
  // ≤ max. For example, Min 0 and Max -500 give the range 0..500, and a Value of -200 shows as
  // 200.
  hsb_->setRange(std::min(-h.Min, -h.Max), std::max(-h.Min, -h.Max));
  hsb_->setPageStep(h.LargeChange);
  hsb_->setSingleStep(h.SmallChange);
  hsb_->setValue(-h.Value);
  hsb_->setVisible(h.Visible);
  const ScrollBarRange& v = view_.VScroll;
  // The ordering also copes with a range whose Max lies below its Min.
  vsb_->setRange(std::min(v.Min, v.Max), std::max(v.Min, v.Max));
  vsb_->setPageStep(v.LargeChange);
  vsb_->setSingleStep(v.SmallChange);
  vsb_->setValue(v.Value);
  vsb_->setVisible(v.Visible);
  applying_ = false;
}

// The first rescale gets the ranges for the current size and zoom. centreScrollValues then sets
// the values, which are pushed to the bars, and the second rescale recomputes the mapping from
// those centred values.
void Canvas::resetView() {
  rescale();
  // With ScrollGuard off, scrolled() returns at once; the guard is back on before the final
  // rescale.
  view_.ScrollGuard = false;
  centreScrollValues(view_);
  applyScrollBars();
  view_.ScrollGuard = true;
  rescale();
}

// The values are in view_ terms, so the horizontal one is not negated; applyScrollBars negates it
// for the bar.
void Canvas::restoreScrollValues(int horizontal, int vertical) {
  view_.ScrollGuard = false;
  view_.HScroll.Value = horizontal;
  view_.VScroll.Value = vertical;
  applyScrollBars();
  view_.ScrollGuard = true;
  rescale();
}

void Canvas::MAZentrieren_Click() {
  resetView();
  emit focusClearRequested();
  redraw();
}

void Canvas::scrolled() {
  // Returns early for changes made by applyScrollBars or made while the guard is off, so only
  // scrolling by the user rescales and redraws here.
  if (applying_ || !view_.ScrollGuard) return;
  rescale();
  emit focusClearRequested();
  redraw();
}

void Canvas::redraw() {
  // A zoom or symbol scale changed without a rescale (document opened,
  // symbols enlarged): the view follows before drawing.
  if (!(g_.ZoomSetting == scaledZoom_) || g_.SymbolScale.toDouble() != scaledSymbolScale_) rescale();
  // The backing image is reallocated only when the area's size changes. Its dots per metre follow
  // the screen DPI over 0.0254 metres per inch, so 96 DPI gives 3780.
  const QRect area = drawingArea();
  if (image_.size() != area.size()) {
    image_ = QImage(area.size(), QImage::Format_RGB32);
    const int dpm = int(std::lround(logicalDpiX() / 0.0254));
    image_.setDotsPerMeterX(dpm);
    image_.setDotsPerMeterY(dpm);
  }
  // Above 2000 persons, a wait cursor shows while the scene is drawn.
  const bool busy = g_.PersonCount() > 2000;
  if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
  drawWindowImage(g_, view_, image_);
  if (busy) QApplication::restoreOverrideCursor();
  // update() schedules paintEvent, which copies image_; sceneDrawn reports whether "select all"
  // has anything to select.
  update();
  emit sceneDrawn(canSelectAll(g_));
}

void Canvas::setOverlayPainter(std::function<void(QPainter&)> painter) {
  overlay_ = std::move(painter);
  // The repaint shows the new overlay at once without rendering the scene again.
  update();
}

// Uses the mapping from the last rescale, so results follow view_ as it stands now.
QPointF Canvas::toDocument(const QPointF& pixel) const {
  return QPointF(fromPixelX(view_, pixel.x()), fromPixelY(view_, pixel.y()));
}

QPointF Canvas::toPixel(const QPointF& doc) const {
  return QPointF(toPixelX(view_, doc.x()), toPixelY(view_, doc.y()));
}

void Canvas::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const QRect area = drawingArea();
  // The window colour fills the strip behind the bars; before the first redraw the drawing area is
  // plain white.
  p.fillRect(rect(), palette().window());
  if (image_.isNull())
    p.fillRect(area, Qt::white);
  else
    p.drawImage(0, 0, image_);
  if (overlay_) {
    // The clip keeps the overlay off the scroll bar strip.
    p.setClipRect(area);
    overlay_(p);
  }
}

void Canvas::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  layoutScrollBars();
  // No rescale while the window is minimised or while SymbolScale is 0; the bars are still laid
  // out.
  if (window()->isMinimized() || g_.SymbolScale.toDouble() == 0) return;
  rescale();
  emit focusClearRequested();
  redraw();
}

void Canvas::mousePressEvent(QMouseEvent* e) {
  // A click on the canvas first commits a running title edit, as Enter would.
  if (editing_) finishTitleEdit(true);
  const QPointF d = toDocument(e->position());
  // button() is the single button that changed here, while mouseMove uses buttons(), the set of
  // buttons held.
  emit mouseDown(buttonBits(e->button()), shiftBits(e->modifiers()), d.x(), d.y());
}

void Canvas::mouseMoveEvent(QMouseEvent* e) {
  const QPointF d = toDocument(e->position());
  emit mouseMove(buttonBits(e->buttons()), shiftBits(e->modifiers()), d.x(), d.y());
}

void Canvas::mouseReleaseEvent(QMouseEvent* e) {
  const QPointF d = toDocument(e->position());
  emit mouseUp(buttonBits(e->button()), shiftBits(e->modifiers()), d.x(), d.y());
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPointF d = toDocument(e->position());
  emit doubleClicked(d.x(), d.y());
}

void Canvas::wheelEvent(QWheelEvent* e) {
  // angleDelta counts eighths of a degree, so 120 is one notch; smaller deltas round to 0 and are
  // ignored. Each notch moves three single steps, and up lowers the value. Shift picks the
  // horizontal bar, a hidden bar is left alone, and setValue reaches scrolled() through
  // valueChanged.
  const int notches = e->angleDelta().y() / 120;
  if (notches == 0) return;
  QScrollBar* bar = (e->modifiers() & Qt::ShiftModifier) ? hsb_ : vsb_;
  if (bar->isVisible()) bar->setValue(bar->value() - notches * 3 * bar->singleStep());
}

void Canvas::MAZoomFaktor_Click() {
  // A cancelled dialog leaves zoomText empty; whenever parseZoomInput rejects the text, the
  // document is left unchanged.
  ZoomFrm dialog(g_.ZoomSetting, this);
  dialog.exec();
  Variant setting;
  if (!parseZoomInput(dialog.zoomText(), &setting)) return;
  g_.ZoomSetting = setting;
  rescale();
  emit focusClearRequested();
  redraw();
  g_.Modified = true;
  emit documentChanged();
}

// ------------------------------------------------------------ title editing

bool Canvas::titleEditActive() const { return editing_ != nullptr; }

// Centres the view first, so the edit box is placed using the centred mapping.
void Canvas::TitelBearbeiten() {
  MAZentrieren_Click();
  startTitleEdit(g_.Title, true);
}

void Canvas::UntertitelBearbeiten() {
  MAZentrieren_Click();
  startTitleEdit(g_.Subtitle, false);
}

void Canvas::DatumBearbeiten() {
  // Date and author switch the zoom to the "Seitenbreite" setting before centring; resetView then
  // rescales with it.
  g_.ZoomSetting = Variant::string(QStringLiteral("Seitenbreite"));
  MAZentrieren_Click();
  startTitleEdit(g_.DateItem, false);
}

void Canvas::AutorBearbeiten() {
  g_.ZoomSetting = Variant::string(QStringLiteral("Seitenbreite"));
  MAZentrieren_Click();
  startTitleEdit(g_.Author, false);
}

namespace {
// The edit box's font from the title font; a family the system lacks leaves
// the box's previous family.
QFont titleEditFont(QFont font, const FontSpec& f, double size) {
  if (isKnownFontFamily(f.Name)) font.setFamily(f.Name);
  // The point size is clamped to at least 1.
  font.setPointSizeF(std::max(1.0, size));
  font.setBold(f.Bold != 0);
  font.setItalic(f.Italic != 0);
  font.setUnderline(f.Underline != 0);
  font.setStrikeOut(f.Strikethrough != 0);
  return font;
}

// Matches the item by address against the document's title blocks; any other block gets the
// "Autor" placeholder.
QString placeholderFor(const Genogram& g, const TitleBlock* item) {
  if (item == &g.Title) return QCoreApplication::translate("Strings", "Titel");
  if (item == &g.Subtitle) return QCoreApplication::translate("Strings", "Untertitel");
  if (item == &g.DateItem) return QCoreApplication::translate("Strings", "Datum");
  return QCoreApplication::translate("Strings", "Autor");
}
}  // namespace

void Canvas::startTitleEdit(TitleBlock& item, bool big) {
  // A blank item gets its placeholder and is redrawn, so the drawn text matches the text put in
  // the box.
  if (item.Text.trimmed().isEmpty()) {
    item.Text = placeholderFor(g_, &item);
    redraw();
  }
  editing_ = &item;
  emit titleEditing(true);
  const FontSpec& f = g_.layout.TitleFont;
  const QFont font =
      titleEditFont(edit_->font(), f, (big ? f.Size : f.Size * 3 / 5) * view_.ViewFactor / 1.5);
  edit_->setFont(font);
  const QString text = item.Text.trimmed();
  edit_->setText(text);
  const QFontMetricsF fm(font, this);
  const double centre = toPixelX(view_, item.X.toDouble());
  // The box starts half the text width left of the item's centre x, so the text lines up with the
  // centred drawn title.
  const double left = centre - fm.horizontalAdvance(text) / 2;
  // The width is the text plus seven "A"s, which leaves room for typing.
  const double w = fm.horizontalAdvance(QStringLiteral("AAAAAAA") + text);
  const double top = toPixelY(view_, item.Top.toDouble());
  // The height is the font height plus 6 pixels, or the item's height in pixels if that is larger.
  const double h = std::max(fm.height() + 6, item.Height.toDouble() * view_.PixelsPerUnit);
  edit_->setGeometry(int(left), int(top), int(std::ceil(w)), int(std::ceil(h)));
  edit_->show();
  edit_->setFocus();
  edit_->selectAll();
}

void Canvas::finishTitleEdit(bool commit) {
  // editing_ is cleared before the steps below, so a second call during them returns early.
  if (!editing_) return;
  TitleBlock* item = editing_;
  editing_ = nullptr;
  edit_->hide();
  if (commit) {
    const QString text = edit_->text().trimmed();
    // Committed blank text falls back to the placeholder; a cancelled edit keeps the item's text,
    // including a placeholder set by startTitleEdit.
    item->Text = text.isEmpty() ? placeholderFor(g_, item) : text;
    g_.Modified = true;
    redraw();
    emit documentChanged();
  }
  emit titleEditing(false);
  // Focus goes back to the canvas so its key filters receive keys again.
  setFocus();
}

bool Canvas::eventFilter(QObject* o, QEvent* e) {
  // Only key presses in the edit box are handled here; returning true keeps the key from the edit.
  if (o == edit_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
      finishTitleEdit(false);
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      finishTitleEdit(true);
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void Canvas::MOSchriftart_Click() {
  FontSpec& f = g_.layout.TitleFont;
  // The font dialog with its effects part, colour included.
  FontSpec chosen = f;
  // A size of zero or less is offered as 14 in the dialog.
  if (chosen.Size <= 0) chosen.Size = 14;
  if (!chooseFont(this, chosen)) return;
  f = chosen;
  // The edit box takes the unscaled f.Size; startTitleEdit rescales it for the next edit.
  edit_->setFont(titleEditFont(edit_->font(), f, f.Size));
  QPalette pal = edit_->palette();
  pal.setColor(QPalette::Text, toQColor(f.Color));
  edit_->setPalette(pal);
  // The title font travels with the document: a changed font must not be lost.
  g_.Modified = true;
  redraw();
  emit documentChanged();
}

// ------------------------------------------------------------ zoom dialog

ZoomFrm::ZoomFrm(const Variant& current, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ZoomFrm"));
  setWindowTitle(QStringLiteral("Zoom"));
  combo_ = new QComboBox(this);
  combo_->setObjectName(QStringLiteral("cboZoom"));
  combo_->setEditable(true);
  // What is typed is taken as typed: "5" is 5 %, not the 50 % of the list.
  combo_->setCompleter(nullptr);
  combo_->addItems(zoomChoices());
  combo_->setEditText(zoomSettingText(current));
  auto* ok = new QPushButton(QCoreApplication::translate("Strings", "OK"), this);
  auto* cancel = new QPushButton(QCoreApplication::translate("Strings", "Abbrechen"), this);
  ok->setObjectName(QStringLiteral("BOK"));
  cancel->setObjectName(QStringLiteral("BAbbrechen"));
  ok->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(combo_);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &ZoomFrm::BOK_Click);
  connect(cancel, &QPushButton::clicked, this, &ZoomFrm::BAbbrechen_Click);
}

void ZoomFrm::BOK_Click() {
  Variant setting;
  bool empty = false;
  const QString text = combo_->currentText();
  // Parseable or empty text closes the dialog; empty text leaves result_ empty, as a cancel does.
  if (parseZoomInput(text, &setting, &empty) || empty) {
    result_ = empty ? QString() : text;
    accept();
  }
  // Anything else keeps the dialog open without a message.
}

void ZoomFrm::BAbbrechen_Click() {
  // Clearing result_ makes zoomText() empty after a cancel.
  result_.clear();
  reject();
}
