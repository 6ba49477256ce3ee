/*
 * Implements the window side of editing. Each show method builds the matching dialog on the stack
 * over the stored parent window and runs it modally, so the call returns only after the dialog
 * closes. The context menu and the change notice go through hooks that the window sets, and an
 * unset hook makes the call do nothing.
 */
#include "dialogs/editing_host.h"

#include <QTimer>

#include "dialogs/partnership_dialog.h"
#include "dialogs/person_dialog.h"
#include "dialogs/small_dialogs.h"

void DialogEditingHost::showPersonDialog(Editing& e, bool deleteEnabled) {
  frmPerson d(e, deleteEnabled, parent_);
  d.exec();
}

void DialogEditingHost::showPartnershipDialog(Editing& e, const PartnershipDialogTexts& t,
                                              bool deleteEnabled) {
  frmBeziehungNeu d(e, t, deleteEnabled, parent_);
  d.exec();
}

void DialogEditingHost::showParenthoodDialog(Editing& e, const ParenthoodDialogTexts& t,
                                             bool deleteEnabled) {
  frmElternschaft d(e, t, deleteEnabled, parent_);
  d.exec();
}

void DialogEditingHost::showCommentDialog(Editing& e, bool deleteEnabled) {
  frmText d(e, deleteEnabled, parent_);
  d.exec();
}

void DialogEditingHost::showLineDialog(Editing& e) {
  frmLinie d(e, parent_);
  d.exec();
}

void DialogEditingHost::showContextMenu(Editing& e, ContextMenuKind kind) {
  if (contextMenu) contextMenu(kind);
}

void DialogEditingHost::postEscape(Editing& e) {
  Editing* target = &e;
  // A zero-delay timer runs escapeKey once control is back in the event loop, after the handler
  // that posted it has returned.
  QTimer::singleShot(0, parent_, [target] { target->escapeKey(); });
}

void DialogEditingHost::repaintNow() {
  if (parent_) parent_->repaint();
}

void DialogEditingHost::interactionChanged() {
  if (changed) changed();
}
