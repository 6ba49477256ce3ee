#include "commands/arrange/genogram_layout.h"

#include "commands/arrange/layout_check.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>

namespace {

struct UnionFind {
  std::vector<int> parent;
  explicit UnionFind(int n) : parent(std::size_t(n)) { std::iota(parent.begin(), parent.end(), 0); }
  int find(int i) {
    while (parent[std::size_t(i)] != i) {
      parent[std::size_t(i)] = parent[std::size_t(parent[std::size_t(i)])];
      i = parent[std::size_t(i)];
    }
    return i;
  }
  void join(int a, int b) { parent[std::size_t(find(a))] = find(b); }
};

double snap(double v, double grid) { return std::round(v / grid) * grid; }
double stepUp(double v, double grid) { return std::ceil(v / grid - 1e-9) * grid; }

class Layouter {
 public:
  Layouter(const LayoutInput& in, bool groupSiblings, bool moveChildless, bool clearFromBelow)
      : in_(in),
        groupSiblings_(groupSiblings),
        moveChildless_(moveChildless),
        clearFromBelow_(clearFromBelow),
        n_(in.persons),
        grid_(in.grid > 0 ? in.grid : 150) {
    step_ = stepUp(kLayoutPersonStep, grid_);
    familyGap_ = stepUp(kLayoutFamilyGap, grid_);
    lineRoom_ = stepUp(step_ / 2 + 300, grid_);
    // Steps down from a bar to a symbol wholly below it, with its name: the
    // bar hangs half a step below a symbol, then the symbol's upper half and
    // the line of the name above it.
    belowBar_ = int(std::floor(750 / grid_ + 0.5)) + 1;
    spouseFams_.resize(std::size_t(n_));
    childFams_.resize(std::size_t(n_));
    for (int f = 0; f < int(in.families.size()); ++f) {
      const LayoutFamily& fam = in.families[std::size_t(f)];
      spouseFams_[std::size_t(fam.a)].push_back(f);
      if (fam.b != fam.a) spouseFams_[std::size_t(fam.b)].push_back(f);
      for (int c : fam.children) childFams_[std::size_t(c)].push_back(f);
    }
  }

  std::size_t clashes() const { return clashes_; }
  // Whether some childless partner stood where moving it might help.
  bool childlessMovable() const { return childlessMovable_; }

  // Lays the drawing out; clashes() then tells what is left running together.
  void arrange() {
    if (n_ == 0) return;
    makeBlocks();
    moved_.assign(std::size_t(n_), 0);
    assignRows();
    linkAcrossRows();
    initialOrder();
    x_.assign(spouseFams_.size(), 0);
    for (auto& row : rows_) placeRow(row, false);
    // Barycentre sweeps: rows below take their order from the parents,
    // rows of couples without parents in the drawing from their children;
    // positions balance both.
    for (int it = 0; it < 6; ++it) {
      for (std::size_t k = 1; k < rows_.size(); ++k) {
        orderRow(rows_[k], true);
        placeRow(rows_[k], false);
      }
      for (std::size_t k = rows_.size(); k-- > 0;) {
        orderRow(rows_[k], false);
        placeRow(rows_[k], false);
      }
    }
    // Last the rows below follow their parents, as the way up may have
    // turned a couple round.
    for (std::size_t k = 1; k < rows_.size(); ++k) {
      orderRow(rows_[k], true);
      placeRow(rows_[k], false);
    }
    moveStandIns();
    settle();
    // Bars that no height keeps apart get room: the couples move apart (or
    // the partners of a person with several partners), and the rows settle
    // again around the wider gaps. A round that leaves more clashes, or as
    // many overlapping as far, is taken back.
    std::vector<Block> bestBlocks;
    std::vector<double> bestX;
    Score best;
    for (int round = 0;; ++round) {
      std::vector<std::pair<Bar, Bar>> clashes;
      const Score now = levels(&clashes);
      if (round > 0 && (now.clashing > best.clashing || (now.clashing == best.clashing && now.overlap >= best.overlap))) {
        blocks_ = std::move(bestBlocks);
        x_ = std::move(bestX);
        break;
      }
      best = now;
      if (clashes.empty() || round == 8) break;
      bestBlocks = blocks_, bestX = x_;
      if (!widen(clashes)) break;
      settle();
    }
    // Symbols that a long child line still runs through count as clashes.
    clashes_ = levels().clashing;
    for (int d = n_; d < int(x_.size()); ++d) {
      const double x = x_[std::size_t(lineEnd(d))];
      for (int bi : rows_[std::size_t(row_[std::size_t(blockOf_[std::size_t(d)])])])
        for (int q : blocks_[std::size_t(bi)].members)
          if (!standIn(q) && std::abs(x_[std::size_t(q)] - x) < 375) ++clashes_;
    }
  }

  // Faults still left: each bar clash that no height resolves, and each
  // fault the drawing's check finds, tries a few changes of order in the
  // rows of the couples, children and persons concerned, each kept only
  // where the drawing then has fewer faults (as the check counts them) and
  // grows no wider than `widest` nor taller than `tallest` (or than it is).
  // Then, with half as many trials again, the child lines that cross
  // another couple's lines (the couples' changes, and the child moved
  // along its row), each change kept only where it leaves no more of the
  // other faults. `trials` bounds the work.
  void repair(int trials, double widest, double tallest) {
    if (n_ == 0) return;
    tallest = std::max(tallest, measure().height);
    mend(trials, widest, tallest, false);
    mend(trials / 2, widest, tallest, true);
  }

  void mend(int trials, double widest, double tallest, bool crossings) {
    std::vector<LineFault> faults;
    Score now = measure(&faults);
    auto better = [&](const Score& l, const Score& r) {
      if (l.clashes() != r.clashes()) return l.clashes() < r.clashes();
      if (crossings && l.crossings != r.crossings) return l.crossings < r.crossings;
      return l.overlap < r.overlap - 1e-6;
    };
    auto left = [&] { return crossings ? now.crossings : now.clashes(); };
    for (int pass = 0; pass < 3 && trials > 0 && left() > 0; ++pass) {
      std::vector<std::pair<Bar, Bar>> clashes;
      levels(&clashes);
      std::vector<std::vector<Move>> tries;
      std::vector<std::pair<int, int>> couples;
      auto tryCouples = [&](int l, int r) {
        if (std::find(couples.begin(), couples.end(), std::pair{l, r}) != couples.end()) return;
        couples.emplace_back(l, r), couples.emplace_back(r, l);
        tries.push_back(moves(l, r));
      };
      if (!crossings)
        for (const auto& [l, r] : clashes) tryCouples(l.family, r.family);
      for (const LineFault& f : faults) {
        if (f.crossing() != crossings) continue;
        if (f.crossing()) tries.push_back(aside({f.child}));
        if (f.otherCouple >= 0)
          tryCouples(f.couple, f.otherCouple);
        else if (f.person >= 0)
          tries.push_back(aside(f.child >= 0 ? std::vector<int>{f.person, f.child} : std::vector<int>{f.person}));
      }
      bool improved = false;
      for (const std::vector<Move>& ms : tries) {
        for (const Move& m : ms) {
          if (trials-- <= 0) break;
          const std::vector<Block> keptBlocks = blocks_;
          const std::vector<double> keptX = x_;
          const std::vector<std::vector<int>> keptRows = rows_;
          apply(m);
          settle();
          std::vector<LineFault> found;
          const Score trial = measure(&found);
          if (better(trial, now) && width() <= widest && trial.height <= tallest) {
            now = trial;
            faults = std::move(found);
            improved = true;
            break;
          }
          blocks_ = keptBlocks, x_ = keptX, rows_ = keptRows;
        }
      }
      if (!improved) break;
    }
  }

  LayoutResult result() {
    LayoutResult r;
    r.x.assign(std::size_t(n_), 0);
    r.y.assign(std::size_t(n_), kLayoutRowStep);
    if (n_ == 0) return r;
    r.rows = int(rows_.size());
    std::vector<int> lift;
    levels(nullptr, &lift);
    const std::vector<double> y = heights(lift);
    for (int p = 0; p < n_; ++p) r.x[std::size_t(p)] = x_[std::size_t(p)], r.y[std::size_t(p)] = y[std::size_t(p)];
    return r;
  }

  double height() { return measure().height; }

  // From the leftmost to the rightmost person.
  double width() const {
    if (n_ == 0) return 0;
    const auto [lo, hi] = std::minmax_element(x_.begin(), x_.begin() + n_);
    return *hi - *lo;
  }

 private:
  struct Block {
    std::vector<int> members;  // left to right
    std::vector<double> off;   // member offsets from the left one
    double width() const { return off.empty() ? 0 : off.back(); }
    double left = 0;
    double key = 0;
    int rank = 0;
    double room = 0;  // more distance to the block on the left
  };

  struct Bar {
    int family;
    double lo, hi;
  };

