#pragma once
// Builders and a scripted window for the editing operations and gestures.
#include <QStringList>
#include <functional>

#include "document/editing.h"
#include "document/helpers.h"

// Answers every dialog with a scripted action (or a cancel) and records the
// calls as "person|delete", "partnership|<p1>|<p2>|<arrow1>|<arrow2>|delete" …
class ScriptedEditingHost : public EditingHost {
 public:
  QStringList calls;
  std::function<void(Editing&)> onPerson, onPartnership, onParenthood, onComment, onLine;
  PartnershipDialogTexts lastPartnership;
  ParenthoodDialogTexts lastParenthood;
  int escapesPosted = 0;
  int repaints = 0;
  QList<ContextMenuKind> menus;

  void showPersonDialog(Editing& e, bool del) override {
    calls << QStringLiteral("person|%1").arg(del);
    run(onPerson, e, [&] { e.BAbbrechen_Click(); });
  }
  void showPartnershipDialog(Editing& e, const PartnershipDialogTexts& t, bool del) override {
    lastPartnership = t;
    calls << QStringLiteral("partnership|%1").arg(del);
    run(onPartnership, e, [&] { e.FokusLoeschen(); });
  }
  void showParenthoodDialog(Editing& e, const ParenthoodDialogTexts& t, bool del) override {
    lastParenthood = t;
    calls << QStringLiteral("parenthood|%1").arg(del);
    run(onParenthood, e, [&] { e.FokusLoeschen(); });
  }
  void showCommentDialog(Editing& e, bool del) override {
    calls << QStringLiteral("comment|%1").arg(del);
    run(onComment, e, [&] { e.BTAbbrechen_Click(); });
  }
  void showLineDialog(Editing& e) override {
    calls << QStringLiteral("line");
    run(onLine, e, [] {});
  }
  void showContextMenu(Editing&, ContextMenuKind kind) override { menus << kind; }
  void postEscape(Editing&) override { ++escapesPosted; }
  void repaintNow() override { ++repaints; }

 private:
  template <class Cancel>
  void run(std::function<void(Editing&)>& f, Editing& e, Cancel cancel) {
    if (f) {
      auto action = f;  // one answer per dialog
      f = nullptr;
      action(e);
    } else {
      cancel();
    }
  }
};

// A person stored at once at (x, y) with the given symbol; returns its record.
inline PersonRecord addPerson(Editing& e, double x, double y, quint8 symbol = 1,
                              const QString& surname = {}, const QString& firstName = {}) {
  e.sel.PressPoint = QPointF(x, y);
  e.PersonDialogOeffnen(0, PersonRecord{}, symbol);
  PersonRecord& p = e.g.store.persons.edit(e.g.PersonCount());
  p.Surname = surname;
  p.FirstName = firstName;
  return p;
}

// A married couple without dialog; returns the partnership as stored.
inline PartnershipRecord marry(Editing& e, const PersonRecord& a, const PersonRecord& b,
                               const QString& kind = QStringLiteral("E")) {
  e.BeziehungBearbeiten(0, a, b, PartnershipRecord{}, 1);
  PartnershipRecord& p = e.g.store.partnerships.edit(e.g.PartnershipCount());
  p.Kind = Variant::string(kind);
  return p;
}

// The child line from a partnership to a child, without dialog.
inline ParenthoodRecord addChild(Editing& e, const PersonRecord& child, qint32 partnershipId) {
  const int ps = e.partnershipSlotById(partnershipId);
  e.ElternschaftBearbeiten(0, child, e.g.store.partnerships.at(ps), ParenthoodRecord{}, true);
  return e.g.store.parenthoods.at(e.g.ParenthoodCount());
}

inline const PartnershipRecord& partnershipById(const Genogram& g, qint32 id) {
  for (const PartnershipRecord& p : g.store.partnerships)
    if (p.Id.toLong() == id) return p;
  static PartnershipRecord none;
  return none;
}
