#pragma once
// The about box: shown for two seconds as the start screen and on demand
// from "&Info".
#include <QDialog>

class frmInfo : public QDialog {
  Q_OBJECT
 public:
  explicit frmInfo(QWidget* parent = nullptr);
  // Modal, closing itself after `milliseconds`.
  static void showStartScreen(QWidget* parent, int milliseconds = 2000);
};