  // What a layout leaves to mend, measured as the drawing will be: bars of
  // two couples running together, lines through a third symbol (symbols on
  // one another count as many), and how far the bars that no height kept
  // apart overlap.
  // `crossings`: child lines crossing another couple's lines.
  struct Score {
    std::size_t bars = 0, lines = 0, clashing = 0, crossings = 0;
    double overlap = 0, height = 0;  // height: from the highest symbol centre to the lowest
    std::size_t clashes() const { return bars + lines; }
  };

  // The bar levels of every row: the clashes no height keeps apart.
  // A row's levels depend only on where its persons and their children
  // stand: a row that a trial left as it was keeps them.
  Score levels(std::vector<std::pair<Bar, Bar>>* clashes = nullptr, std::vector<int>* levels = nullptr) {
    std::vector<int> lift(x_.size(), 0);
    std::vector<std::pair<Bar, Bar>> found;
    rowLevels_.resize(rows_.size());
    std::vector<double> key;
    for (std::size_t k = 0; k < rows_.size(); ++k) {
      RowLevels& known = rowLevels_[k];
      key.clear();
      for (int bi : rows_[k])
        for (int p : blocks_[std::size_t(bi)].members) {
          key.push_back(p), key.push_back(x_[std::size_t(p)]);
          for (int f : spouseFams_[std::size_t(p)])
            if (f < int(in_.families.size()))
              for (int c : in_.families[std::size_t(f)].children) key.push_back(x_[std::size_t(c)]);
        }
      if (key != known.key) {
        known.key = key;
        known.clashes.clear();
        barLevels(rows_[k], lift, known.clashes);
        known.lifts.clear();
        for (int bi : rows_[k])
          for (int p : blocks_[std::size_t(bi)].members)
            if (lift[std::size_t(p)] != 0) known.lifts.emplace_back(p, lift[std::size_t(p)]);
      } else {
        for (const auto& [p, l] : known.lifts) lift[std::size_t(p)] = l;
      }
      found.insert(found.end(), known.clashes.begin(), known.clashes.end());
    }
    Score s;
    s.clashing = found.size();
    for (const auto& [l, r] : found) s.overlap += std::max(0.0, std::min(l.hi, r.hi) - std::max(l.lo, r.lo));
    if (clashes) *clashes = std::move(found);
    if (levels) *levels = std::move(lift);
    return s;
  }

  // The bar levels, and the faults of the drawing they give.
  Score measure(std::vector<LineFault>* faults = nullptr) {
    std::vector<int> lift;
    Score s = levels(nullptr, &lift);
    const std::vector<double> y = heights(lift);
    LayoutFaults counted;
    countLineFaults(drawn(y), counted, false, faults);
    s.bars = std::size_t(counted.mergedBars);
    s.lines = std::size_t(counted.linesThroughSymbols + 100 * counted.overlappingSymbols);
    s.crossings = std::size_t(counted.crossings);
    if (!y.empty()) {
      const auto [lo, hi] = std::minmax_element(y.begin(), y.end());
      s.height = *hi - *lo;
    }
    return s;
  }

  // The symbols' heights for the bar levels `lift`: rows a step apart, and
  // the rows below a partner that stands so low that its couple's child
  // line would run through the names above the children moved down, so
  // that the line keeps the room a couple of the row has above its children.
  std::vector<double> heights(const std::vector<int>& lift) const {
    constexpr double halfSymbol = 300, namesAbove = 600;
    std::vector<double> down(rows_.size(), 0);
    for (int p = 0; p < n_; ++p) {
      if (lift[std::size_t(p)] <= 0) continue;
      bool parent = false;
      for (int f : spouseFams_[std::size_t(p)]) parent = parent || !in_.families[std::size_t(f)].children.empty();
      // Where the child lines start below the symbol centre; without
      // children, the symbol's own lower edge and a margin.
      const double below = parent ? (in_.linesBetween ? 900 : 375) : halfSymbol + 150;
      const double over = grid_ * lift[std::size_t(p)] + below - (kLayoutRowStep - halfSymbol - namesAbove);
      const auto k = std::size_t(row_[std::size_t(blockOf_[std::size_t(p)])]);
      if (over > 0 && k + 1 < down.size()) down[k + 1] = std::max(down[k + 1], stepUp(over, grid_));
    }
    for (std::size_t k = 1; k < down.size(); ++k) down[k] += down[k - 1];
    std::vector<double> y(static_cast<std::size_t>(n_));
    for (int p = 0; p < n_; ++p) {
      const auto k = std::size_t(row_[std::size_t(blockOf_[std::size_t(p)])]);
      y[std::size_t(p)] = kLayoutRowStep * double(k + 1) + down[k] + grid_ * lift[std::size_t(p)];
    }
    return y;
  }

  // The lines as the transfer draws them: partnership lines with the bar
  // below the lower partner, child lines up to it.
  DrawnLines drawn(const std::vector<double>& y) const {
    constexpr double r = 300;
    const bool below = !in_.linesBetween;
    DrawnLines d;
    for (int p = 0; p < n_; ++p) {
      const double x = x_[std::size_t(p)], h = y[std::size_t(p)];
      d.boxes.push_back({p, x - r, h - r, x + r, h + r});
    }
    for (std::size_t f = 0; f < in_.families.size(); ++f) {
      const LayoutFamily& fam = in_.families[f];
      if (fam.a == fam.b) continue;
      const double xa = x_[std::size_t(fam.a)], xb = x_[std::size_t(fam.b)];
      const double ya = y[std::size_t(fam.a)], yb = y[std::size_t(fam.b)];
      const double ax = (xa + xb) / 2, ay = below ? std::max(ya, yb) + r + grid_ / 2 : std::max(ya, yb) + 900;
      d.addCouple(int(f), fam.a, xa, ya, r, fam.b, xb, yb, r, ax, ay, below, !fam.children.empty());
      for (int c : fam.children) {
        const double xc = x_[std::size_t(c)];
        d.bars.back().lo = std::min(d.bars.back().lo, xc), d.bars.back().hi = std::max(d.bars.back().hi, xc);
        d.addChild(c, int(f), xc, y[std::size_t(c)], r, ax, ay, xa, xb, below);
      }
    }
    return d;
  }

  // A block moved to another place in its row (before the block now at
  // `to`), turned round, a partner `to` moved to the block's other end, or
  // the block's place exchanged with block `to`'s.
  enum class Change { place, turn, partner, swap };
  struct Move {
    int row, block, to;
    Change change = Change::place;
  };

  // Where the two clashing couples' bars might part: a child of one couple
  // standing among the other's children moves past them, to either end; the
  // outermost child of a couple to the other end of its siblings; a
  // couple's block a place aside, or turned round; a partner without
  // children at the end of its block to the other end.
  std::vector<Move> moves(int fl, int fr) const {
    std::vector<Move> out;
    auto at = [&](int k, int b) {
      const auto& row = rows_[std::size_t(k)];
      return int(std::find(row.begin(), row.end(), b) - row.begin());
    };
    for (const auto& [f, g] : {std::pair{fl, fr}, std::pair{fr, fl}}) {
      if (f == g) break;
      const LayoutFamily& F = fams_[std::size_t(f)];
      const int pb = blockOf_[std::size_t(F.a)];
      // The children's places in their row, by the blocks they stand in.
      int first = INT_MAX, last = -1, firstBlock = -1, lastBlock = -1, childRow = -1;
      for (int c : F.children) {
        const int cb = blockOf_[std::size_t(lineEnd(c))];
        if (cb == pb) continue;
        const int k = row_[std::size_t(cb)], i = at(k, cb);
        if (childRow >= 0 && k != childRow) continue;
        childRow = k;
        if (i < first) first = i, firstBlock = cb;
        if (i > last) last = i, lastBlock = cb;
        int lo = INT_MAX, hi = -1;
        for (int d : fams_[std::size_t(g)].children) {
          const int db = blockOf_[std::size_t(lineEnd(d))];
          if (db == cb || row_[std::size_t(db)] != k) continue;
          lo = std::min(lo, at(k, db)), hi = std::max(hi, at(k, db));
        }
        if (hi < 0) continue;
        if (i > lo) out.push_back({k, cb, lo});
        if (i < hi) out.push_back({k, cb, hi + 1});
      }
      if (last > first) {
        out.push_back({childRow, firstBlock, last + 1});
        out.push_back({childRow, lastBlock, first});
      }
      const std::vector<Move> side = aside({F.a});
      out.insert(out.end(), side.begin(), side.end());
      const int k = row_[std::size_t(pb)];
      // Two couples whose children stand the other way round change places;
      // a couple moves to where its children stand in the row below.
      const int gb = blockOf_[std::size_t(fams_[std::size_t(g)].a)];
      if (f < g && gb != pb && row_[std::size_t(gb)] == k) out.push_back({k, pb, gb, Change::swap});
      if (!F.children.empty()) {
        const double centre = childrenCentre(f);
        const auto& row = rows_[std::size_t(k)];
        int to = 0;
        while (to < int(row.size()) && blocks_[std::size_t(row[std::size_t(to)])].left + blocks_[std::size_t(row[std::size_t(to)])].width() / 2 < centre) ++to;
        if (to != at(k, pb) && to != at(k, pb) + 1) out.push_back({k, pb, to});
      }
      const Block& b = blocks_[std::size_t(pb)];
      if (b.members.size() > 2)
        for (int o : {b.members.front(), b.members.back()})
          if ((o == F.a || o == F.b || o == fams_[std::size_t(g)].a || o == fams_[std::size_t(g)].b) &&
              spouseFams_[std::size_t(o)].size() == 1 && F.children.empty() != fams_[std::size_t(g)].children.empty())
            out.push_back({k, pb, o, Change::partner});
    }
    return out;
  }

