#pragma once
// The editor's main window as a test starts it: settings in memory, scripted
// prompts, no start screen, fresh program and configuration folders, shown
// and exposed. For the test folders that link the widgets.
#include <QFile>
#include <QTest>
#include <memory>

#include "app/canvas.h"
#include "app/canvas_editing.h"
#include "app/main_window.h"
#include "fixtures.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"

struct StartedWindow {
  QString program = tempFolder();
  QString config = tempFolder();
  MemorySettingsStore settings;
  ScriptedPrompts prompts;
  std::unique_ptr<frmMain> w;
  Canvas* c = nullptr;
  CanvasEditing* ed = nullptr;

  explicit StartedWindow(bool printer = false, const QString& language = QStringLiteral("Deutsch"),
                         const QStringList& arguments = {}) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    settings.values.insert(QStringLiteral("Sprache/Sprache"), language);
    frmMain::Options o;
    o.settings = &settings;
    o.prompts = &prompts;
    o.startScreen = false;
    o.sizeToScreen = false;
    o.printerInstalled = printer;
    o.programFolder = program;
    o.chooseLanguage = [](Language l) { return l; };
    o.askPassword = [](frmMain&) { return true; };
    w = std::make_unique<frmMain>(o);
    w->resize(1000, 800);
    if (!w->start(arguments)) qFatal("start failed");
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) qFatal("no window");
    c = w->canvas();
    ed = w->findChild<CanvasEditing*>();
  }
  Genogram& g() { return w->genogram(); }
  QAction* a(const char* name) const { return w->action(QString::fromUtf8(name)); }
  // Focuses the person in `slot` as a click on it does.
  void focusPerson(int slot) {
    Editing& e = ed->editing();
    e.FokusLoeschen();
    e.sel.FocusKind = QStringLiteral("Person");
    e.sel.FocusNumber = qint16(slot);
    e.showPersonMarker(g().store.persons.at(slot));
    e.enableForPerson(slot, g().store.persons.at(slot));
  }
};
