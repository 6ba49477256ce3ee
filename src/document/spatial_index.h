#pragma once
// Where each record draws and can be hit, in document units, on a uniform
// grid: the redraw asks for what meets the visible area, the hit tests for
// what lies under the mouse or inside the selection rectangle. The index
// follows the record store through its change notes (RecordTable::
// takeChanges), so every write, undo and redo, paste and import is covered
// without the editing code knowing of it; it catches up on the next query.
//
// An extent is conservative: it holds the record's drawing with its labels
// (text widths estimated generously from the number of characters) at every
// view the window uses the index for (usableForView), and the geometry of
// every hit test. Callers still apply their own exact tests and culling, so
// the index only removes records that could not have shown or been hit.
#include <QRectF>
#include <cstdint>
#include <unordered_map>
#include <vector>

class Genogram;
enum class RecordKind;

struct SpatialHits {
  // Slots in ascending (store) order, per kind.
  std::vector<int> persons, partnerships, parenthoods, comments, lines;
};

class SpatialIndex {
 public:
  SpatialIndex();
  ~SpatialIndex();

  // The records whose extent meets the area (edges included), after catching
  // up with the store; `kinds` holds a bit 1 << RecordKind per kind asked for.
  void query(const Genogram& g, const QRectF& area, SpatialHits& out, unsigned kinds = 0x1f);
  std::vector<int> query(const Genogram& g, RecordKind kind, const QRectF& area);

  // The window views the extents hold for: neither so small that fonts fall
  // to their smallest sizes nor so large that pens reach past the margins.
  static bool usableForView(double viewFactor);

  // Off: queries return every record (a full walk), for comparisons.
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }

  // The extent the index keeps for a record (edges included); false when the
  // record cannot be bounded and is a candidate everywhere.
  static bool extent(const Genogram& g, RecordKind kind, int slot, QRectF& out);

  // Grid cells and entries held, for memory figures.
  std::size_t bytesHeld() const;

 private:
  struct Box {
    double l = 0, t = 0, r = 0, b = 0;
  };
  enum class Place : std::uint8_t { None, Grid, Large, Everywhere };
  struct SlotEntry {
    Box box;
    std::int32_t cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
    Place place = Place::None;
  };
  struct CellEntry {
    std::uint8_t kind;
    std::int32_t slot;
  };
  struct KindState {
    std::vector<SlotEntry> entries;  // per slot 1..count (index slot - 1)
    std::vector<int> large;        // slots placed Large or Everywhere
    bool built = false;
  };

  void sync(const Genogram& g);
  template <class Table>
  void syncKind(const Genogram& g, int kind, Table& table, bool rebuild);
  void place(const Genogram& g, int kind, int slot);
  void unplace(int kind, int slot);
  void collect(int kind, const Box& area, std::vector<int>& out) const;
  static bool extentOf(const Genogram& g, int kind, int slot, Box& box);

  std::unordered_map<std::uint64_t, std::vector<CellEntry>> cells_;
  KindState kinds_[5];
  std::uint64_t layoutKey_ = 0;
  bool enabled_ = true;
};
