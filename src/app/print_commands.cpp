/*
 * Carries out the print, page setup, page preview and PDF export commands for frmMain's open
 * document, and keeps its printer state current. installPrintCommands creates one PrintCommands
 * parented to the window and binds its methods to menu items and toolbar buttons by name through
 * setCommand. Most commands first call lookForPrinters, which asks the window to detect printers
 * and lays the canvas out anew when availability or page size changed. Sheet commands switch the
 * view to six sheets through the scoped SixSheetView, preselect sheets from the sheet geometry,
 * ask which sheets to output and pass them to printSheets or writeSheetsPdf; failures reach the
 * user through the window's prompts.
 */
#include "app/print_commands.h"

#include "commands/drawing_commands.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QShortcut>
#include <QToolBar>

#include "app/canvas.h"
#include "app/canvas_editing.h"
#include "app/main_window.h"
#include "dialogs/print_dialogs.h"
#include "dialogs/print_preview_dialog.h"
#include "output/pdf_export.h"
#include "output/person_listing.h"
#include "platform/prompts.h"
#include "platform/settings_store.h"
#include "render/view_state.h"

// With no forced value the system catalogue is returned; otherwise lambdas capturing installed by
// value offer one printer named "Drucker" (also the default) or none, and the same two paper
// entries for any printer name, with A4 as the default paper.
PrinterCatalog printerCatalog(std::optional<bool> forcedInstalled) {
  if (!forcedInstalled.has_value()) return PrinterCatalog::system();
  const bool installed = *forcedInstalled;
  PrinterCatalog c;
  c.printerNames = [installed] {
    return installed ? QStringList{QStringLiteral("Drucker")} : QStringList{};
  };
  c.defaultPrinter = [installed] { return installed ? QStringLiteral("Drucker") : QString(); };
  c.papers = [](const QString&) {
    return QVector<PaperEntry>{{QStringLiteral("A4"), 9, QPageSize(QPageSize::A4)},
                               {QStringLiteral("Letter"), 1, QPageSize(QPageSize::Letter)}};
  };
  c.defaultPaper = [](const QString&) { return QPageSize(QPageSize::A4); };
  return c;
}

// Scoped guard: the constructor saves the zoom setting and both scroll values, then sets the
// six-sheet zoom and rescales; the destructor puts the zoom back, rescales, restores the scroll
// values only after that rescale, and redraws. Everything done inside its scope sees the six-sheet
// layout.
struct PrintCommands::SixSheetView {
  explicit SixSheetView(frmMain& w)
      : w(w), zoom(w.genogram().ZoomSetting), h(w.canvas()->view().HScroll.Value),
        v(w.canvas()->view().VScroll.Value) {
    w.genogram().ZoomSetting = Variant::string(QStringLiteral("Sechs Seiten"));
    w.canvas()->rescale();
  }
  ~SixSheetView() {
    w.genogram().ZoomSetting = zoom;
    w.canvas()->rescale();
    w.canvas()->restoreScrollValues(h, v);
    w.canvas()->redraw();
  }
  frmMain& w;
  // The zoom setting and scroll positions from before the switch, put back by the destructor.
  Variant zoom;
  int h, v;
};

// Parented to the window, so the window deletes it; the object name lets it be looked up by name
// among the window's children.
PrintCommands::PrintCommands(frmMain& window) : QObject(&window), w_(window) {
  setObjectName(QStringLiteral("PrintCommands"));
}

void PrintCommands::clearFocus() {
  // When the window has no CanvasEditing child, nothing happens.
  if (auto* editing = w_.findChild<CanvasEditing*>()) editing->editing().FokusLoeschen();
}

void PrintCommands::reportError(const QString& error) {
  w_.prompts().message(PromptMessage{error, QCoreApplication::translate("Strings", "Achtung:"),
                                     PromptIcon::Error, PromptButtons::Ok});
}

void PrintCommands::lookForPrinters() {
  // Availability and page size are read before detection, so a change in either one triggers a
  // rescale and redraw; when neither changed, the canvas is not touched, although this runs on
  // every file menu opening and toolbar entry.
  const bool before = w_.printer().installed();
  const QSizeF page = w_.printer().pageTwips();
  const bool now = w_.detectPrinter();
  if (before != now || page != w_.printer().pageTwips()) {
    w_.canvas()->rescale();
    w_.canvas()->redraw();
  }
}