  // The blocks of these persons a place aside in their rows, or turned round.
  std::vector<Move> aside(const std::vector<int>& persons) const {
    std::vector<Move> out;
    for (int p : persons) {
      const int b = blockOf_[std::size_t(p)], k = row_[std::size_t(b)];
      const auto& row = rows_[std::size_t(k)];
      const int i = int(std::find(row.begin(), row.end(), b) - row.begin());
      if (i > 0) out.push_back({k, b, i - 1});
      if (i + 1 < int(row.size())) out.push_back({k, b, i + 2});
      if (blocks_[std::size_t(b)].members.size() > 1) out.push_back({k, b, i, Change::turn});
    }
    return out;
  }

  void apply(const Move& m) {
    Block& b = blocks_[std::size_t(m.block)];
    if (m.change == Change::swap) {
      auto& row = rows_[std::size_t(m.row)];
      std::iter_swap(std::find(row.begin(), row.end(), m.block), std::find(row.begin(), row.end(), m.to));
      return;
    }
    if (m.change == Change::turn) {
      turnRound(b);
      return;
    }
    if (m.change == Change::partner) {
      const bool wasFirst = b.members.front() == m.to;
      b.members.erase(std::find(b.members.begin(), b.members.end(), m.to));
      b.members.insert(wasFirst ? b.members.end() : b.members.begin(), m.to);
      spaceBlock(b);
      return;
    }
    auto& row = rows_[std::size_t(m.row)];
    const auto i = std::find(row.begin(), row.end(), m.block) - row.begin();
    row.erase(row.begin() + i);
    row.insert(row.begin() + (m.to > i ? m.to - 1 : m.to), m.block);
  }

  static void turnRound(Block& b) {
    const double width = b.width();
    std::reverse(b.members.begin(), b.members.end());
    for (double& o : b.off) o = width - o;
    std::reverse(b.off.begin(), b.off.end());
  }

  // Where a person stands in its block, from the left.
  static std::size_t place(const Block& b, int p) {
    return std::size_t(std::find(b.members.begin(), b.members.end(), p) - b.members.begin());
  }

  void settle() {
    for (int it = 0; it < 4; ++it) {
      if (straight_) moveStandIns();
      for (auto& row : rows_) placeRow(row, false);
    }
    if (straight_) moveStandIns();
    for (auto& row : rows_) placeRow(row, true);
    // From the bottom up a row clears the lines through it where their ends
    // (below) stand at last; from the top down it may leave a line whose
    // end moved aside for another line, but the drawing grows less wide.
    if (straight_ && clearFromBelow_)
      for (std::size_t k = rows_.size(); k-- > 0;) clearLongLines(rows_[k]);
    else if (straight_)
      for (auto& row : rows_) clearLongLines(row);
  }

  // Room for bars that run together: between the two couples' blocks, or
  // inside a block between the partners whose children reach past the
  // person they share. Only where the two couples' children already stand
  // apart in their row, so that room separates them. False: nothing to do.
  bool widen(const std::vector<std::pair<Bar, Bar>>& clashes) {
    std::vector<double> blockRoom(blocks_.size(), 0);
    std::vector<std::vector<double>> memberRoom(blocks_.size());
    bool any = false;
    for (auto [l, r] : clashes) {
      const LayoutFamily &fl = in_.families[std::size_t(l.family)], &fr = in_.families[std::size_t(r.family)];
      auto mid = [&](const LayoutFamily& f) { return x_[std::size_t(f.a)] + x_[std::size_t(f.b)]; };
      if (mid(fl) > mid(fr)) std::swap(l, r);
      const LayoutFamily &L = in_.families[std::size_t(l.family)], &R = in_.families[std::size_t(r.family)];
      auto span = [&](const LayoutFamily& f, bool kids) {
        double lo = 1e300, hi = -1e300;
        if (kids)
          for (int c : f.children) lo = std::min(lo, x_[std::size_t(c)]), hi = std::max(hi, x_[std::size_t(c)]);
        else
          lo = std::min(x_[std::size_t(f.a)], x_[std::size_t(f.b)]), hi = std::max(x_[std::size_t(f.a)], x_[std::size_t(f.b)]);
        return std::pair{lo, hi};
      };
      const auto [lpLo, lpHi] = span(L, false);
      const auto [rpLo, rpHi] = span(R, false);
      const auto [lkLo, lkHi] = span(L, true);
      const auto [rkLo, rkHi] = span(R, true);
      const int bl = blockOf_[std::size_t(L.a)], br = blockOf_[std::size_t(R.a)];
      if (bl == br && L.children.empty() != R.children.empty()) {
        // A childless partner beside a person whose other couple's children
        // reach past that person on its side moves to the block's other end,
        // once: its line then runs below the other couple's.
        const LayoutFamily &none = L.children.empty() ? L : R, &kids = L.children.empty() ? R : L;
        const int hub = none.a == kids.a || none.a == kids.b ? none.a : none.b;
        const int o = none.a == hub ? none.b : none.a;
        const auto [kLo, kHi] = span(kids, true);
        const double xh = x_[std::size_t(hub)];
        const bool right = x_[std::size_t(o)] > xh;
        const bool movable =
            o != hub && (hub == kids.a || hub == kids.b) && !moved_[std::size_t(o)] && (right ? kHi > xh : kLo < xh);
        childlessMovable_ = childlessMovable_ || movable;
        // A file can name one person in two families of one row without
        // both being in this block; such a person is left where it is.
        if (moveChildless_ && movable && place(blocks_[std::size_t(bl)], o) < blocks_[std::size_t(bl)].members.size()) {
          Block& b = blocks_[std::size_t(bl)];
          b.members.erase(b.members.begin() + std::ptrdiff_t(place(b, o)));
          b.members.insert(right ? b.members.begin() : b.members.end(), o);
          spaceBlock(b);
          moved_[std::size_t(o)] = 1;
          any = true;
          continue;
        }
      }
      if (bl == br && lpHi > rpLo + 1e-6) {
        // A person's couple with a partner further out, whose line runs
        // below the nearer couple's: that partner moves out until the
        // nearer couple's children leave room for the lowered symbol.
        const bool lOuter = lpHi - lpLo > rpHi - rpLo;
        const LayoutFamily &outer = lOuter ? L : R, &inner = lOuter ? R : L;
        const int hub = outer.a == inner.a || outer.a == inner.b ? outer.a : outer.b;
        if (hub != inner.a && hub != inner.b) continue;
        const int o = outer.a == hub ? outer.b : outer.a, i = inner.a == hub ? inner.b : inner.a;
        const bool right = x_[std::size_t(o)] > x_[std::size_t(hub)];
        const auto [ikLo, ikHi] = lOuter ? std::pair{rkLo, rkHi} : std::pair{lkLo, lkHi};
        const double need = right ? std::max(ikHi, x_[std::size_t(i)]) + 300 + grid_ - x_[std::size_t(o)]
                                  : x_[std::size_t(o)] - (std::min(ikLo, x_[std::size_t(i)]) - 300 - grid_);
        if (need <= 0) continue;
        const Block& b = blocks_[std::size_t(bl)];
        std::vector<double>& mr = memberRoom[std::size_t(bl)];
        mr.resize(b.members.size(), 0);
        const std::size_t k = right ? place(b, o) : place(b, i);
        if (k >= mr.size()) continue;
        mr[k] = std::max(mr[k], stepUp(need, grid_));
        any = true;
        continue;
      }
      if (lpHi > rpLo + 1e-6 || (!L.children.empty() && !R.children.empty() && lkHi >= rkLo)) continue;
      if (bl != br) {
        if (blocks_[std::size_t(bl)].left >= blocks_[std::size_t(br)].left) continue;
        double& room = blockRoom[std::size_t(br)];
        room = std::max(room, stepUp(l.hi + grid_ - r.lo, grid_));
        any = true;
        continue;
      }
      // One block: room between the partners of the couple whose children
      // reach past the shared person (or between the two couples).
      const Block& b = blocks_[std::size_t(bl)];
      std::vector<double>& mr = memberRoom[std::size_t(bl)];
      mr.resize(b.members.size(), 0);
      const std::size_t lRight = std::max(place(b, famLeft_[std::size_t(l.family)]), place(b, famRight_[std::size_t(l.family)]));
      const std::size_t rLeft = std::min(place(b, famLeft_[std::size_t(r.family)]), place(b, famRight_[std::size_t(r.family)]));
      if (lRight >= mr.size() || rLeft >= mr.size()) continue;
      const double over = l.hi + grid_ - r.lo;
      if (lRight < rLeft) {
        mr[rLeft] = std::max(mr[rLeft], stepUp(over, grid_));
      } else {
        const double shared = x_[std::size_t(b.members[lRight])];
        if (lkHi > shared) mr[lRight] = std::max(mr[lRight], stepUp(2 * (lkHi - shared) + grid_, grid_));
        if (rkLo < shared && rLeft + 1 < b.members.size())
          mr[rLeft + 1] = std::max(mr[rLeft + 1], stepUp(2 * (shared - rkLo) + grid_, grid_));
        if (lkHi <= shared && rkLo >= shared) continue;
      }
      any = true;
    }
    for (std::size_t k = 0; k < blocks_.size(); ++k) {
      Block& b = blocks_[k];
      b.room += blockRoom[k];
      double add = 0;
      for (std::size_t m = 0; m < memberRoom[k].size(); ++m) {
        add += memberRoom[k][m];
        b.off[m] += add;
      }
    }
    return any;
  }

