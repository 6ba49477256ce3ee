#pragma once
// "Daten ein-/ausblenden": which classes of data the whole drawing shows.
// The choices are display flags of the layout, saved with the document.
#include <QDialog>

class Genogram;
class QCheckBox;

class frmDatenEinAus : public QDialog {
  Q_OBJECT
 public:
  explicit frmDatenEinAus(Genogram& g, QWidget* parent = nullptr);

 public:  // handlers
  void cmdOK_Click();
  void cmdAbbrechen_Click() { reject(); }

 private:
  Genogram& g_;
  QCheckBox *surnames_, *firstNames_, *birthNames_, *dates_;
  QCheckBox* features_[8];
  QCheckBox *partnershipDates_, *partnershipComments_, *parenthoodComments_, *freeComments_;
};
