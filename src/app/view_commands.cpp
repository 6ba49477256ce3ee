#include "app/view_commands.h"

#include <QAction>
#include <QPointer>

#include "app/canvas_editing.h"
#include "app/main_window.h"
#include "commands/layout_commands.h"
#include "dialogs/data_visibility_dialog.h"
#include "dialogs/filter_dialog.h"
#include "dialogs/layout_dialog.h"
#include "dialogs/person_dialog.h"

namespace {

void MOEinstellungen_Click(frmMain& w) {
  frmEinstellungen::open(w.genogram(), w.prompts(), &w);
  // Toolbar buttons from the settings, focus cleared, drawing redrawn.
  w.layoutApplied();
  if (auto* editing = w.findChild<CanvasEditing*>()) editing->editing().FokusLoeschen();
  w.redraw();
}

}  // namespace

void connectViewCommands(frmMain& w) {
  frmMain* win = &w;
  w.setCommand(QStringLiteral("MOFilter"), [win] {
    MOFilter_Click(win->genogram(), win->prompts(), [win](const QString& label) {
      return FilterFrm::ask(win->genogram(), label, win);
    });
    // A checkable item flips its mark when chosen; the mark shows the filter.
    win->action(QStringLiteral("MOFilter"))->setChecked(win->genogram().filterActive);
  });
  w.setCommand(QStringLiteral("MADatenEinAus"), [win] {
    frmDatenEinAus d(win->genogram(), win);
    d.exec();
  });
  w.setCommand(QStringLiteral("MOEinstellungen"), [win] { MOEinstellungen_Click(*win); });
  w.setCommand(QStringLiteral("Layout"), [win] { MOEinstellungen_Click(*win); });
  // The hook outlives no window: a closed window's hook does nothing.
  featureLayoutDialogHook = [window = QPointer<frmMain>(win)](QWidget* parent) {
    if (window) frmEinstellungen::open(window->genogram(), window->prompts(), parent, kTabFeatures);
  };
}
