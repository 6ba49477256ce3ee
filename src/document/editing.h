#pragma once
// Every change of the document's records passes through these operations:
// opening the dialogs of partnerships, parenthoods and comments, committing
// the dialogs' results, keeping the copies in partnership and parenthood
// records in step with their persons, deleting with dependants and deriving
// the twin marks. The focus (kind and slot) tells a commit whether a record
// is new. Dialogs and the window are reached through EditingHost, so every
// rule runs without a window.
#include <QString>
#include <optional>

#include "document/genogram.h"
#include "document/selection_state.h"

class Editing;

// Labels the partnership dialog shows for its two persons and the captions
// of its two arrow-head boxes (first = Person1 of the record).
struct PartnershipDialogTexts {
  QString person1, person2;
  QString arrowTo1, arrowTo2;
};

struct ParenthoodDialogTexts {
  QString parent1, parent2, child;
};

// The window side of the editing operations. Each dialog works on the
// matching Current… record and ends in a commit, a deletion or a cancel
// operation of Editing before it returns. Every method may do nothing.
class EditingHost {
 public:
  virtual ~EditingHost() = default;
  virtual void showPersonDialog(Editing& e, bool deleteEnabled) {}
  virtual void showPartnershipDialog(Editing& e, const PartnershipDialogTexts& t,
                                     bool deleteEnabled) {}
  virtual void showParenthoodDialog(Editing& e, const ParenthoodDialogTexts& t,
                                    bool deleteEnabled) {}
  virtual void showCommentDialog(Editing& e, bool deleteEnabled) {}
  virtual void showLineDialog(Editing& e) {}
  // The "&Bearbeiten" menu at the pointer.
  virtual void showContextMenu(Editing& e, ContextMenuKind kind) {}
  // One Escape key stroke handled after the current event (escapeKey()).
  virtual void postEscape(Editing& e) {}
  // The window is repainted before a question is asked.
  virtual void repaintNow() {}
  // Markers, command states or cursor changed.
  virtual void interactionChanged() {}
  // In-place title edit: open?, commit, start on item 1..4.
  virtual bool titleEditOpen() { return false; }
  virtual void commitTitleEdit() {}
  virtual void startTitleEdit(int item) {}
};

class Editing {
 public:
  explicit Editing(Genogram& g, EditingHost* host = nullptr);

  Genogram& g;
  SelectionState sel;
  OverlayMarkers markers;
  CommandStates commands;
  CanvasCursor cursor = CanvasCursor::Default;

  EditingHost& host() const { return *host_; }
  void setHost(EditingHost* h) { host_ = h ? h : &noHost_; }

  // --- openers
  // Person dialog for person `number` (0: a new one at PressPoint). With a
  // symbol the new person is stored at once, without dialog.
  void PersonDialogOeffnen(int number, const PersonRecord& person,
                          std::optional<quint8> symbol = std::nullopt);
  // directKind: 0 unmarried, 1 married, commits without dialog.
  void BeziehungBearbeiten(int slot, const PersonRecord& a, const PersonRecord& b,
                           const PartnershipRecord& record,
                           std::optional<int> directKind = std::nullopt);
  void ElternschaftBearbeiten(int slot, const PersonRecord& child,
                              const PartnershipRecord& partnership,
                              const ParenthoodRecord& record, bool direct = false);
  // A new comment (slot 0) is placed at PressPoint.
  void TextBearbeiten(int slot, const CommentRecord& record);
  // The line dialog for line `slot` (focused).
  void LinieBearbeiten(int slot);

  // --- commits and cancels of the dialogs
  void BOK_Click();
  void BBOK_Click();
  void BEOK_Click();
  void BTOK_Click();
  void BLOK_Click();
  void BAbbrechen_Click() {}
  void BTAbbrechen_Click() { FokusLoeschen(); }

  // --- deletions of the focused object
  void BLoeschen_Click();
  void BBLoeschen_Click();
  void BELoeschen_Click();
  void BTLoeschen_Click();
  void BLLoeschen_Click();
  void AbhaengigeKinderLoeschen(const PartnershipRecord& p);
  // The delete command: asks, then deletes the focus or the selection.
  void MBPersonLoeschen_Click();
  // Deletes every object inside the selection rectangle.
  void deleteInsideSelection();

  // --- copies in step and twin marks
  void BeziehungenNachfuehren(const PersonRecord& person);
  void ElternschaftenNachfuehren(const PersonRecord& person);
  void checkZwillingsschaften();

  // --- focus
  void FokusLoeschen();
  void MenueEnDis();
  // Escape on the canvas: discards a line being drawn and clears the focus.
  void escapeKey();
  // "&Bearbeiten...", "Person &einfügen...", "Kommentar &einfügen...".
  void MBPersonBearbeiten_Click();
  void MBPersonEinfuegen_Click();
  void MBTextEinfuegen_Click();

  // Markers of a focus (geometry from the records).
  void showPersonMarker(const PersonRecord& p);
  void showCommentMarker(const CommentRecord& c);
  void showLineMarker(const QPointF& at, qint32 color);
  void showAnchorMarker(double nx, double ny);
  void showPartnershipBelowMarker(const PartnershipRecord& p);
  void showPartnershipLineMarker(const PartnershipRecord& p);
  void showParenthoodMarker(double cx, double cy, double sc, double bx, double by, double px1,
                            double px2, bool withAnchor);
  // Menu items and toolbar buttons for the focus kinds.
  void enableForPerson(int slot, const PersonRecord& p);
  void enableForComment();
  void enableForConnection();
  void setCursor(CanvasCursor c);
  void changed() { host_->interactionChanged(); }

  // Label of a person in the partnership and parenthood dialogs.
  static QString personLabel(const PersonRecord& p);
  // "Pfeil zu " + name, cut to 27 characters and "..." beyond 30.
  static QString arrowCaption(const PersonRecord& p);

  // Slot of the person with this Id (first match), 0 when none.
  int personSlotById(qint32 id) const;
  int partnershipSlotById(qint32 id) const;

 private:
  void redraw() { g.window().redraw(); }
  void lowerChildCount(PartnershipRecord& p);
  EditingHost noHost_;
  EditingHost* host_;
};

// ChildCounts "ppp#hhh" as numbers; malformed text reads as zeros.
void parseChildCounts(const Variant& counts, int* parenthoods, int* hinted);
// True when partnership lines are drawn below the symbols.
inline bool linesBelow(const LayoutSettings& l) { return l.PartnerLineBelow != 0; }