  // Partners form one block: a couple, or a person with several partners
  // between or beside them.
  void makeBlocks() {
    UnionFind uf(n_);
    // A person married to their own parent cannot stand level with them
    // and below them at once: that couple is left out of the rows.
    auto parentOf = [&](int parent, int child) {
      for (int f : childFams_[std::size_t(child)])
        if (in_.families[std::size_t(f)].a == parent || in_.families[std::size_t(f)].b == parent) return true;
      return false;
    };
    for (const LayoutFamily& f : in_.families)
      if (!parentOf(f.a, f.b) && !parentOf(f.b, f.a)) uf.join(f.a, f.b);
    std::vector<int> blockOfRoot(std::size_t(n_), -1);
    blockOf_.assign(std::size_t(n_), -1);
    std::vector<std::vector<int>> groups;
    for (int p = 0; p < n_; ++p) {
      const int root = uf.find(p);
      if (blockOfRoot[std::size_t(root)] < 0) {
        blockOfRoot[std::size_t(root)] = int(groups.size());
        groups.emplace_back();
      }
      blockOf_[std::size_t(p)] = blockOfRoot[std::size_t(root)];
      groups[std::size_t(blockOfRoot[std::size_t(root)])].push_back(p);
    }
    blocks_.resize(groups.size());
    famLeft_.resize(in_.families.size());
    famRight_.resize(in_.families.size());
    for (std::size_t f = 0; f < in_.families.size(); ++f)
      famLeft_[f] = in_.families[f].a, famRight_[f] = in_.families[f].b;
    for (std::size_t b = 0; b < groups.size(); ++b) {
      blocks_[b].members = chain(groups[b]);
      spaceBlock(blocks_[b]);
    }
  }

  // Distances in a block. Beside a person with several partners each
  // couple's children hang in the gap next to that partner, which is made
  // as wide as they need, so that the bars of one person's couples meet at
  // most at that person.
  void spaceBlock(Block& b) {
    const std::size_t m = b.members.size();
    std::vector<double> gap(m > 0 ? m - 1 : 0, step_);
    for (std::size_t k = 0; k < m; ++k)
      for (int f : spouseFams_[std::size_t(b.members[k])]) {
        const LayoutFamily& fam = in_.families[std::size_t(f)];
        if (fam.a != b.members[k] || !sameBlock(fam.a, fam.b)) continue;
        const auto ia = std::size_t(std::find(b.members.begin(), b.members.end(), fam.a) - b.members.begin());
        const auto ib = std::size_t(std::find(b.members.begin(), b.members.end(), fam.b) - b.members.begin());
        std::size_t lo = std::min(ia, ib), hi = std::max(ia, ib);
        if (m >= 3 && hi > lo + 1) {
          const bool aHub = spouseFams_[std::size_t(fam.a)].size() >= spouseFams_[std::size_t(fam.b)].size();
          const std::size_t other = aHub ? ib : ia, hub = aHub ? ia : ib;
          lo = other > hub ? other - 1 : other;
          hi = lo + 1;
        }
        famLeft_[std::size_t(f)] = b.members[lo];
        famRight_[std::size_t(f)] = b.members[hi];
        if (m >= 3 && hi == lo + 1) {
          int kids = 0;
          for (int c : fam.children) kids += blockOf_[std::size_t(c)] != blockOf_[std::size_t(fam.a)];
          gap[lo] = std::max(gap[lo], double(kids) * step_);
        }
      }
    b.off.assign(m, 0);
    for (std::size_t k = 1; k < m; ++k) b.off[k] = b.off[k - 1] + gap[k - 1];
  }

  bool sameBlock(int p, int q) const { return blockOf_[std::size_t(p)] == blockOf_[std::size_t(q)]; }

