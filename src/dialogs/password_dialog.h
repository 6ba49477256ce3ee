#pragma once
// The program password: a masked field, OK, "Abbrechen" and "Ändern...",
// which reveals the two fields of a new password.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class Prompts;
class SettingsStore;

class frmPasswort : public QDialog {
  Q_OBJECT
 public:
  frmPasswort(SettingsStore& settings, Prompts& prompts, QWidget* parent = nullptr);

  // Opens in change mode at once ("&Passwort..." of the options menu).
  void startInChangeMode() { cmdAendern_Click(); }
  bool changeMode() const { return changeMode_; }

  QLineEdit* txtPasswort = nullptr;
  QLineEdit* txtNeu = nullptr;
  QLineEdit* txtBestaetigen = nullptr;
  QLabel* lblPasswort = nullptr;
  QLabel* lblNeu = nullptr;
  QLabel* lblBestaetigen = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdAbbrechen = nullptr;
  QPushButton* cmdAendern = nullptr;

 public:
  // Plain methods rather than slots: moc reads identifiers in ASCII only.
  void cmdOK_Click();
  void cmdAbbrechen_Click();
  void cmdAendern_Click();

 protected:
  // Escape acts as "Abbrechen"; closing the window cancels.
  void reject() override { cmdAbbrechen_Click(); }
  void closeEvent(QCloseEvent* e) override;

 private:
  void showMessage(const QString& text);
  void setChangeMode(bool on);
  SettingsStore& settings_;
  Prompts& prompts_;
  bool changeMode_ = false;
};
