#pragma once
// The main window frmMain: menu bar, toolbar and canvas around the one open
// document. Commands of other parts of the program hook into its menu items
// and toolbar buttons by name (setCommand); an item without a command stays
// disabled.
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "commands/document_commands.h"
#include "document/genogram.h"
#include "output/printer_choice.h"

class Canvas;
class DrawingCommands;
class QAction;
class QActionGroup;
class QMenu;
class QToolBar;
class Prompts;
class SettingsStore;

class frmMain : public QMainWindow, public DocumentWindow, public StartupHost {
  Q_OBJECT
 public:
  struct Options {
    // Not owned; when null the window makes the real ones (QSettings, dialogs).
    SettingsStore* settings = nullptr;
    Prompts* prompts = nullptr;
    bool startScreen = true;
    bool sizeToScreen = true;
    // Whether a printer is installed; unset asks the print system.
    std::optional<bool> printerInstalled;
    // Replace the language and password dialogs (tests answer them here).
    std::function<Language(Language)> chooseLanguage;
    std::function<bool(frmMain&)> askPassword;
    QString programFolder;  // empty: the real program folder
  };

  frmMain();
  explicit frmMain(Options options);
  ~frmMain() override;

  // Program start; false when the program must end (nothing is shown then).
  bool start(const QStringList& arguments);

  Genogram& genogram() { return g_; }
  DocumentCommands& commands() { return *commands_; }
  SettingsStore& settings() { return *settings_; }
  Prompts& prompts() { return *prompts_; }
  Canvas* canvas() const { return canvas_; }
  // The window-free menu and toolbar commands on the drawing.
  DrawingCommands& drawingCommands() const { return *drawing_; }
  // The printer the print commands use (page setup changes it).
  PrinterChoice& printer() { return *printer_; }
  // The sheets of the canvas take the printer's paper in its orientation.
  void applyPrinterPage();

  // Menu items by name ("MDNeu", "MBTitel", …, "mnuDateiListe1" … "6") and
  // toolbar buttons by key ("Neu", …, "Dicke").
  QAction* action(const QString& name) const { return actions_.value(name); }
  QAction* toolButton(const QString& key) const { return buttons_.value(key); }
  QMenu* menu(const QString& name) const { return menus_.value(name); }
  QToolBar* toolBar() const { return toolbar_; }
  // Gives a menu item or toolbar button its command and enables it (unless
  // its state says otherwise).
  void setCommand(const QString& name, std::function<void()> command);
  // An item added by a part of the program with its own menu entries.
  QAction* addMenuItem(QMenu* menu, const QString& name, const QList<QKeySequence>& shortcuts);
  // The name of an undo step from an item's caption ("Person &löschen" →
  // "Person löschen", "&Bearbeiten..." → "Bearbeiten").
  static QString stepName(QString caption);
  // The state-dependent enabling (printer, index person, focus) apart from
  // whether the command exists.
  void setItemAllowed(const QString& name, bool allowed);
  bool itemAllowed(const QString& name) const { return !disallowed_.contains(name); }
  bool hasCommand(const QString& name) const { return handlers_.contains(name); }

  // StringsEinlesen: menu captions and toolbar tooltips in the current
  // language, and the help file of that language.
  void StringsEinlesen();
  const QString& helpFile() const { return helpFile_; }
  // The manual's window while it is open.
  QWidget* helpWindow() const { return helpWindow_; }

  // DocumentWindow
  void captionChanged(const QString& caption) override;
  void autofilterEnabled(bool enabled) override;
  void layoutApplied() override;
  void viewReset() override;
  void viewRescaled() override;
  void redraw() override;
  void recentFileUsed(const QString& path) override;

  // StartupHost
  Language chooseLanguage(Language proposed) override;
  void applyInterfaceTexts() override { StringsEinlesen(); }
  void showStartScreen() override;
  bool askPassword() override;
  void sizeWindow() override;
  bool detectPrinter() override;
  void recentFilesChanged() override { rebuildRecentFiles(); }
  void showWindow() override;
  bool preferActualSize() override;
  void runTransfer(const QString& path) override;  // exchange_wiring.cpp

 public slots:
  void MDBeenden_Click() { close(); }
  void MOPasswort_Click();
  void MOSprache_Click();
  void MHInfo_Click();
  void MHHandbuch_Click();
  void checkPictureMode(int mode);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void buildMenus();
  void buildToolbar();
  QAction* addItem(QMenu* menu, const QString& name, const QKeySequence& shortcut = {});
  QMenu* addMenu(QMenu* parent, const QString& name);
  void updateEnabled(const QString& name);
  void runCommand(const QString& name);
  void rebuildRecentFiles();
  void connectOwnCommands();

  Options options_;
  std::unique_ptr<SettingsStore> ownSettings_;
  std::unique_ptr<Prompts> ownPrompts_;
  SettingsStore* settings_ = nullptr;
  Prompts* prompts_ = nullptr;
  Genogram g_;
  std::unique_ptr<DocumentCommands> commands_;
  Canvas* canvas_ = nullptr;
  DrawingCommands* drawing_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QHash<QString, QAction*> actions_;
  QHash<QString, QAction*> buttons_;
  QHash<QString, QMenu*> menus_;
  QHash<QString, std::function<void()>> handlers_;
  QSet<QString> disallowed_;
  QAction* recentSeparator_ = nullptr;
  bool closing_ = false;
  bool printerInstalled_ = false;
  std::unique_ptr<PrinterChoice> printer_;
  QString helpFile_;
  QPointer<QWidget> helpWindow_;
};