  std::vector<int> partnersOf(int p) const {
    std::vector<int> out;
    for (int f : spouseFams_[std::size_t(p)]) {
      const LayoutFamily& fam = in_.families[std::size_t(f)];
      const int o = fam.a == p ? fam.b : fam.a;
      if (o != p && sameBlock(o, p) && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
    return out;
  }

  // The members of a block in a row: a path of partners as it runs; else
  // the person with the most partners in the middle and the others beside.
  std::vector<int> chain(const std::vector<int>& group) const {
    if (group.size() <= 1) return group;
    if (group.size() == 2) {
      // Man left, woman right, as genograms are drawn.
      for (int fi : spouseFams_[std::size_t(group[0])]) {
        const LayoutFamily& f = in_.families[std::size_t(fi)];
        if (sameBlock(f.a, f.b)) return {f.a, f.b};
      }
      return group;
    }
    int hub = group.front(), ends = 0, start = -1;
    std::size_t most = 0;
    bool path = true;
    for (int p : group) {
      const std::size_t d = partnersOf(p).size();
      if (d > most) most = d, hub = p;
      if (d > 2) path = false;
      if (d == 1) ++ends, start = start < 0 ? p : start;
    }
    if (path && ends == 2) {
      std::vector<int> out{start};
      int prev = -1, cur = start;
      while (out.size() < group.size()) {
        int next = -1;
        for (int o : partnersOf(cur))
          if (o != prev) next = o;
        if (next < 0 || std::find(out.begin(), out.end(), next) != out.end()) break;
        out.push_back(next);
        prev = cur, cur = next;
      }
      if (out.size() == group.size()) return out;
    }
    // The hub's partners beside it, those with most children nearest, as
    // many on either side: the line to a partner further out runs below
    // the nearer couples, and crosses fewest child lines on the side with
    // fewer children. Then the others breadth first, alternating sides.
    auto kidsWith = [&](int p) {
      std::size_t kids = 0;
      for (int f : spouseFams_[std::size_t(hub)]) {
        const LayoutFamily& fam = in_.families[std::size_t(f)];
        if (fam.a == p || fam.b == p) kids += fam.children.size();
      }
      return kids;
    };
    std::vector<int> direct = partnersOf(hub);
    std::stable_sort(direct.begin(), direct.end(), [&](int l, int r) { return kidsWith(l) > kidsWith(r); });
    std::vector<int> left, right;
    std::size_t kidsLeft = 0, kidsRight = 0;
    for (std::size_t k = 0; k < direct.size(); ++k) {
      const bool toRight = k == 0 || (k > 1 && (right.size() != left.size() ? right.size() < left.size()
                                                                             : kidsRight < kidsLeft));
      (toRight ? right : left).push_back(direct[k]);
      (toRight ? kidsRight : kidsLeft) += kidsWith(direct[k]);
    }
    std::vector<int> order{hub};
    std::vector<char> seen(std::size_t(n_), 0);
    seen[std::size_t(hub)] = 1;
    for (int p : direct) seen[std::size_t(p)] = 1, order.push_back(p);
    for (std::size_t k = 0; k < order.size(); ++k)
      for (int o : partnersOf(order[k]))
        if (!seen[std::size_t(o)]) seen[std::size_t(o)] = 1, order.push_back(o);
    for (std::size_t k = direct.size() + 1; k < order.size(); ++k)
      (k % 2 ? right : left).push_back(order[k]);
    std::reverse(left.begin(), left.end());
    left.push_back(hub);
    left.insert(left.end(), right.begin(), right.end());
    return left;
  }

  // Rows: every block one below the lowest block of its members' parents
  // (longest path), so partners stay level and descendants move down; a
  // block without parents in the drawing sits right above its highest
  // child. Loops in the file (a person their own ancestor) are cut.
  void assignRows() {
    const int nb = int(blocks_.size());
    std::vector<std::vector<int>> down(static_cast<std::size_t>(nb));
    std::vector<int> indeg(std::size_t(nb), 0);
    for (const LayoutFamily& f : in_.families) {
      const int pb = blockOf_[std::size_t(f.a)];
      for (int c : f.children) {
        const int cb = blockOf_[std::size_t(c)];
        if (cb == pb) continue;
        down[std::size_t(pb)].push_back(cb);
        ++indeg[std::size_t(cb)];
      }
    }
    const std::vector<int> parentsCount = indeg;
    row_.assign(std::size_t(nb), 0);
    std::vector<int> topo, queue;
    std::vector<char> done(std::size_t(nb), 0);
    topo.reserve(std::size_t(nb));
    for (int b = 0; b < nb; ++b)
      if (indeg[std::size_t(b)] == 0) queue.push_back(b);
    std::size_t head = 0;
    int scan = 0;
    while (int(topo.size()) < nb) {
      if (head == queue.size()) {
        // A loop: take the first block not yet placed.
        while (done[std::size_t(scan)]) ++scan;
        queue.push_back(scan);
        indeg[std::size_t(scan)] = 0;
      }
      const int b = queue[head++];
      if (done[std::size_t(b)]) continue;
      done[std::size_t(b)] = 1;
      topo.push_back(b);
      for (int c : down[std::size_t(b)]) {
        if (done[std::size_t(c)]) continue;
        row_[std::size_t(c)] = std::max(row_[std::size_t(c)], row_[std::size_t(b)] + 1);
        if (--indeg[std::size_t(c)] == 0) queue.push_back(c);
      }
    }
    for (std::size_t k = topo.size(); k-- > 0;) {
      const int b = topo[k];
      if (parentsCount[std::size_t(b)] > 0 || down[std::size_t(b)].empty()) continue;
      int lowest = INT_MAX;
      for (int c : down[std::size_t(b)]) lowest = std::min(lowest, row_[std::size_t(c)]);
      row_[std::size_t(b)] = std::max(row_[std::size_t(b)], lowest - 1);
    }
    // Each connected part starts at row 0.
    UnionFind parts(nb);
    for (int b = 0; b < nb; ++b)
      for (int c : down[std::size_t(b)]) parts.join(b, c);
    std::vector<int> top(std::size_t(nb), INT_MAX);
    for (int b = 0; b < nb; ++b) {
      int& t = top[std::size_t(parts.find(b))];
      t = std::min(t, row_[std::size_t(b)]);
    }
    int rows = 0;
    for (int b = 0; b < nb; ++b) {
      row_[std::size_t(b)] -= top[std::size_t(parts.find(b))];
      rows = std::max(rows, row_[std::size_t(b)] + 1);
    }
    rows_.assign(std::size_t(rows), {});
  }

  // A child a row or more below the row under its parents (after a
  // marriage across generations) gets a stand-in in each row between, so
  // that its line up to the parents finds a free way through those rows.
  // A stand-in is a person of its own block that is the only child of a
  // one-person family of the stand-in above it.
  void linkAcrossRows() {
    fams_ = in_.families;
    const std::size_t real = fams_.size();
    for (std::size_t f = 0; f < real; ++f) {
      const int parentRow = row_[std::size_t(blockOf_[std::size_t(fams_[f].a)])];
      for (std::size_t i = 0; i < fams_[f].children.size(); ++i) {
        const int child = fams_[f].children[i];
        const int rows = row_[std::size_t(blockOf_[std::size_t(child)])] - parentRow;
        if (rows < 2) continue;
        int family = int(f), prev = -1;
        for (int k = 1; k < rows; ++k) {
          const int d = int(spouseFams_.size());
          spouseFams_.emplace_back();
          childFams_.push_back({family});
          blockOf_.push_back(int(blocks_.size()));
          blocks_.push_back({{d}, {0}});
          row_.push_back(parentRow + k);
          if (prev < 0) fams_[f].children[i] = d;
          else fams_[std::size_t(family)].children = {d};
          family = int(fams_.size());
          fams_.push_back({d, d, {}});
          famLeft_.push_back(d), famRight_.push_back(d);
          spouseFams_[std::size_t(d)].push_back(family);
          prev = d;
        }
        fams_[std::size_t(family)].children = {child};
        std::replace(childFams_[std::size_t(child)].begin(), childFams_[std::size_t(child)].end(), int(f), family);
      }
    }
  }
  bool standIn(int p) const { return p >= n_; }

  // The child at the lower end of a stand-in's long line.
  int lineEnd(int p) const {
    while (standIn(p)) p = fams_[std::size_t(spouseFams_[std::size_t(p)].front())].children.front();
    return p;
  }

  // A long child line is drawn straight down from the parents' bar to the
  // child: its stand-ins keep the way free in the child's own column, not
  // under the parents, where they would open gaps the line never passes.
  // Each stand-in moves in its row's order to where its child stands.
  void moveStandIns() {
    straight_ = true;
    for (auto& row : rows_) {
      std::vector<int> kept, moved;
      for (int b : row) (standIn(blocks_[std::size_t(b)].members.front()) ? moved : kept).push_back(b);
      if (moved.empty()) continue;
      auto at = [&](int b) {
        const Block& blk = blocks_[std::size_t(b)];
        return standIn(blk.members.front()) ? x_[std::size_t(lineEnd(blk.members.front()))] : blk.left + blk.width() / 2;
      };
      for (int b : moved) {
        const double x = at(b);
        auto it = std::find_if(kept.begin(), kept.end(), [&](int o) { return at(o) > x; });
        kept.insert(it, b);
      }
      row = std::move(kept);
    }
  }

  // First order: breadth first through the family from the index person,
  // children in birth order.
  void initialOrder() {
    const int nb = int(blocks_.size());
    std::vector<int> rank(std::size_t(nb), -1);
    int next = 0;
    std::vector<int> queue;
    auto visit = [&](int p) {
      const int b = blockOf_[std::size_t(p)];
      if (rank[std::size_t(b)] >= 0) return;
      rank[std::size_t(b)] = next++;
      queue.push_back(b);
    };
    std::vector<int> starts;
    if (in_.index >= 0 && in_.index < n_) starts.push_back(in_.index);
    // Persons that stand somewhere already keep their order left to right.
    std::vector<int> byX(static_cast<std::size_t>(n_));
    std::iota(byX.begin(), byX.end(), 0);
    if (int(in_.x.size()) == n_)
      std::stable_sort(byX.begin(), byX.end(),
                       [&](int l, int r) { return in_.x[std::size_t(l)] < in_.x[std::size_t(r)]; });
    starts.insert(starts.end(), byX.begin(), byX.end());
    for (int s : starts) {
      visit(s);
      for (std::size_t k = 0; k < queue.size(); ++k) {
        for (int m : blocks_[std::size_t(queue[k])].members) {
          for (int f : childFams_[std::size_t(m)]) visit(fams_[std::size_t(f)].a);
          for (int f : spouseFams_[std::size_t(m)])
            for (int c : fams_[std::size_t(f)].children) visit(c);
        }
      }
      queue.clear();
    }
    std::vector<int> order(static_cast<std::size_t>(nb));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int l, int r) { return rank[std::size_t(l)] < rank[std::size_t(r)]; });
    for (int b : order) rows_[std::size_t(row_[std::size_t(b)])].push_back(b);
  }

  // Where a couple's children hang: under the middle of the couple, or of
  // the gap beside the partner of a person with several partners.
  double familyCentre(int f) const {
    return (x_[std::size_t(famLeft_[std::size_t(f)])] + x_[std::size_t(famRight_[std::size_t(f)])]) / 2;
  }
  double childrenCentre(int f) const {
    const LayoutFamily& fam = fams_[std::size_t(f)];
    double lo = 1e300, hi = -1e300;
    for (int c : fam.children) lo = std::min(lo, x_[std::size_t(c)]), hi = std::max(hi, x_[std::size_t(c)]);
    return (lo + hi) / 2;
  }
  bool childOfOtherBlock(int f, int c) const {
    return blockOf_[std::size_t(c)] != blockOf_[std::size_t(fams_[std::size_t(f)].a)];
  }

  // Order of a row by the parents above (fromParents) or, for blocks whose
  // members have no parents in the drawing, by the children below.
  void orderRow(std::vector<int>& row, bool fromParents) {
    for (std::size_t k = 0; k < row.size(); ++k) {
      Block& b = blocks_[std::size_t(row[k])];
      b.rank = int(k);
      double sum = 0;
      int count = 0;
      bool hasParents = false;
      for (int m : b.members)
        for (int f : childFams_[std::size_t(m)])
          if (childOfOtherBlock(f, m)) hasParents = true;
      for (int m : b.members) {
        if (fromParents) {
          for (int f : childFams_[std::size_t(m)])
            if (childOfOtherBlock(f, m)) sum += familyCentre(f), ++count;
        } else if (!hasParents) {
          for (int f : spouseFams_[std::size_t(m)]) {
            const LayoutFamily& fam = fams_[std::size_t(f)];
            if (fam.a != m && fam.b == m && fam.a != fam.b) continue;  // once per family
            if (!fam.children.empty()) sum += childrenCentre(f), ++count;
          }
        }
      }
      b.key = count ? sum / count : b.left + b.width() / 2;
      if (groupSiblings_ && fromParents && count > 1) {
        // A couple whose partners come from two families stands at the end
        // of the larger sibling group, on the side of the other family,
        // rather than in the middle between them among strangers.
        int home = -1;
        for (int m : b.members)
          for (int f : childFams_[std::size_t(m)])
            if (childOfOtherBlock(f, m) && (home < 0 || fams_[std::size_t(f)].children.size() >
                                                           fams_[std::size_t(home)].children.size()))
              home = f;
        const double centre = familyCentre(home);
        if (std::abs(b.key - centre) > 1e-6) b.key = centre + (b.key > centre ? 0.01 : -0.01);
      }
    }
    std::stable_sort(row.begin(), row.end(), [&](int l, int r) {
      const Block &bl = blocks_[std::size_t(l)], &br = blocks_[std::size_t(r)];
      return bl.key < br.key - 1e-6;
    });
    // A block turns round when its members' parents stand the other way.
    for (int bi : row) {
      Block& b = blocks_[std::size_t(bi)];
      if (b.members.size() < 2) continue;
      double straight = 0, turned = 0;
      const double width = b.width();
      for (std::size_t k = 0; k < b.members.size(); ++k) {
        for (int f : childFams_[std::size_t(b.members[k])]) {
          if (!childOfOtherBlock(f, b.members[k])) continue;
          const double c = familyCentre(f);
          straight += std::abs(b.left + b.off[k] - c);
          turned += std::abs(b.left + width - b.off[k] - c);
        }
      }
      if (turned + 1e-6 < straight) turnRound(b);
    }
  }