bool PrintCommands::eventFilter(QObject* o, QEvent* e) {
  // The print button is enabled before it is clicked when a printer was
  // added while the editor runs.
  if (e->type() == QEvent::Enter && o == w_.toolBar()) lookForPrinters();
  // A disabled button takes no click, but its filter sees the press: on the
  // greyed print button, look again, and print or say why not, as F5 does.
  if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    // The print button's widget is looked up on each left press; a press on any other watched
    // object falls through to the base filter.
    QWidget* button = w_.toolBar()->widgetForAction(w_.toolButton(QStringLiteral("Drucken")));
    if (o == button && !button->isEnabled()) {
      printKey();
      // Returning true consumes the press.
      return true;
    }
  }
  return QObject::eventFilter(o, e);
}

void PrintCommands::tellNoPrinter() {
  w_.prompts().message(PromptMessage{
      QCoreApplication::translate("Printing", "Es ist kein Drucker eingerichtet."),
      QCoreApplication::translate("Strings", "Achtung:"), PromptIcon::Warning, PromptButtons::Ok});
}

void PrintCommands::printKey() {
  // Detection runs first, so a printer added since the last look is found and the print goes ahead
  // instead of the warning.
  lookForPrinters();
  if (w_.printer().installed())
    w_.action(QStringLiteral("MDDrucken"))->trigger();
  else
    tellNoPrinter();
}

void PrintCommands::MDDrucken_Click() {
  lookForPrinters();
  if (!w_.printer().installed()) return tellNoPrinter();
  Genogram& g = w_.genogram();
  Canvas* canvas = w_.canvas();
  // Both the sheet choice and the printing run inside the SixSheetView scope, so the job is laid
  // out on six sheets and the user's zoom and scroll return only afterwards, also when the dialog
  // is cancelled.
  SheetChoice chosen{};
  bool confirmed = false;
  {
    SixSheetView six(w_);
    clearFocus();
    canvas->redraw();
    const SheetGeometry sg = sheetGeometry(canvas->view(), g.SymbolScale.toDouble());
    // Kept in lastPreselection so it can still be read after the command.
    lastPreselection = preselectSheets(g, sg.Pw, sg.Ph);
    const std::optional<SheetChoice> answer = askSheets(lastPreselection);
    confirmed = answer.has_value();
    if (confirmed) chosen = *answer;
    // Redrawn after the dialog closes and before the job starts.
    canvas->redraw();
    if (confirmed) printChosenSheets(chosen);
  }
}

// The page setup is applied first, then document name and creator, and the test hook last, so the
// hook can override anything set before it, such as the output target.
void PrintCommands::preparePrinterJob(QPrinter& printer) {
  w_.printer().applyTo(printer);
  printer.setDocName(w_.genogram().caption);
  printer.setCreator(QStringLiteral("Kinscribe"));
  if (preparePrinter) preparePrinter(printer);
}

// The wait cursor covers only printSheets and is restored before any error message; legend options
// are read from the settings at the time of printing.
void PrintCommands::printChosenSheets(const SheetChoice& chosen) {
  QPrinter printer(QPrinter::HighResolution);
  preparePrinterJob(printer);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString error;
  const bool ok = printSheets(w_.genogram(), w_.canvas()->view(), printer, w_.printer().name(),
                              chosen, &error, legendOptions(w_.settings()));
  QApplication::restoreOverrideCursor();
  if (!ok) reportError(error);
}

// With the test hook set, an answer that chooses no sheet counts as cancelled, just like no
// answer; with the real dialog, chosen() is returned whenever the dialog is confirmed.
std::optional<SheetChoice> PrintCommands::askSheets(const SheetChoice& preselected) {
  if (chooseSheets) {
    const std::optional<SheetChoice> answer = chooseSheets(preselected);
    if (answer.has_value() && anyChosen(*answer)) return answer;
    return std::nullopt;
  }
  DruckenFrm dialog(preselected, &w_);
  dialog.exec();
  if (!dialog.confirmed()) return std::nullopt;
  return dialog.chosen();
}

// Example: a document at /data/family.gen with suffix " - Daten" proposes /data/family -
// Daten.pdf; a never-saved document gets just "*.pdf".
QString PrintCommands::askPdfPath(const QString& suffix) {
  const Genogram& g = w_.genogram();
  // Proposed beside the document, under its name.
  QString proposal = QStringLiteral("*.pdf");
  if (!g.neverSaved()) {
    const QFileInfo doc(g.documentPath());
    proposal = doc.dir().filePath(doc.completeBaseName() + suffix + QStringLiteral(".pdf"));
  }
  return w_.prompts().saveFile(
      QString(),
      QCoreApplication::translate("Messages", "PDF-Dokumente (*.pdf)|*.pdf|Alle Dateien (*.*)|*.*"),
      proposal);
}

