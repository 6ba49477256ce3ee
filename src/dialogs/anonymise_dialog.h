#pragma once
// "Anonymisierte Kopie": how names and dates are replaced and whether
// comments stay, with a preview of the copy's drawing beside the choices.
#include <QDialog>

#include "commands/anonymise.h"

class QButtonGroup;
class QCheckBox;
class QLabel;

class AnonymiseDialog : public QDialog {
 public:
  AnonymiseDialog(const Genogram& g, QWidget* parent = nullptr);
  AnonymiseOptions options() const;

 private:
  void updatePreview();
  const Genogram& g_;
  QButtonGroup* names_;
  QButtonGroup* dates_;
  QCheckBox* comments_;
  QLabel* preview_;
};