  // Each long child line runs straight down to its child through the rows
  // between: the symbols in its way there move aside, as little as they
  // must and to the nearer side, so that the line keeps clear of them.
  void clearLongLines(const std::vector<int>& row) {
    constexpr double clear = 450;  // half a symbol and a margin
    std::vector<std::size_t> real;
    for (std::size_t k = 0; k < row.size(); ++k)
      if (!standIn(blocks_[std::size_t(row[k])].members.front())) real.push_back(k);
    auto at = [&](std::size_t i) -> Block& { return blocks_[std::size_t(row[real[i]])]; };
    auto shift = [&](Block& b, double by) {
      b.left += by;
      for (std::size_t m = 0; m < b.members.size(); ++m) x_[std::size_t(b.members[m])] = b.left + b.off[m];
    };
    // Moves block i by `by` and those beyond it that come too near.
    auto push = [&](std::size_t i, double by) {
      shift(at(i), by);
      if (by < 0)
        for (std::size_t j = i; j-- > 0;) {
          const double over = at(j).left + at(j).width() - (at(j + 1).left - blockGap(at(j), at(j + 1)));
          if (over <= 0) break;
          shift(at(j), -stepUp(over, grid_));
        }
      else
        for (std::size_t j = i + 1; j < real.size(); ++j) {
          const double over = at(j - 1).left + at(j - 1).width() + blockGap(at(j - 1), at(j)) - at(j).left;
          if (over <= 0) break;
          shift(at(j), stepUp(over, grid_));
        }
    };
    // The lines through the row; a block moved out of one line's way moves
    // on past the next line where it would land in that one's way.
    std::vector<double> lines;
    for (int bi : row)
      if (standIn(blocks_[std::size_t(bi)].members.front()))
        lines.push_back(x_[std::size_t(lineEnd(blocks_[std::size_t(bi)].members.front()))]);
    auto past = [&](const Block& b, double by) {
      for (bool again = true; again;) {
        again = false;
        for (double line : lines)
          if (b.left + by - clear < line && b.left + b.width() + by + clear > line) {
            by = by > 0 ? line + clear - b.left : line - clear - b.left - b.width();
            again = true;
          }
      }
      return std::abs(by);
    };
    for (int bi : row) {
      Block& s = blocks_[std::size_t(bi)];
      if (!standIn(s.members.front())) continue;
      const double x = x_[std::size_t(lineEnd(s.members.front()))];
      shift(s, x - s.left);
      // The first block that does not stand wholly left of the line's way.
      std::size_t i = 0;
      while (i < real.size() && at(i).left + at(i).width() + clear <= x) ++i;
      if (i == real.size() || at(i).left - clear >= x) continue;
      const double toLeft = past(at(i), -(at(i).left + at(i).width() - (x - clear)));
      const double toRight = past(at(i), x + clear - at(i).left);
      if (toLeft <= toRight) {
        push(i, -stepUp(toLeft, grid_));
        if (i + 1 < real.size() && at(i + 1).left - clear < x) push(i + 1, stepUp(x + clear - at(i + 1).left, grid_));
      } else {
        push(i, stepUp(toRight, grid_));
      }
    }
  }

  // Distance between neighbouring blocks in a row: siblings closer than
  // strangers; a long child line's stand-in needs only room for the line
  // to pass clear of the symbols and names beside it.
  double blockGap(const Block& l, const Block& r) const {
    if (straight_ && (standIn(l.members.front()) || standIn(r.members.front()))) return lineRoom_ + r.room;
    return (siblings(l, r) ? step_ : step_ + familyGap_) + r.room;
  }

  bool siblings(const Block& l, const Block& r) const {
    for (int m : l.members)
      for (int f : childFams_[std::size_t(m)])
        for (int o : r.members)
          for (int g : childFams_[std::size_t(o)])
            if (f == g) return true;
    return false;
  }

  // Positions in a row for its order: each block as near as it can to what
  // its parents and children ask (least squares under the minimum
  // distances, by pooling adjacent violators).
  void placeRow(const std::vector<int>& row, bool final) {
    if (row.empty()) return;
    struct Pool {
      double sum, weight;
      std::size_t first, last;
    };
    std::vector<double> offset(row.size(), 0), target(row.size()), weight(row.size());
    for (std::size_t k = 0; k < row.size(); ++k) {
      const Block& b = blocks_[std::size_t(row[k])];
      if (k > 0) {
        const Block& prev = blocks_[std::size_t(row[k - 1])];
        const double gap = blockGap(prev, b);
        offset[k] = offset[k - 1] + prev.width() + gap;
      }
      double sum = 0, w = 0;
      for (std::size_t m = 0; m < b.members.size(); ++m) {
        const int p = b.members[m];
        for (int f : childFams_[std::size_t(p)]) {
          if (!childOfOtherBlock(f, p)) continue;
          // A long child line runs straight: its stand-ins weigh more, and
          // in the end the child stands right below the last one.
          const bool link = f >= int(in_.families.size());
          if (straight_ && standIn(p)) {
            const double ws = 4;
            sum += ws * (x_[std::size_t(lineEnd(p))] - b.off[m]);
            w += ws;
            continue;
          }
          const double wf = link && !standIn(p) && final ? 1000 : standIn(p) || link ? 4 : 1;
          sum += wf * (familyCentre(f) - b.off[m]);
          w += wf;
        }
        for (int f : spouseFams_[std::size_t(p)]) {
          const LayoutFamily& fam = fams_[std::size_t(f)];
          if (fam.b == p && fam.a != p) continue;
          if (!sameBlock(fam.a, fam.b)) continue;
          bool below = false;
          for (int c : fam.children) below = below || childOfOtherBlock(f, c);
          if (!below) continue;
          const auto il = std::find(b.members.begin(), b.members.end(), famLeft_[std::size_t(f)]) - b.members.begin();
          const auto ir = std::find(b.members.begin(), b.members.end(), famRight_[std::size_t(f)]) - b.members.begin();
          const double wf = standIn(p) ? 4 : 1;
          sum += wf * (childrenCentre(f) - (b.off[std::size_t(il)] + b.off[std::size_t(ir)]) / 2);
          w += wf;
        }
      }
      if (w == 0) {
        sum = b.left * 0.01;
        w = 0.01;
      }
      target[k] = sum / w - offset[k];
      weight[k] = w;
    }
    std::vector<Pool> pools;
    for (std::size_t k = 0; k < row.size(); ++k) {
      pools.push_back({target[k] * weight[k], weight[k], k, k});
      while (pools.size() > 1) {
        Pool& a = pools[pools.size() - 2];
        const Pool& b = pools.back();
        if (a.sum / a.weight <= b.sum / b.weight) break;
        a.sum += b.sum, a.weight += b.weight, a.last = b.last;
        pools.pop_back();
      }
    }
    double prevRight = -1e300;
    for (const Pool& pool : pools) {
      const double z = pool.sum / pool.weight;
      for (std::size_t k = pool.first; k <= pool.last; ++k) {
        Block& b = blocks_[std::size_t(row[k])];
        double left = z + offset[k];
        if (final) {
          left = snap(left, grid_);
          if (k > 0) {
            const Block& prev = blocks_[std::size_t(row[k - 1])];
            const double gap = blockGap(prev, b);
            left = std::max(left, stepUp(prevRight + gap, grid_));
          }
        }
        b.left = left;
        for (std::size_t m = 0; m < b.members.size(); ++m)
          x_[std::size_t(b.members[m])] = left + b.off[m];
        prevRight = left + b.width();
      }
    }
  }

