#pragma once
// Wires the editing operations and the canvas gestures into the main window:
// the canvas's mouse events drive the gestures, the focus markers are painted
// over the scene, the edit commands of the "&Bearbeiten" menu and the context
// menu act on the focus, Escape and Delete reach the canvas, and the items
// and buttons that follow the focus are enabled from its state.
#include <QObject>
#include <memory>

#include "dialogs/editing_host.h"
#include "document/editing.h"
#include "interaction/gestures.h"

class frmMain;

class CanvasEditing : public QObject {
  Q_OBJECT
 public:
  explicit CanvasEditing(frmMain& window);
  ~CanvasEditing() override;

  Editing& editing() { return editing_; }
  CanvasGestures& gestures() { return gestures_; }
  DialogEditingHost& host() { return host_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void apply();
  void contextMenu(ContextMenuKind kind);

  frmMain& w_;
  DialogEditingHost host_;
  Editing editing_;
  CanvasGestures gestures_;
};
