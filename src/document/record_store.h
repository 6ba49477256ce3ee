#pragma once
// The records of the open document. Each kind is a table of slots 1..count;
// Ids are handed out by the store and never reused while the program runs.
#include <QByteArray>
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "document/records.h"

constexpr int kMaxRecords = 32000;

// What one step did to one table: the counts before and after, and for every
// slot that changed the fields it held before and after (see field_patch.h).
struct SlotChange {
  int slot = 0;
  bool hadBefore = false;  // the slot existed before the step
  bool hasAfter = false;   // … and after it
  quint64 mask = 0;
  QByteArray before, after;
};

struct TableDelta {
  int oldCount = 0;
  int newCount = 0;
  std::vector<SlotChange> changes;
  bool empty() const { return oldCount == newCount && changes.empty(); }
  std::size_t bytesHeld() const {
    std::size_t n = changes.capacity() * sizeof(SlotChange);
    for (const SlotChange& c : changes) n += std::size_t(c.before.capacity() + c.after.capacity());
    return n;
  }
};

// Every write into a slot first keeps what the slot held at the last cut
// (once per slot); cut() turns that into a TableDelta and starts afresh. So
// the journal follows every change, however it is made: commits, deletions,
// writes through at() and mutable iteration, whole-table assignment.
template <class R>
class RecordTable {
 public:
  RecordTable() = default;
  RecordTable(const RecordTable& o) : records_(o.records_) { restartJournal(); }
  RecordTable(RecordTable&& o) noexcept : records_(std::move(o.records_)) {
    restartJournal();
    o.records_.clear();
    o.restartJournal();
    o.changedAll();
  }
  RecordTable& operator=(const RecordTable& o) {
    if (this != &o) {
      touchAll();
      records_ = o.records_;
      changedAll();
    }
    return *this;
  }
  RecordTable& operator=(RecordTable&& o) noexcept {
    if (this != &o) {
      touchAll();
      records_ = std::move(o.records_);
      o.records_.clear();
      o.restartJournal();
      o.changedAll();
      changedAll();
    }
    return *this;
  }

  int count() const { return int(records_.size()); }
  bool full() const { return count() >= kMaxRecords; }

  // Slot numbers are 1-based. Reading needs no care; a write goes through
  // edit() (or commit/remove), which the undo journal follows.
  const R& at(int slot) const { return records_[std::size_t(slot - 1)]; }
  R& edit(int slot) {
    touch(slot);
    changed(slot);
    return records_[std::size_t(slot - 1)];
  }

  // Writes the record into slot 1..count, or appends it at slot count + 1.
  // Returns false when the slot is out of range or the table is full.
  bool commit(int slot, const R& rec) {
    if (slot >= 1 && slot <= count()) {
      touch(slot);
      changed(slot);
      records_[std::size_t(slot - 1)] = rec;
      return true;
    }
    if (slot == count() + 1 && !full()) {
      records_.push_back(rec);
      changed(slot);
      return true;
    }
    return false;
  }

  bool commit(int slot, R&& rec) {
    if (slot == count() + 1 && !full()) {
      records_.push_back(std::move(rec));
      changed(slot);
      return true;
    }
    return commit(slot, static_cast<const R&>(rec));
  }

  // The last record moves into the hole; Ids stay as they are.
  void remove(int slot) {
    if (slot < 1 || slot > count()) return;
    touch(slot);
    touch(count());
    changed(slot);
    changed(count());
    if (slot != count()) records_[std::size_t(slot - 1)] = std::move(records_.back());
    records_.pop_back();
  }

  void clear() {
    touchAll();
    records_.clear();
    changedAll();
  }
  void reserve(int n) { records_.reserve(std::size_t(n)); }

  auto begin() const { return records_.cbegin(); }
  auto end() const { return records_.cend(); }

  // Every record for writing: `for (PersonRecord& p : table.editAll())`.
  class EditIterator {
   public:
    EditIterator(RecordTable* t, int slot) : t_(t), slot_(slot) {}
    R& operator*() const { return t_->edit(slot_); }
    EditIterator& operator++() {
      ++slot_;
      return *this;
    }
    bool operator!=(const EditIterator& o) const { return slot_ != o.slot_; }

   private:
    RecordTable* t_;
    int slot_;
  };
  struct EditRange {
    RecordTable* t;
    EditIterator begin() const { return {t, 1}; }
    EditIterator end() const { return {t, t->count() + 1}; }
  };
  EditRange editAll() { return {this}; }

  // --- journal
  // The changes since the last cut; the table's state becomes the new base.
  TableDelta cut();
  // Puts the table into the state before (undo) or after (redo) the delta.
  // Records that return to a slot come back unmarked by the filter.
  void replay(const TableDelta& d, bool redo);
  // Forgets what was kept: the present state is the base.
  void restartJournal() {
    base_ = count();
    touched_.assign(std::size_t(base_), 0);
    kept_.clear();
  }

  // --- change notes for the spatial index: every slot written since the last
  // takeChanges() (with repeats, in no order), or `all` after a whole-table
  // write. Kept apart from the journal, which forgets at every cut.
  struct Changes {
    bool all = false;
    std::vector<int> list;
  };
  Changes takeChanges() const {
    Changes c{changedAll_, std::move(changed_)};
    changed_.clear();
    changedAll_ = false;
    return c;
  }

