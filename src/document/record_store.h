#pragma once
// The records of the open document. Each kind is a table of slots 1..count;
// Ids are handed out by the store and never reused while the program runs.
#include <vector>

#include "document/records.h"

constexpr int kMaxRecords = 32000;

template <class R>
class RecordTable {
 public:
  int count() const { return int(records_.size()); }
  bool full() const { return count() >= kMaxRecords; }

  // Slot numbers are 1-based.
  const R& at(int slot) const { return records_[std::size_t(slot - 1)]; }
  R& at(int slot) { return records_[std::size_t(slot - 1)]; }

  // Writes the record into slot 1..count, or appends it at slot count + 1.
  // Returns false when the slot is out of range or the table is full.
  bool commit(int slot, const R& rec) {
    if (slot >= 1 && slot <= count()) {
      records_[std::size_t(slot - 1)] = rec;
      return true;
    }
    if (slot == count() + 1 && !full()) {
      records_.push_back(rec);
      return true;
    }
    return false;
  }

  bool commit(int slot, R&& rec) {
    if (slot == count() + 1 && !full()) {
      records_.push_back(std::move(rec));
      return true;
    }
    return commit(slot, static_cast<const R&>(rec));
  }

  // The last record moves into the hole; Ids stay as they are.
  void remove(int slot) {
    if (slot < 1 || slot > count()) return;
    if (slot != count()) records_[std::size_t(slot - 1)] = std::move(records_.back());
    records_.pop_back();
  }

  void clear() { records_.clear(); }
  void reserve(int n) { records_.reserve(std::size_t(n)); }

  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }
  auto begin() { return records_.begin(); }
  auto end() { return records_.end(); }

 private:
  std::vector<R> records_;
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
