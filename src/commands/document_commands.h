#pragma once
// The life of the main window's one document: program start, the commands of
// the "Datei" menu, the unsaved-changes prompt, caller mode and closing. All
// of it runs without a window: the questions go through Prompts, the window
// parts through StartupHost and DocumentWindow.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "document/genogram.h"
#include "files/preferences.h"
#include "files/temp_files.h"
#include "strings/language.h"

class Prompts;
class RecoveryKeeper;
class SettingsStore;

// What program start needs from the window. The defaults do nothing, so a
// headless run starts like the editor minus its window.
class StartupHost {
 public:
  virtual ~StartupHost() = default;
  virtual void allowScrollRedraw() {}
  // The language dialog with `proposed` preselected; returns the choice.
  virtual Language chooseLanguage(Language proposed) { return proposed; }
  // Menu captions and toolbar tooltips in the current language.
  virtual void applyInterfaceTexts() {}
  virtual void showStartScreen() {}
  // The password dialog; true when it ended with OK.
  virtual bool askPassword() { return false; }
  virtual void sizeWindow() {}
  // True when a printer is installed; without one the host disables the
  // print commands.
  virtual bool detectPrinter() { return false; }
  // The recent-file entries of the menu are rebuilt from the list.
  virtual void recentFilesChanged() {}
  virtual void showWindow() {}
  // A new document starts at 100 % instead of page width when the window
  // is wider than the printer's printable width.
  virtual bool preferActualSize() { return false; }
  // The family of a transfer file ("/T") is built into the new document.
  virtual void runTransfer(const QString& path) {}
};

class DocumentCommands : public DocumentWindow {
 public:
  // The caption of the window before any document exists.
  static QString designCaption() { return QStringLiteral("Kinscribe"); }

  DocumentCommands(Genogram& g, Prompts& prompts, SettingsStore& settings,
                   StartupHost* host = nullptr);
  ~DocumentCommands() override;

  // The window that follows the document (the main window); this object sits
  // between the document and it, keeping the recent-file list and the path.
  void setWindow(DocumentWindow* window);
  void setHost(StartupHost* host);
  // Recovery copies of unsaved work in `folder` (the editor's; tests and
  // the command line go without): offered at Form_Load, kept while running.
  void enableRecovery(const QString& folder);
  RecoveryKeeper* recovery() const { return recovery_.get(); }

  // Program start, in its fixed order. False when the program must end
  // (password cancelled, temporary files not created).
  bool Form_Load(const QStringList& arguments);
  // The arguments joined into one string as the command line is evaluated.
  static QString argumentString(const QStringList& arguments);
  void evaluateCommandLine(const QString& commandLine);

  void MDNeu_Click();
  void MDOeffnen_Click();
  void MDSpeichern_Click();
  void MDSpeichernUnter_Click();
  // "&Verschlüsseln...": a passphrase for the open document (an empty one
  // removes the encryption after a question); the next save seals it.
  void MDVerschluesseln_Click();
  // Entry `index` (0-based) of the recent-file list.
  void mnuDateiListe_Click(int index);
  // Any attempt to close: false cancels the closing.
  bool Form_QueryUnload();
  void Form_Unload();
  // "&Standardverzeichnis".
  void mnuOptionenVerzeichnis_Click();
  // Applies and stores a new interface language.
  void changeLanguage(Language lang);

  // True when the command may go on: nothing to save, saved, or the user
  // chose not to save.
  bool unsavedChangesPrompt();
  // The path the open document was read from or written to; empty for a new one.
  QString documentFile() const;

  Genogram& genogram() const { return g_; }
  const RecentFiles& recentFiles() const { return recent_; }
  RecentFiles& recentFiles() { return recent_; }
  const TemporaryFiles& temporaryFiles() const { return temp_; }
  double correctionFactor() const { return correctionFactor_; }
  // The copy-settings dialog changes it (and stores it itself).
  void setCorrectionFactor(double k) { correctionFactor_ = k; }
  const QString& temporaryFolderPath() const { return tempFolder_; }
  bool printerAvailable() const { return printerAvailable_; }
  void setPrinterAvailable(bool on) { printerAvailable_ = on; }

  // DocumentWindow: passed on to the window.
  void captionChanged(const QString& caption) override;
  void autofilterEnabled(bool enabled) override;
  void layoutApplied() override;
  void viewReset() override;
  void viewRescaled() override;
  void redraw() override;
  void recentFileUsed(const QString& path) override;

 private:
  void newDocument();
  void save();
  bool askFilterQuestion();
  void saveWithDialog();
  void refuseInCallerMode(const char* text);
  QString saveFilter() const;

  Genogram& g_;
  Prompts& prompts_;
  SettingsStore& settings_;
  StartupHost defaultHost_;
  StartupHost* host_;
  DocumentWindow* window_ = nullptr;
  RecentFiles recent_;
  TemporaryFiles temp_;
  QString tempFolder_;
  double correctionFactor_ = 2.0;
  bool printerAvailable_ = false;
  bool opened_ = false;
  std::unique_ptr<RecoveryKeeper> recovery_;
};