 private:
  void changed(int slot) {
    if (changedAll_) return;
    // Past a quarter of the table a rebuild is cheaper than the list.
    if (changed_.size() > 256 && changed_.size() > records_.size() / 4) return changedAll();
    changed_.push_back(slot);
  }
  void changedAll() {
    changedAll_ = true;
    changed_.clear();
    changed_.shrink_to_fit();
  }

  void touch(int slot) {
    if (slot < 1 || slot > base_ || touched_[std::size_t(slot - 1)]) return;
    touched_[std::size_t(slot - 1)] = 1;
    kept_.emplace_back(slot, records_[std::size_t(slot - 1)]);
  }
  void touchAll() {
    const int n = std::min(base_, count());
    for (int s = 1; s <= n; ++s) touch(s);
  }

  std::vector<R> records_;
  int base_ = 0;               // count at the last cut
  std::vector<char> touched_;  // per slot 1..base_: kept already
  std::vector<std::pair<int, R>> kept_;
  mutable std::vector<int> changed_;
  mutable bool changedAll_ = true;
};

struct RecordStore {
  RecordTable<PersonRecord> persons;
  RecordTable<PartnershipRecord> partnerships;
  RecordTable<ParenthoodRecord> parenthoods;
  RecordTable<CommentRecord> comments;
  RecordTable<LineRecord> lines;

  Variant NextPersonId = Variant::longValue(1);
  Variant NextPartnershipId = Variant::integer(1);
  Variant NextParenthoodId = Variant::integer(1);
  Variant NextCommentId = Variant::integer(1);

  // Cuts every table (see RecordTable::cut) / restarts every journal.
  void restartJournal() {
    persons.restartJournal();
    partnerships.restartJournal();
    parenthoods.restartJournal();
    comments.restartJournal();
    lines.restartJournal();
  }

  // Empties every table and restarts every Id at 1.
  void reset() {
    persons.clear();
    partnerships.clear();
    parenthoods.clear();
    comments.clear();
    lines.clear();
    NextPersonId = Variant::longValue(1);
    NextPartnershipId = Variant::integer(1);
    NextParenthoodId = Variant::integer(1);
    NextCommentId = Variant::integer(1);
  }
};

#include "document/field_patch.h"

template <class R>
TableDelta RecordTable<R>::cut() {
  TableDelta d;
  d.oldCount = base_;
  d.newCount = count();
  std::sort(kept_.begin(), kept_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [slot, before] : kept_) {
    touched_[std::size_t(slot - 1)] = 0;
    if (slot <= count()) {
      const R& now = records_[std::size_t(slot - 1)];
      const quint64 mask = patch::differingFields(before, now);
      if (!mask) continue;
      d.changes.push_back({slot, true, true, mask, patch::pack(before, mask), patch::pack(now, mask)});
    } else {
      const quint64 mask = patch::allFields<R>();
      d.changes.push_back({slot, true, false, mask, patch::pack(before, mask), {}});
    }
  }
  for (int s = base_ + 1; s <= count(); ++s) {
    const quint64 mask = patch::allFields<R>();
    d.changes.push_back({s, false, true, mask, {}, patch::pack(records_[std::size_t(s - 1)], mask)});
  }
  kept_.clear();
  // A mass write leaves no copies behind between steps.
  if (kept_.capacity() > 256) kept_.shrink_to_fit();
  base_ = count();
  touched_.resize(std::size_t(base_), 0);
  d.changes.shrink_to_fit();
  return d;
}

template <class R>
void RecordTable<R>::replay(const TableDelta& d, bool redo) {
  // The filter's marks go with the records: a record that only changes slot
  // keeps its mark, one that comes back starts shown, as new records do.
  constexpr bool marked = requires(R r) { r.Dimmed; };
  std::unordered_map<qint64, Variant> marks;
  auto key = [](const R& r) -> qint64 {
    if constexpr (requires { r.Id.toLong(); })
      return r.Id.toLong();
    else if constexpr (requires { qint64(r.Id); })
      return qint64(r.Id);
    else
      return 0;
  };
  if constexpr (marked) {
    for (const SlotChange& c : d.changes)
      if (c.slot <= count()) marks.emplace(key(records_[std::size_t(c.slot - 1)]), records_[std::size_t(c.slot - 1)].Dimmed);
  }
  records_.resize(std::size_t(redo ? d.newCount : d.oldCount));
  for (const SlotChange& c : d.changes) {
    changed(c.slot);
    if (!(redo ? c.hasAfter : c.hadBefore)) continue;
    const bool kept = redo ? c.hadBefore : c.hasAfter;
    R& r = records_[std::size_t(c.slot - 1)];
    if (!kept) r = R{};
    patch::unpack(r, c.mask, redo ? c.after : c.before);
    if constexpr (marked) {
      const auto m = marks.find(key(r));
      r.Dimmed = m != marks.end() ? m->second : Variant::integer(0);
    }
  }
  restartJournal();
}
