#pragma once
// The two dialogs of printing: DruckenFrm picks the sheets to print,
// frmSeiteEinrichten the printer, its paper and the orientation.
#include <QDialog>
#include <QVector>
#include <array>
#include <functional>

#include "output/printer_choice.h"
#include "output/printing.h"

class QComboBox;
class QPushButton;
class QRadioButton;

// "Drucken": six sheet boxes in two rows (1 2 3 above, 4 5 6 below), white
// when chosen and light grey when not; a click toggles a box.
class DruckenFrm : public QDialog {
  Q_OBJECT
 public:
  explicit DruckenFrm(const SheetChoice& preselected, QWidget* parent = nullptr);

  // Confirmed with at least one white box.
  bool confirmed() const { return result_; }
  SheetChoice chosen() const { return chosen_; }
  QPushButton* box(int sheet) const { return boxes_[size_t(sheet - 1)]; }

 public:  // handlers
  void Blatt_Click(int sheet);
  void BEOK_Click();
  void BEAbbrechen_Click();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void paintBox(int sheet);
  SheetChoice chosen_;
  std::array<QPushButton*, 6> boxes_{};
  QPushButton* ok_;
  bool result_ = false;
};

// The printer, paper and orientation, each taking effect at once on the
// printer choice; `changed` lays out and redraws the main window behind the
// open dialog. "Schließen" is the only button: there is no cancel.
class frmSeiteEinrichten : public QDialog {
  Q_OBJECT
 public:
  frmSeiteEinrichten(PrinterChoice& printer, std::function<void()> changed,
                     QWidget* parent = nullptr);

  QComboBox* printers() const { return cboPrinters_; }
  QComboBox* papers() const { return cboPaperSize_; }
  QRadioButton* portrait() const { return portrait_; }
  QRadioButton* landscape() const { return landscape_; }
  const QVector<PaperEntry>& paperTable() const { return table_; }

 public:  // handlers
  void Form_Load();
  void cboPrinters_Click();
  void cboPaperSize_click();
  void optOrientation_Click();
  void cmdOK_Click();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // PapierformateLesen: the paper table of the current printer.
  void PapierformateLesen();
  PrinterChoice& printer_;
  std::function<void()> changed_;
  QPageSize paperSize_;  // the paper when the dialog was loaded
  QVector<PaperEntry> table_;
  QComboBox* cboPrinters_;
  QComboBox* cboPaperSize_;
  QRadioButton* portrait_;
  QRadioButton* landscape_;
  bool loading_ = true;
};
