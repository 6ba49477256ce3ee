#include "app/undo_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <optional>

#include "app/canvas.h"
#include "app/canvas_editing.h"
#include "app/main_window.h"
#include "document/undo_history.h"

namespace {

QString tr(const char* text) { return QCoreApplication::translate("Undo", text); }

// Keeps the gesture's step open from press to release.
class UndoHooks : public QObject {
 public:
  UndoHooks(frmMain& w) : QObject(&w), w_(w) {}

  bool eventFilter(QObject* o, QEvent* e) override {
    // Only the events below reach the window; others (hide, leave, …) also
    // come while the window is being destroyed.
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        // A release lost to a dialog opened during the gesture ends it here.
        if (e->type() == QEvent::MouseButtonPress) released();
        if (!gesture_) {
          Genogram& g = w_.genogram();
          g.history.open(g, QString());
          gesture_ = true;
        }
        break;
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Delete && !keyStep_) {
          // The key is handled here and now, inside the step: its question is a
          // modal box with an event loop of its own, so a step closed later (by a
          // timer, say) would close before the answer and miss the deletion.
          const QAction* del = w_.action(QStringLiteral("MBPersonLöschen"));
          Genogram& g = w_.genogram();
          g.history.open(g, del ? frmMain::stepName(del->text()) : QString(), true);
          keyStep_ = true;
          QCoreApplication::sendEvent(o, e);  // passes this filter, reaches the canvas's own
          keyStep_ = false;
          Genogram& after = w_.genogram();
          after.history.close(after);
          refresh();
          return true;
        }
        break;
      }
      default:
        break;
    }
    return QObject::eventFilter(o, e);
  }

  void released() {
    if (!gesture_) return;
    gesture_ = false;
    w_.genogram().history.close(w_.genogram());
  }

  void refresh() {
    const UndoHistory& h = w_.genogram().history;
    if (QAction* a = w_.action(QStringLiteral("MBRückgängig"))) {
      const QString name = h.undoName();
      a->setText(name.isEmpty() ? tr("&Rückgängig") : tr("&Rückgängig: %1").arg(name));
      w_.setItemAllowed(QStringLiteral("MBRückgängig"), h.canUndo());
    }
    if (QAction* a = w_.action(QStringLiteral("MBWiederholen"))) {
      const QString name = h.redoName();
      a->setText(name.isEmpty() ? tr("&Wiederholen") : tr("&Wiederholen: %1").arg(name));
      w_.setItemAllowed(QStringLiteral("MBWiederholen"), h.canRedo());
    }
  }

  void step(bool redo) {
    Genogram& g = w_.genogram();
    released();
    if (auto* editing = w_.findChild<CanvasEditing*>()) editing->editing().FokusLoeschen();
    if (redo)
      g.history.redo(g);
    else
      g.history.undo(g);
    refresh();
  }

 private:
  frmMain& w_;
  // Steps opened and not yet closed. Plain flags, not UndoStep objects: the
  // hooks outlive the window's document, which goes first.
  bool gesture_ = false;
  bool keyStep_ = false;
};

}  // namespace

void installUndoCommands(frmMain& w) {
  auto* hooks = new UndoHooks(w);
  QMenu* menu = w.menu(QStringLiteral("MBearbeiten"));
  QAction* first = menu && !menu->actions().isEmpty() ? menu->actions().first() : nullptr;
  QAction* undo = w.addMenuItem(menu, QStringLiteral("MBRückgängig"),
                                {QKeySequence(Qt::ALT | Qt::Key_Backspace),
                                 QKeySequence(Qt::CTRL | Qt::Key_Backspace)});
  QAction* redo = w.addMenuItem(menu, QStringLiteral("MBWiederholen"),
                                {QKeySequence(Qt::CTRL | Qt::Key_Y),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  if (menu && first) {
    menu->removeAction(undo);
    menu->removeAction(redo);
    menu->insertAction(first, undo);
    menu->insertAction(first, redo);
    menu->insertSeparator(first);
  }
  w.setCommand(QStringLiteral("MBRückgängig"), [hooks] { hooks->step(false); });
  w.setCommand(QStringLiteral("MBWiederholen"), [hooks] { hooks->step(true); });

  Canvas* c = w.canvas();
  c->installEventFilter(hooks);
  // Connected after the gestures, so the step closes once the release is handled.
  QObject::connect(c, &Canvas::mouseUp, hooks, [hooks] { hooks->released(); });
  if (menu) QObject::connect(menu, &QMenu::aboutToShow, hooks, [hooks] { hooks->refresh(); });
  // The hooks live as long as the window's document.
  w.genogram().history.addListener([hooks] { hooks->refresh(); });
  hooks->refresh();
}