// Works without a printer: paper and orientation come from the page setup, and only when a printer
// is installed are the margins taken from a QPrinter configured like the page setup.
void PrintCommands::MDEPdf_Click() {
  Genogram& g = w_.genogram();
  Canvas* canvas = w_.canvas();
  lookForPrinters();
  // The page setup's paper (A4 without a printer) in the layout's
  // orientation; with a printer, its margins too, so the PDF shows its pages.
  PdfPaper paper{w_.printer().paper(), w_.printer().orientation()};
  if (w_.printer().installed()) {
    QPrinter printer(QPrinter::HighResolution);
    w_.printer().applyTo(printer);
    paper.margins = printer.pageLayout().margins(QPageLayout::Point);
  }
  // The export view is computed from the PDF paper's page size and orientation, not from the
  // canvas, and serves both the preselection and the writing.
  const ViewState v = sixSheetView(g, pageTwipsOf(paper.size, paper.orientation));
  std::optional<SheetChoice> chosen;
  {
    // The six-sheet scope ends before the file dialog, so the canvas shows the user's view again
    // while the path is asked for and the PDF is written.
    SixSheetView six(w_);
    clearFocus();
    canvas->redraw();
    const SheetGeometry sg = sheetGeometry(v, g.SymbolScale.toDouble());
    lastPreselection = preselectSheets(g, sg.Pw, sg.Ph);
    chosen = askSheets(lastPreselection);
  }
  // Cancelling either the sheets or the file dialog ends the command before anything is written.
  if (!chosen) return;
  const QString path = askPdfPath(QString());
  if (path.isEmpty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString error;
  const bool ok = writeSheetsPdf(g, v, paper, *chosen, path, &error, legendOptions(w_.settings()));
  QApplication::restoreOverrideCursor();
  if (!ok) reportError(error);
}

void PrintCommands::MDEPdfDaten_Click() {
  Genogram& g = w_.genogram();
  // A document without persons ends the command without any prompt.
  if (g.PersonCount() == 0) return;
  lookForPrinters();
  const QString path = askPdfPath(QCoreApplication::translate("Printing", " - Daten"));
  if (path.isEmpty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString error;
  // The listing uses the page setup's paper, read after lookForPrinters, with the caption as its
  // title; no printer is needed.
  const bool ok = writeListingPdf(g, w_.printer().paper(), g.caption, path, &error);
  QApplication::restoreOverrideCursor();
  if (!ok) reportError(error);
}

void PrintCommands::MDDatenZuPersonenDrucken_Click() {
  lookForPrinters();
  // Without a printer or without persons the command ends silently, unlike F5, which reports the
  // missing printer.
  if (!w_.printer().installed()) return;
  Genogram& g = w_.genogram();
  if (g.PersonCount() == 0) return;
  QPrinter printer(QPrinter::HighResolution);
  preparePrinterJob(printer);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString error;
  const bool ok = InfosDrucken(g, printer, w_.printer().name(), g.caption, &error);
  QApplication::restoreOverrideCursor();
  if (!ok) reportError(error);
}

void PrintCommands::MDDruckerEinrichten_Click() {
  lookForPrinters();
  if (!w_.printer().installed()) return;
  clearFocus();
  {
    // The callback applies a changed page to the canvas sheets and redraws while the dialog is
    // still open; the inner scope destroys the dialog before the orientation is handed to the
    // drawing commands.
    frmSeiteEinrichten dialog(
        w_.printer(),
        [this] {
          w_.applyPrinterPage();
          w_.canvas()->rescale();
          w_.canvas()->redraw();
        },
        &w_);
    dialog.exec();
  }
  // The orientation reaches the layout; printer and paper stay for the run.
  w_.drawingCommands().SeiteAusrichten(w_.printer().orientation());
}

void PrintCommands::MDSeitenansicht_Click() {
  lookForPrinters();
  if (!w_.printer().installed()) return;
  Genogram& g = w_.genogram();
  Canvas* canvas = w_.canvas();
  // The six-sheet view lasts for the whole method, through the preview and any print it requests.
  SixSheetView six(w_);
  clearFocus();
  const SheetGeometry sg = sheetGeometry(canvas->view(), g.SymbolScale.toDouble());
  SheetChoice chosen = preselectSheets(g, sg.Pw, sg.Ph);
  // An empty drawing still shows its title sheet.
  if (!anyChosen(chosen)) chosen[1] = true;
  // The pages on the page setup's paper and in its orientation; "Drucken"
  // sends them to its printer as F5 does, without asking for another.
  QPrinter pages(QPrinter::HighResolution);
  w_.printer().applyTo(pages);
  pages.setDocName(g.caption);
  // The paint callback prints the chosen sheets onto whatever printer the preview passes in and
  // reports its own errors, because the callback has no return path.
  PrintPreviewDialog preview(
      &pages,
      [&](QPrinter* p) {
        QString error;
        if (!printSheets(g, canvas->view(), *p, w_.printer().name(), chosen, &error,
                         legendOptions(w_.settings())))
          reportError(error);
      },
      &w_);
  // Sized to 90 % of the main window, e.g. 900×720 for a 1000×800 window.
  preview.resize(w_.size() * 0.9);
  preview.exec();
  // A print request is carried out after the preview closes, as a new job on the page setup's
  // printer, still inside the six-sheet scope.
  if (preview.printRequested()) printChosenSheets(chosen);
}

void installPrintCommands(frmMain& w) {
  auto* c = new PrintCommands(w);
  // The menu item and the toolbar button run the same print command.
  w.setCommand(QStringLiteral("MDDrucken"), [c] { c->MDDrucken_Click(); });
  w.setCommand(QStringLiteral("Drucken"), [c] { c->MDDrucken_Click(); });
  w.setCommand(QStringLiteral("MDDatenZuPersonenDrucken"), [c] { c->MDDatenZuPersonenDrucken_Click(); });
  w.setCommand(QStringLiteral("MDDruckerEinrichten"), [c] { c->MDDruckerEinrichten_Click(); });
  w.setCommand(QStringLiteral("MDSeitenansicht"), [c] { c->MDSeitenansicht_Click(); });
  w.setCommand(QStringLiteral("MDEPdf"), [c] { c->MDEPdf_Click(); });
  w.setCommand(QStringLiteral("MDEPdfDaten"), [c] { c->MDEPdfDaten_Click(); });
  // "Legende drucken" and its corner live in the user's settings.
  const char* const corners[] = {"MOLEObenLinks", "MOLEObenRechts", "MOLEUntenLinks", "MOLEUntenRechts"};
  // Sets the check marks from the stored options: MOLegende mirrors o.print, and only the corner
  // item whose index equals o.corner is checked, so the array's order fixes which item belongs to
  // LegendCorner 0 to 3.
  auto showLegend = [&w, corners] {
    const LegendOptions o = legendOptions(w.settings());
    w.action(QStringLiteral("MOLegende"))->setChecked(o.print);
    for (int i = 0; i < 4; ++i)
      w.action(QString::fromUtf8(corners[i]))->setChecked(int(o.corner) == i);
  };
  // Called once now, so the items show the stored state from the start.
  showLegend();
  w.setCommand(QStringLiteral("MOLegende"), [&w, showLegend] {
    LegendOptions o = legendOptions(w.settings());
    o.print = !o.print;
    storeLegendOptions(w.settings(), o);
    showLegend();
  });
  for (int i = 0; i < 4; ++i)
    w.setCommand(QString::fromUtf8(corners[i]), [&w, showLegend, i] {
      LegendOptions o = legendOptions(w.settings());
      o.corner = LegendCorner(i);
      storeLegendOptions(w.settings(), o);
      showLegend();
    });
  // A printer added while the editor runs is found when the file menu opens
  // or the pointer reaches the toolbar's print button.
  if (QMenu* file = w.menu(QStringLiteral("MDatei")))
    QObject::connect(file, &QMenu::aboutToShow, c, [c] { c->lookForPrinters(); });
  if (QToolBar* bar = w.toolBar()) {
    // On the toolbar the filter catches Enter; on the print button itself it catches presses.
    bar->installEventFilter(c);
    if (QWidget* button = bar->widgetForAction(w.toolButton(QStringLiteral("Drucken"))))
      button->installEventFilter(c);
  }
  // F5 while the item is disabled (no printer when last looked): look again,
  // and print or say why not, instead of ignoring the key.
  if (QAction* print = w.action(QStringLiteral("MDDrucken"))) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_F5), &w);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, c, [c] { c->printKey(); });
    // The shortcut is enabled only while the print action is disabled; follow runs on every change
    // of the action and once now, so the two never respond to F5 at the same time.
    auto follow = [key, print] { key->setEnabled(!print->isEnabled()); };
    QObject::connect(print, &QAction::changed, key, follow);
    follow();
  }
}
