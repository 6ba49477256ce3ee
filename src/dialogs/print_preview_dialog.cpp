/*
 * Builds a print preview window around a QPrintPreviewWidget, which asks the caller's paint
 * function for the pages whenever it renders. A toolbar, filled by one local helper, holds print,
 * zoom, page-step and close actions; each is a QAction bound to a lambda. The widget's
 * previewChanged signal drives showPageNumber, which refreshes the page label and turns the step
 * actions on or off. Pressing print records the request and accepts the dialog.
 */
#include "dialogs/print_preview_dialog.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QVBoxLayout>


namespace {

// Qt's print support carries the usual pictures of a page preview.
QIcon previewIcon(const char* name) {
  // Looks the picture up in Qt's resource tree; when that resource is absent, the empty QIcon
  // leaves the toolbar button with its caption only.
  const QString path = QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/%1-24.png")
                           .arg(QLatin1String(name));
  return QFile::exists(path) ? QIcon(path) : QIcon();
}

}  // namespace

PrintPreviewDialog::PrintPreviewDialog(QPrinter* printer, std::function<void(QPrinter*)> paint,
                                       QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("Seitenansicht"));
  setWindowTitle(tr("Seitenansicht"));
  view_ = new QPrintPreviewWidget(printer, this);
  view_->setObjectName(QStringLiteral("pages"));
  // The paint callback is moved into the lambda, so the dialog keeps it alive for every repaint of
  // the preview.
  connect(view_, &QPrintPreviewWidget::paintRequested, this,
          [paint = std::move(paint)](QPrinter* p) { paint(p); });
  connect(view_, &QPrintPreviewWidget::previewChanged, this, [this] { showPageNumber(); });

  auto* bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Each action takes its object name from key and its shortcuts from keys, and runs run when
  // triggered. Actions are added to the bar in call order, so the calls below decide the toolbar
  // order.
  auto add = [&](const char* key, const QString& caption, const char* icon,
                 std::initializer_list<QKeySequence> keys, std::function<void()> run) {
    QAction* a = bar->addAction(previewIcon(icon), caption);
    a->setObjectName(QString::fromLatin1(key));
    a->setShortcuts(QList<QKeySequence>(keys));
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    return a;
  };
  print_ = add("Drucken", tr("Drucken"), "printer", {QKeySequence(Qt::Key_F5), QKeySequence::Print}, [this] {
    // The flag is set before accept(), so it is already true when exec() returns to the caller.
    printRequested_ = true;
    accept();
  });
  bar->addSeparator();
  add("GanzeSeite", tr("Ganze Seite"), "zoom-fit-page", {}, [this] { view_->fitInView(); });
  add("Seitenbreite", tr("Seitenbreite"), "zoom-fit-width", {}, [this] { view_->fitToWidth(); });
  add("Vergroessern", tr("Vergrößern"), "zoom-in", {QKeySequence::ZoomIn}, [this] { view_->zoomIn(); });
  add("Verkleinern", tr("Verkleinern"), "zoom-out", {QKeySequence::ZoomOut}, [this] { view_->zoomOut(); });
  bar->addSeparator();
  previous_ = add("VorherigeSeite", tr("Vorherige Seite"), "go-previous", {QKeySequence(Qt::Key_PageUp)},
                  [this] { view_->setCurrentPage(view_->currentPage() - 1); });
  pageNumber_ = new QLabel(this);
  pageNumber_->setObjectName(QStringLiteral("pageNumber"));
  pageNumber_->setContentsMargins(8, 0, 8, 0);
  bar->addWidget(pageNumber_);
  next_ = add("NaechsteSeite", tr("Nächste Seite"), "go-next", {QKeySequence(Qt::Key_PageDown)},
              [this] { view_->setCurrentPage(view_->currentPage() + 1); });
  bar->addSeparator();
  // Closing runs reject(), so exec() reports a rejection and printRequested stays false.
  add("Schliessen", tr("Schließen"), "", {}, [this] { reject(); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(view_, 1);
  view_->setFocus();
}

// Example: page 1 of 3 disables the previous step and enables the next. With zero pages both stay
// disabled, because 0 > 1 and 0 < 0 are both false.
void PrintPreviewDialog::showPageNumber() {
  const int page = view_->currentPage(), count = view_->pageCount();
  pageNumber_->setText(tr("Seite %1 von %2").arg(page).arg(count));
  previous_->setEnabled(page > 1);
  next_->setEnabled(page < count);
}
