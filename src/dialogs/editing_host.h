#pragma once
// The editing operations' window side in the editor: the object dialogs
// shown modally over the main window, the posted Escape, the context menu
// and the title editor reached through hooks of the window.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "document/editing.h"

class DialogEditingHost : public EditingHost {
 public:
  explicit DialogEditingHost(QWidget* parent) : parent_(parent) {}

  void showPersonDialog(Editing& e, bool deleteEnabled) override;
  void showPartnershipDialog(Editing& e, const PartnershipDialogTexts& t, bool deleteEnabled) override;
  void showParenthoodDialog(Editing& e, const ParenthoodDialogTexts& t, bool deleteEnabled) override;
  void showCommentDialog(Editing& e, bool deleteEnabled) override;
  void showLineDialog(Editing& e) override;
  void showContextMenu(Editing& e, ContextMenuKind kind) override;
  void postEscape(Editing& e) override;
  void repaintNow() override;
  void interactionChanged() override;
  bool titleEditOpen() override { return titleOpen ? titleOpen() : false; }
  void commitTitleEdit() override {
    if (commitTitle) commitTitle();
  }
  void startTitleEdit(int item) override {
    if (startTitle) startTitle(item);
  }

  // Set by the window.
  std::function<void(ContextMenuKind)> contextMenu;
  std::function<void()> changed;
  std::function<bool()> titleOpen;
  std::function<void()> commitTitle;
  std::function<void(int)> startTitle;

 private:
  QPointer<QWidget> parent_;
};
