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
          // Named as a move unless what the gesture opens (a dialog, a
          // command) names the step itself.
          Genogram& g = w_.genogram();
          g.history.open(g, QCoreApplication::translate("Undo", "Verschieben"), true);
          gesture_ = true;
        }
        break;
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString name = keyStepName(k);
        if (!name.isNull() && !keyStep_) {
          // The key is handled here and now, inside the step: its question is a
          // modal box with an event loop of its own, so a step closed later (by a
          // timer, say) would close before the answer and miss the deletion.
          Genogram& g = w_.genogram();
          g.history.open(g, name, true);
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

  // The step a canvas key takes, named after the item that does the same
  // (or "Verschieben" for the arrow keys); null for other keys.
  QString keyStepName(const QKeyEvent* k) const {
    auto item = [this](const char* name) {
      const QAction* a = w_.action(QString::fromUtf8(name));
      return a ? frmMain::stepName(a->text()) : QString(QLatin1String(""));
    };
    const bool shift = k->modifiers() & Qt::ShiftModifier;
    switch (k->key()) {
      case Qt::Key_Delete: return item("MBPersonLöschen");
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down: return QCoreApplication::translate("Undo", "Verschieben");
      case Qt::Key_Greater: return item("MBSymboleVergrößern");
      case Qt::Key_Less: return item("MBSymboleVerkleinern");
      case Qt::Key_S: return item(shift ? "MBSchriftVergrößern" : "MBSchriftVerkleinern");
      default: return {};
    }
  }

  void released() {
    if (!gesture_) return;
    gesture_ = false;
    w_.genogram().history.close(w_.genogram());
  }

  // The context is spelled out: inside this QObject a plain tr() would be
  // QObject's own, under a context no translation names.
  void refresh() {
    const UndoHistory& h = w_.genogram().history;
    if (QAction* a = w_.action(QStringLiteral("MBRückgängig"))) {
      const QString name = h.undoName();
      a->setText(name.isEmpty() ? QCoreApplication::translate("Undo", "&Rückgängig")
                                : QCoreApplication::translate("Undo", "&Rückgängig: %1").arg(name));
      w_.setItemAllowed(QStringLiteral("MBRückgängig"), h.canUndo());
    }
    if (QAction* a = w_.action(QStringLiteral("MBWiederholen"))) {
      const QString name = h.redoName();
      a->setText(name.isEmpty() ? QCoreApplication::translate("Undo", "&Wiederholen")
                                : QCoreApplication::translate("Undo", "&Wiederholen: %1").arg(name));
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
