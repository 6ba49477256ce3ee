#pragma once
// "Seitenansicht": the pages of a print job as the printer chosen in page
// setup will print them, with page steps and zoom. "Drucken" closes the
// preview asking for the job, which the caller sends to that printer on its
// paper and in its orientation; the preview offers no printer, paper or
// orientation of its own, so what it shows is what comes out.
#include <QDialog>
#include <functional>

class QAction;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;

class PrintPreviewDialog : public QDialog {
  Q_OBJECT
 public:
  // `paint` draws the pages on the preview's printer (which carries the
  // page setup's paper and orientation).
  PrintPreviewDialog(QPrinter* printer, std::function<void(QPrinter*)> paint,
                     QWidget* parent = nullptr);
  // Closed by "Drucken".
  bool printRequested() const { return printRequested_; }

  QPrintPreviewWidget* pages() const { return view_; }
  QAction* printAction() const { return print_; }

 private:
  void showPageNumber();
  QPrintPreviewWidget* view_;
  QAction* print_;
  QAction* previous_;
  QAction* next_;
  QLabel* pageNumber_;
  bool printRequested_ = false;
};