  // Child bars of couples in one row that would run together get different
  // heights: a couple moves up by grid steps, or lowers a partner, which
  // lowers that bar alone (the bar hangs below the lower partner). A person
  // with several partners moves or stays with a partner that has no other.
  void barLevels(const std::vector<int>& row, std::vector<int>& lift, std::vector<std::pair<Bar, Bar>>& clashes) {
    std::vector<Bar> bars;
    for (int bi : row)
      for (int p : blocks_[std::size_t(bi)].members)
        for (int f : spouseFams_[std::size_t(p)]) {
          if (f >= int(in_.families.size())) continue;  // a long child line's link
          const LayoutFamily& fam = in_.families[std::size_t(f)];
          if (fam.a != p || fam.a == fam.b) continue;
          double lo = std::min(x_[std::size_t(fam.a)], x_[std::size_t(fam.b)]);
          double hi = std::max(x_[std::size_t(fam.a)], x_[std::size_t(fam.b)]);
          for (int c : fam.children)
            lo = std::min(lo, x_[std::size_t(c)]), hi = std::max(hi, x_[std::size_t(c)]);
          bars.push_back({f, lo, hi});
        }
    if (bars.size() < 2) return;
    auto single = [&](int p) { return spouseFams_[std::size_t(p)].size() == 1; };
    // Greedy in a few orders (left to right, right to left, the bars with
    // the fewest ways out first); the one that leaves fewest clashes wins.
    auto reach = [&](const Bar& b) {
      const LayoutFamily& fam = in_.families[std::size_t(b.family)];
      const Block& blk = blocks_[std::size_t(blockOf_[std::size_t(fam.a)])];
      const std::size_t ia = place(blk, fam.a), ib = place(blk, fam.b);
      return std::max(ia, ib) - std::min(ia, ib);
    };
    auto freedom = [&](const Bar& b) {
      const LayoutFamily& fam = in_.families[std::size_t(b.family)];
      return single(fam.a) && single(fam.b) ? 2 : single(fam.a) || single(fam.b) ? 1 : 0;
    };
    std::vector<int> best;
    std::vector<std::pair<Bar, Bar>> bestClashes;
    for (int order = 0; order < 4; ++order) {
      std::vector<Bar> sorted = bars;
      std::stable_sort(sorted.begin(), sorted.end(), [&](const Bar& l, const Bar& r) {
        // A couple of a person with several partners takes its height before
        // the couple with a partner further out, whose line then runs below.
        if (reach(l) != reach(r)) return reach(l) < reach(r);
        if (order >= 2 && freedom(l) != freedom(r)) return freedom(l) < freedom(r);
        return order % 2 ? l.hi > r.hi : l.lo < r.lo;
      });
      std::vector<int> trial = lift;
      std::vector<std::pair<Bar, Bar>> left;
      placeBars(row, sorted, trial, left, true);
      // Heights taken for fewer crossings may leave a later bar none free:
      // there the first free heights serve.
      if (!left.empty()) {
        std::vector<int> plain = lift;
        std::vector<std::pair<Bar, Bar>> plainLeft;
        placeBars(row, sorted, plain, plainLeft, false);
        if (plainLeft.size() < left.size()) left = std::move(plainLeft), trial = std::move(plain);
      }
      if (order == 0 || left.size() < bestClashes.size()) bestClashes = std::move(left), best = std::move(trial);
      if (bestClashes.empty()) break;
    }
    lift = std::move(best);
    clashes.insert(clashes.end(), bestClashes.begin(), bestClashes.end());
  }

  // With lines between the symbols' centres, the line from a person to a
  // partner further out must pass below the nearer partners' symbols: the
  // grid steps that partner stands lower for the slope, 0 where no symbol
  // stands between them.
  int slopeBelowPartners(const LayoutFamily& fam, int outer, const std::vector<int>& lift) const {
    if (!in_.linesBetween || outer < 0) return 0;
    const int hub = outer == fam.a ? fam.b : fam.a;
    const double xh = x_[std::size_t(hub)], xo = x_[std::size_t(outer)];
    const double reach = std::abs(xo - xh);
    constexpr double half = 300, clearance = 75;
    int least = 0;
    for (int q : blocks_[std::size_t(blockOf_[std::size_t(hub)])].members) {
      const double d = (x_[std::size_t(q)] - xh) * (xo > xh ? 1 : -1);
      if (q == hub || q == outer || d <= 0 || d >= reach) continue;
      // The symbol's corner nearest the person, lowered as it stands, lies
      // on or above the line.
      const double bottom = half + clearance + grid_ * std::max(0, lift[std::size_t(q)]);
      const double drop = bottom * reach / std::max(d - half, 1.0);
      least = std::max(least, int(std::ceil(drop / grid_ - 1e-9)));
    }
    return least;
  }

  // Whether a symbol at `x`, lowered `level` grid steps, stands in the way
  // of a bar at `barLevel` or of the lines to it. A symbol wholly above the
  // bar (lines between the symbols) is in the way of the partnership line
  // and of the line down to the bar only; wholly below it (with its name),
  // of the child lines only.
  static constexpr double kHalfSymbol = 300;
  bool inTheWay(int level, double x, int barLevel, const Bar& bar) const {
    constexpr double half = kHalfSymbol, name = 150, margin = 75;
    if (x + half <= bar.lo || x - half >= bar.hi) return false;
    const LayoutFamily& fam = in_.families[std::size_t(bar.family)];
    const double xa = x_[std::size_t(fam.a)], xb = x_[std::size_t(fam.b)];
    const double barY = grid_ * barLevel + (in_.linesBetween ? 900 : half + grid_ / 2);
    if (grid_ * level + half + margin < barY)
      return (x > std::min(xa, xb) - half && x < std::max(xa, xb) + half) || std::abs((xa + xb) / 2 - x) < half + margin;
    if (grid_ * level - half - name > barY) {
      for (int c : fam.children)
        if (std::abs(x_[std::size_t(c)] - x) < half + margin) return true;
      return false;
    }
    return true;
  }

  // Each bar in turn takes the first height free of the bars placed before
  // it, or with `uncrossed` of the free heights the one where fewest child
  // lines run across the other couples' lines: two bars that overlap at
  // different heights keep the higher bar's children outside the lower bar
  // (a person's couple whose children stand outermost hangs highest).
  void placeBars(const std::vector<int>& row, const std::vector<Bar>& bars, std::vector<int>& lift,
                 std::vector<std::pair<Bar, Bar>>& clashes, bool uncrossed) const {
    struct Placed {
      double lo, hi;
      int level, a, b;
      Bar bar;
    };
    std::vector<Placed> placed;
    auto single = [&](int p) { return spouseFams_[std::size_t(p)].size() == 1; };
    // The row's persons by their place: only those beside a bar can stand
    // in its way, and a wide row has many.
    std::vector<std::pair<double, int>> byX;
    for (int bi : row)
      for (int q : blocks_[std::size_t(bi)].members) byX.emplace_back(x_[std::size_t(q)], q);
    std::sort(byX.begin(), byX.end());
    // Children of the higher of two bars whose lines pass through the
    // lower one.
    auto through = [&](const Bar& high, const Bar& low) {
      // With lines between the symbols, the lower couple's line at that
      // height runs from between the partners to its children only.
      double lo = low.lo, hi = low.hi;
      if (in_.linesBetween) {
        const LayoutFamily& fam = in_.families[std::size_t(low.family)];
        lo = hi = (x_[std::size_t(fam.a)] + x_[std::size_t(fam.b)]) / 2;
        for (int c : fam.children) lo = std::min(lo, x_[std::size_t(c)]), hi = std::max(hi, x_[std::size_t(c)]);
      }
      int n = 0;
      for (int c : in_.families[std::size_t(high.family)].children) {
        const double x = x_[std::size_t(c)];
        if (x > lo + 1 && x < hi - 1) ++n;
      }
      return n;
    };
    // Counted no further than `bound`.
    auto crossings = [&](const Bar& bar, int level, int bound) {
      int n = 0;
      for (const Placed& o : placed) {
        if (o.level == level || o.hi <= bar.lo || bar.hi <= o.lo) continue;
        n += o.level > level ? through(bar, o.bar) : through(o.bar, bar);
        if (n >= bound) break;
      }
      return n;
    };
    for (const Bar& bar : bars) {
      const LayoutFamily& fam = in_.families[std::size_t(bar.family)];
      const int lowerable = single(fam.b) ? fam.b : single(fam.a) ? fam.a : -1;
      int chosen = 0, fewest = 0;
      bool found = false;
      const Bar* first = nullptr;  // the bar in the way at the usual height
      std::vector<int> levels{0, -1, 1, -2, 2, -3, 3};
      // With lines below the symbols, deeper: below a bar, or below two
      // (the lower one at most three steps down).
      if (!in_.linesBetween)
        for (int l = 4; l <= belowBar_ + 3; ++l) levels.push_back(l);
      if (const int least = slopeBelowPartners(fam, lowerable, lift); least > 0)
        levels = {least, least + 1, least + 2, least + 3};
      for (int level : levels) {
        if (level != 0 && lowerable < 0) continue;
        // A height with no fewer crossings than one already free is not
        // worth the search for what stands in its way.
        int crossing = 0;
        if (uncrossed) {
          crossing = crossings(bar, level, found ? fewest : INT_MAX);
          if (found && crossing >= fewest) continue;
        }
        bool clash = false;
        for (const Placed& o : placed) {
          if (o.level != level || o.hi + grid_ <= bar.lo || bar.hi + grid_ <= o.lo) continue;
          // Two bars of one person meet at that person's line only.
          const bool shared = o.a == fam.a || o.a == fam.b || o.b == fam.a || o.b == fam.b;
          if (shared && (o.hi <= bar.lo + 1e-6 || bar.hi <= o.lo + 1e-6)) continue;
          clash = true;
          if (level == 0) first = &o.bar;
          break;
        }
        // A lowered symbol must not stand in a higher bar's way, nor in
        // the way of the lines to it.
        if (level > 0)
          for (const Placed& o : placed)
            if (o.level < level && inTheWay(level, x_[std::size_t(lowerable)], o.level, o.bar)) clash = true;
        for (auto it = std::lower_bound(byX.begin(), byX.end(), std::pair{bar.lo - kHalfSymbol, INT_MIN});
             !clash && it != byX.end() && it->first < bar.hi + kHalfSymbol; ++it) {
          const int q = it->second;
          if (q == fam.a || q == fam.b || lift[std::size_t(q)] <= level) continue;
          if (inTheWay(lift[std::size_t(q)], x_[std::size_t(q)], level, bar)) clash = true;
        }
        if (clash) continue;
        if (!found || crossing < fewest) chosen = level, fewest = crossing;
        found = true;
        if (fewest == 0 || !uncrossed) break;
      }
      if (!found) clashes.emplace_back(first ? *first : bar, bar);
      // A person raised for one couple stays raised for the others; their
      // bars hang below the other partners.
      if (chosen < 0)
        for (int p : {fam.a, fam.b}) lift[std::size_t(p)] = std::min(lift[std::size_t(p)], chosen);
      if (chosen > 0) lift[std::size_t(lowerable)] = chosen;
      placed.push_back({bar.lo, bar.hi, chosen, fam.a, fam.b, bar});
    }
  }

