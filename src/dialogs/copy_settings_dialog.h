#pragma once
// "Kopieren und Einfügen": the correction factor k by which the frame of a
// copied picture is enlarged for programs that cut off its right and lower
// part. Its texts stay German in every language.
#include <QDialog>

class QLineEdit;
class Prompts;
class SettingsStore;

class frmKopieren : public QDialog {
  Q_OBJECT
 public:
  frmKopieren(double k, Prompts& prompts, SettingsStore& settings, QWidget* parent = nullptr);
  // The factor in force after the dialog (unchanged when cancelled).
  double factor() const { return k_; }
  QLineEdit* txtKorrekturfaktor() const { return edit_; }

 public:  // handlers
  // A number from 1 to 4 becomes k (two decimals) and is stored; anything
  // else is refused with a message and the dialog stays open.
  void BOK_Click();
  void BAbbrechen_Click();

 private:
  double k_;
  Prompts& prompts_;
  SettingsStore& settings_;
  QLineEdit* edit_;
};

// The factor as the dialog shows it: two decimals with the system's separator.
QString formatCorrectionFactor(double k);
// The dialog for k; returns the factor in force afterwards.
double mnuOptionenKopierenUndEinfuegen_Click(double k, Prompts& prompts, SettingsStore& settings,
                                             QWidget* parent = nullptr);
