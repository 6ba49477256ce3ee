#pragma once
// Undo and redo of every change to the document. The record store keeps what
// each slot held before it was first written (record_store.h); the document's
// other fields are compared with their state at the last cut. A step is cut
// when the outermost UndoStep closes, so one user action is one step however
// many records it touched, and no command needs undo code of its own.
// Changes made outside any step become a step of their own before the next
// one opens or an undo runs.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "document/layout_settings.h"
#include "document/records.h"

class Genogram;

// The document's values apart from the records, as a step compares them.
struct DocumentFields {
  TitleBlock Title, Subtitle, DateItem, Author;
  qint16 CentralPerson = 0;
  Variant ZoomSetting, SymbolScale;
  Variant NextPersonId, NextPartnershipId, NextParenthoodId, NextCommentId;
  bool operator==(const DocumentFields&) const = default;

  static DocumentFields of(const Genogram& g);
  void applyTo(Genogram& g) const;
};

class UndoHistory {
 public:
  struct Step;

  // Steps nest; only the outermost one cuts. A name given by the command
  // wins over the window's fallback (the menu item's caption).
  void open(Genogram& g, const QString& name, bool fallback = false);
  void close(Genogram& g);
  int depth() const { return depth_; }

  bool canUndo() const { return index_ > 0; }
  bool canRedo() const { return index_ < int(steps_.size()); }
  // The name of the step undo / redo would take back; may be empty.
  QString undoName() const;
  QString redoName() const;
  // False when there is nothing to undo / redo. Changes not yet in a step
  // become one first, so undo takes back exactly the latest change.
  bool undo(Genogram& g);
  bool redo(Genogram& g);

  // A new or freshly read document: no steps, the present state is saved.
  void clear(Genogram& g);
  // The present state is what the file holds: Modified follows it.
  void markSaved(Genogram& g);
  // The file no longer holds any state the steps can reach (its encryption
  // was changed): the document stays modified until the next save.
  void markFileDiffers(Genogram& g);
  // Whether the saved state is the present one as far as the steps know.
  bool atSavedState() const { return index_ == saved_; }

  // Grows whenever the document's state moves through the history (a step
  // taken, undone, redone, a clear): the recovery copies count it.
  quint64 generation() const { return generation_; }
  // Called after every change of the history (steps, saved point).
  int addListener(std::function<void()> f);
  void removeListener(int id);

  // Memory the steps hold, for the benchmarks.
  std::size_t bytesHeld() const;
  int stepCount() const { return int(steps_.size()); }

 private:
  bool cutPending(Genogram& g, const QString& name);
  void replay(Genogram& g, const Step& s, bool redo);
  void notify();

  std::vector<std::shared_ptr<const Step>> steps_;
  int index_ = 0;  // steps_[0..index_) are done
  int saved_ = 0;  // index_ of the saved state; -1 when it is out of reach
  int depth_ = 0;
  QString name_;
  bool nameIsFallback_ = true;
  quint64 generation_ = 0;
  DocumentFields baseFields_;
  std::shared_ptr<const LayoutSettings> baseLayout_;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextListener_ = 1;
};

// One user action: `UndoStep step(g, tr("Person verschieben"));`. Nested
// steps join the outermost one.
class UndoStep {
 public:
  explicit UndoStep(Genogram& g, const QString& name = {});
  // The window's step around a command, named by the command's caption
  // unless the command names it itself.
  static UndoStep fallback(Genogram& g, const QString& name) { return UndoStep(g, name, true); }
  UndoStep(UndoStep&& o) noexcept : g_(o.g_) { o.g_ = nullptr; }
  UndoStep(const UndoStep&) = delete;
  UndoStep& operator=(const UndoStep&) = delete;
  ~UndoStep();

 private:
  UndoStep(Genogram& g, const QString& name, bool fallback);
  Genogram* g_;
};