  const LayoutInput& in_;
  bool groupSiblings_ = false;
  bool moveChildless_ = false, childlessMovable_ = false;
  bool clearFromBelow_ = false;
  bool straight_ = false;  // stand-ins follow the child at their line's end
  std::size_t clashes_ = 0;  // bars left running together, symbols in a long line's way
  std::vector<LayoutFamily> fams_;  // the input's and the links of stand-ins
  int n_;
  double grid_, step_ = kLayoutPersonStep, familyGap_ = kLayoutFamilyGap, lineRoom_ = 0;
  int belowBar_ = 5;  // with lines below the symbols
  std::vector<std::vector<int>> spouseFams_, childFams_;
  std::vector<int> blockOf_;
  std::vector<int> famLeft_, famRight_;
  std::vector<char> moved_;  // partners moved to the other end of their block
  std::vector<Block> blocks_;
  std::vector<int> row_;  // per block
  std::vector<std::vector<int>> rows_;
  std::vector<double> x_;
  struct RowLevels {
    std::vector<double> key;
    std::vector<std::pair<int, int>> lifts;
    std::vector<std::pair<Bar, Bar>> clashes;
  };
  std::vector<RowLevels> rowLevels_;  // the last levels of each row
};

constexpr int kRepairWork = 60000;

}  // namespace

// A married child's couple stands between the two families it comes from
// or at the end of the larger sibling group: the first keeps the parents'
// bars short, the second the sibling groups whole. A childless partner may
// move to the other end of its block where another couple's children reach
// past. Of these ways the first that leaves fewest bars running together
// wins, unless it is more than a tenth wider than the narrowest of the first
// two or wider than the sheets: the sheets come before a tidier bar. Long
// child lines are cleared from the bottom up, or from the top down where
// that fits the sheets and the other does not. The winner then mends what it
// can of the rest.
LayoutResult layoutGenogram(const LayoutInput& in) {
  // A tenth wider than the narrowest way, within the sheets where that fits
  // them.
  auto widest = [&](double narrowest) {
    return in.widest > 0 && narrowest <= in.widest ? std::min(narrowest * 1.1, in.widest) : narrowest * 1.1;
  };
  struct Choice {
    std::unique_ptr<Layouter> best;
    double narrowest = 1e300;
  };
  auto choose = [&](bool clearFromBelow) {
    Choice c;
    std::size_t fewest = SIZE_MAX;
    bool movable = false;
    for (const bool moveChildless : {false, true}) {
      if (moveChildless && !movable) break;
      for (const bool grouped : {false, true}) {
        auto layouter = std::make_unique<Layouter>(in, grouped, moveChildless, clearFromBelow);
        layouter->arrange();
        movable = movable || layouter->childlessMovable();
        const double w = layouter->width();
        if (!moveChildless) c.narrowest = std::min(c.narrowest, w);
        if (!c.best || (layouter->clashes() < fewest && w <= widest(c.narrowest)))
          fewest = layouter->clashes(), c.best = std::move(layouter);
        if (fewest == 0) return c;
      }
    }
    return c;
  };
  Choice chosen = choose(true);
  // Too wide by a little: clearing from the top down may fit.
  if (in.widest > 0 && chosen.best->width() > in.widest && chosen.narrowest < in.widest * 1.25) {
    Choice other = choose(false);
    if (other.best->width() < chosen.best->width()) chosen = std::move(other);
  }
  // The mending costs about the same per person for each trial: large
  // drawings get fewer trials.
  Layouter& best = *chosen.best;
  best.repair(kRepairWork / std::max(1, in.persons), std::max(best.width(), widest(chosen.narrowest)),
              std::min(best.height() * 1.1, in.tallest > 0 ? in.tallest : 1e300));
  return best.result();
}

namespace {

// Room for the symbol and its labels around each centre, and for the title
// above the top row.
constexpr double kSide = 750, kBelow = 1050, kAbove = 450, kTitle = 300;
constexpr double kSmallestScale = 0.25;

double pageWidth(const SheetPaper& paper) {
  return paper.orientation == 2 ? std::max(paper.width, paper.height) : std::min(paper.width, paper.height);
}
double pageHeight(const SheetPaper& paper) {
  return paper.orientation == 2 ? std::min(paper.width, paper.height) : std::max(paper.width, paper.height);
}

}  // namespace

double widestOnSheets(const SheetPaper& paper) { return 3 * pageWidth(paper) / kSmallestScale - 2 * kSide; }
double tallestOnSheets(const SheetPaper& paper) {
  return 2 * pageHeight(paper) / kSmallestScale - kTitle - kAbove - kBelow;
}

double fitToSheets(std::vector<double>& x, std::vector<double>& y, int index, double scale,
                   const SheetPaper& paper, double grid, bool* fits) {
  const double w = pageWidth(paper), h = pageHeight(paper);
  if (fits) *fits = true;
  if (x.empty()) return scale;
  constexpr double side = kSide, below = kBelow, above = kAbove;
  const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
  const double xmin = *lo, xmax = *hi;
  const double ymin = *std::min_element(y.begin(), y.end()), ymax = *std::max_element(y.begin(), y.end());
  const double xi = index >= 0 && index < int(x.size()) ? x[std::size_t(index)] : (xmin + xmax) / 2;
  double s = 0, shiftX = 0, shiftY = 0;
  bool ok = false;
  // The index person in the middle column where the drawing fits so;
  // else everything on the sheets with the index person as near the middle
  // as they allow, rather than persons off the sheets.
  for (int pass = 0; pass < 2 && !ok; ++pass) {
    s = std::max(kSmallestScale, scale);
    for (;;) {
      const double pw = w / s, ph = h / s;
      // Vertically: the rows from the top, as far up as the title allows.
      shiftY = std::min(0.0, ph * 2 - below - ymax);
      shiftY = std::max(shiftY, above + kTitle - ymin);
      const bool tall = ymax + shiftY + below > 2 * ph || ymin + shiftY - above < 0;
      // Horizontally: centred, the index person pulled into the middle column.
      double lo1 = -1.5 * pw + side - xmin, hi1 = 1.5 * pw - side - xmax;
      double lo2 = -0.5 * pw + side - xi, hi2 = 0.5 * pw - side - xi;
      const double want = -(xmin + xmax) / 2;
      if (pass == 0) {
        const double lo = std::max(lo1, lo2), hiAllowed = std::min(hi1, hi2);
        ok = !tall && lo <= hiAllowed;
        shiftX = ok ? std::clamp(want, lo, hiAllowed) : std::clamp(-xi, lo2, std::max(lo2, hi2));
      } else if (!tall && lo1 <= hi1) {
        ok = true;
        shiftX = std::clamp(-xi, lo1, hi1);
      }
      if (ok || s <= kSmallestScale) break;
      s = std::max(kSmallestScale, s / 1.05);
    }
  }
  if (!ok) shiftX = -xi;  // too large either way: the index person in the middle
  shiftX = std::round(shiftX / grid) * grid;
  shiftY = std::round(shiftY / grid) * grid;
  for (double& v : x) v += shiftX;
  for (double& v : y) v += shiftY;
  if (fits) *fits = ok;
  return std::floor(s * 1000) / 1000;
}
