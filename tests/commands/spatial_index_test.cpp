// The spatial index against a full scan: after random edits of generated
// documents (moves, deletions, undo, redo, paste, import) it must report
// exactly the records whose extent meets a rectangle or a point, and the hit
// tests must find what a walk over every record finds.
#include <QRandomGenerator>
#include <QTest>

#include "commands/drawing_commands.h"
#include "commands/gedcom_import.h"
#include "document/copy_buffer.h"
#include "document/editing.h"
#include "document/spatial_index.h"
#include "files/gedcom_reader.h"
#include "files/gedcom_writer.h"
#include "genogram_generator.h"
#include "interaction/hit_tests.h"
#include "test_registry.h"

namespace {

// Lets the test pick the point that visibleTopLeft reports; each paste step sets topLeft to a
// random spot just before the paste command runs.
class PasteHost : public DrawingCommandsHost {
 public:
  QPointF topLeft;
  QPointF visibleTopLeft() override { return topLeft; }
};

constexpr RecordKind kKinds[] = {RecordKind::Person, RecordKind::Partnership,
                                 RecordKind::Parenthood, RecordKind::Comment, RecordKind::Line};

// Slots of each kind run from 1 to this count, which is how scan and the random slot picks use it.
// The trailing return is reached only for a value outside the five kinds.
int countOf(const Genogram& g, RecordKind k) {
  switch (k) {
    case RecordKind::Person: return g.PersonCount();
    case RecordKind::Partnership: return g.PartnershipCount();
    case RecordKind::Parenthood: return g.ParenthoodCount();
    case RecordKind::Comment: return g.CommentCount();
    case RecordKind::Line: return g.LineCount();
  }
  return 0;
}

// Every slot whose extent meets the area, by a walk over the whole table.
std::vector<int> scan(const Genogram& g, RecordKind k, const QRectF& a) {
  // The comparisons are inclusive, so touching edges and zero-size areas count. For example,
  // extent (0,0,10,10) and the point (10,5) give right 10 >= left 10, which is a hit. A slot for
  // which extent() returns false is always listed, so the index must report such records for every
  // area.
  std::vector<int> out;
  for (int s = 1; s <= countOf(g, k); ++s) {
    QRectF e;
    if (!SpatialIndex::extent(g, k, s, e) ||
        (e.right() >= a.left() && e.left() <= a.right() && e.bottom() >= a.top() && e.top() <= a.bottom()))
      out.push_back(s);
  }
  return out;
}

// Starts from a fixed 10000-wide square around the origin and widens it by a 2000-wide square
// around each person. Random areas then fall both on records and in the empty space beyond them.
QRectF drawingBox(const Genogram& g) {
  QRectF box(-5000, -5000, 10000, 10000);
  for (const PersonRecord& p : g.store.persons) box |= QRectF(p.X - 1000, p.Y - 1000, 2000, 2000);
  return box;
}

// Random rectangles of every size, points among them.
QRectF randomArea(QRandomGenerator& rng, const QRectF& box) {
  // The corner lies anywhere in the box. The three shapes have equal chance: a point, a rectangle
  // up to 6000 by 4000, or one up to the box's own size, which may reach past the box.
  const double x = box.left() + rng.generateDouble() * box.width();
  const double y = box.top() + rng.generateDouble() * box.height();
  switch (rng.bounded(3)) {
    case 0: return QRectF(x, y, 0, 0);
    case 1: return QRectF(x, y, rng.generateDouble() * 6000, rng.generateDouble() * 4000);
    default: return QRectF(x, y, rng.generateDouble() * box.width(), rng.generateDouble() * box.height());
  }
}

// Encodes what a paste receives. It holds up to n persons from slot first, stopping at the last
// person, the first n partnerships and parenthoods, and every comment and line.
QByteArray someRecords(const Genogram& g, int first, int n) {
  CopyBufferContent b;
  for (int s = first; s < first + n && s <= g.PersonCount(); ++s) b.persons.push_back(g.store.persons.at(s));
  for (int s = 1; s <= std::min(n, g.PartnershipCount()); ++s) b.partnerships.push_back(g.store.partnerships.at(s));
  for (int s = 1; s <= std::min(n, g.ParenthoodCount()); ++s) b.parenthoods.push_back(g.store.parenthoods.at(s));
  for (const CommentRecord& c : g.store.comments) b.comments.push_back(c);
  for (const LineRecord& l : g.store.lines) b.lines.push_back(l);
  return encodeCopyBuffer(b);
}

}  // namespace

class SpatialIndexTest : public QObject {
  Q_OBJECT
 private slots:
  void followsRandomEditSequences() {
    // Each seed drives both the generated 150-person document and the whole sequence of edits and
    // query areas, so a failure can be replayed.
    for (unsigned seed : {1u, 2u, 3u}) {
      QRandomGenerator rng(seed);
      Genogram g;
      generateGenogram(g, 150, seed);
      Editing e(g);
      PasteHost host;
      DrawingCommands commands(e, &host);
      // The GEDCOM bytes are taken once from the unedited document, so every import step reads the
      // same content, whatever edits came before.
      const QByteArray imported = gedcomBytes(g);
      QStringList done;
      for (int step = 0; step < 60; ++step) {
        // Seven operations with equal chance. An operation whose guard fails, such as a move with
        // no persons left, changes nothing, but the queries below still run.
        const int op = int(rng.bounded(7));
        if (op == 0 && g.PersonCount() > 0) {
          // A drag: several writes into one person, then its connections.
          UndoStep undo(g, QStringLiteral("move"));
          const int s = 1 + int(rng.bounded(g.PersonCount()));
          for (int k = 0; k < 3; ++k) {
            // Three edits of the same slot in a row give the index repeated changes to one record
            // before any query.
            PersonRecord& p = g.store.persons.edit(s);
            p.X += rng.bounded(4000) - 2000;
            p.Y += rng.bounded(4000) - 2000;
          }
          // Every seventh partnership, from slot 1 on, gets a new AnchorY between 0 and 19999.
          for (int k = 1; k <= g.PartnershipCount(); k += 7)
            g.store.partnerships.edit(k).AnchorY = Variant::real(rng.bounded(20000));
          done << QStringLiteral("move");
        } else if (op == 1 && g.PersonCount() > 0) {
          // The deletion goes through the editing layer: a random person is focused, then the
          // delete handler runs.
          e.sel.FocusKind = QStringLiteral("Person");
          e.sel.FocusNumber = qint16(1 + rng.bounded(g.PersonCount()));
          e.BLoeschen_Click();
          done << QStringLiteral("delete");
        } else if (op == 2) {
          // Undo and redo may run with nothing to undo or redo; the index must match the scan
          // afterwards all the same.
          g.history.undo(g);
          done << QStringLiteral("undo");
        } else if (op == 3) {
          g.history.redo(g);
          done << QStringLiteral("redo");
        } else if (op == 4 && g.PersonCount() > 10) {
          // x lies in -10000..9999 and y in 0..19999.
          host.topLeft = QPointF(rng.bounded(20000) - 10000, rng.bounded(20000));
          commands.MBEinfuegen_Click(someRecords(g, 1 + int(rng.bounded(g.PersonCount() - 5)), 6));
          done << QStringLiteral("paste");
        } else if (op == 5 && rng.bounded(4) == 0) {
          buildGenogramFromGedcom(g, readGedcom(imported));
          done << QStringLiteral("import");
        } else if (op == 6 && g.LineCount() > 0) {
          UndoStep undo(g, QStringLiteral("line"));
          // The line slot is chosen at random between 1 and LineCount.
          g.store.lines.remove(1 + int(rng.bounded(g.LineCount())));
          done << QStringLiteral("line deleted");
        }
        // Some steps ask nothing, so that changes pile up between queries.
        if (rng.bounded(3) == 0) continue;
        const QRectF box = drawingBox(g);
        for (int q = 0; q < 12; ++q) {
          const QRectF a = randomArea(rng, box);
          SpatialHits hits;
          g.spatial().query(g, a, hits);
          // The vectors are compared exactly, so the index must give the same slots as scan, in
          // the same ascending order, with no duplicates.
          const std::vector<int>* lists[] = {&hits.persons, &hits.partnerships, &hits.parenthoods,
                                             &hits.comments, &hits.lines};
          for (int k = 0; k < 5; ++k)
            if (*lists[k] != scan(g, kKinds[k], a))
              QFAIL(qPrintable(QStringLiteral("seed %1, kind %2, after %3").arg(seed).arg(k).arg(done.join(", "))));
        }
      }
      // Confirms that each seed really ran undo, paste and delete at least once.
      QVERIFY(done.contains("undo") && done.contains("paste") && done.contains("delete"));
    }
  }

  // Under the mouse: every hit test finds the record a walk over all
  // records finds, on points close to the records and on overlaps.
  void hitTestsMatchTheFullWalk() {
    QRandomGenerator rng(17);
    Genogram g;
    // The sample points use seed 17; the 300-person document is generated with seed 5.
    generateGenogram(g, 300, 5);
    // Overlapping persons and comments: the last one drawn must win.
    for (int s = 2; s <= 40; s += 2) {
      PersonRecord& p = g.store.persons.edit(s);
      p.X = g.store.persons.at(s - 1).X + 100;
      p.Y = g.store.persons.at(s - 1).Y;
    }
    for (int b : {0, 1}) {
      // The whole sampling runs under both values of PartnerLineBelow.
      g.layout.PartnerLineBelow = b ? kTrue : kFalse;
      for (int i = 0; i < 1500; ++i) {
        QPointF pt;
        // There are four sources for a point: a person's position, a partnership anchor, the
        // midpoint between a parenthood's child Y and anchor Y, or 10 inside a comment's corner.
        // With no comments, pick 3 leaves the point at the origin before jitter.
        const int pick = int(rng.bounded(4));
        if (pick == 0) {
          const PersonRecord& p = g.store.persons.at(1 + int(rng.bounded(g.PersonCount())));
          pt = QPointF(p.X, p.Y);
        } else if (pick == 1) {
          const PartnershipRecord& p = g.store.partnerships.at(1 + int(rng.bounded(g.PartnershipCount())));
          pt = QPointF(p.AnchorX.toDouble(), p.AnchorY.toDouble());
        } else if (pick == 2) {
          const ParenthoodRecord& p = g.store.parenthoods.at(1 + int(rng.bounded(g.ParenthoodCount())));
          pt = QPointF(p.ChildX.toDouble(), (p.ChildY.toDouble() + p.AnchorY.toDouble()) / 2);
        } else if (g.CommentCount() > 0) {
          const CommentRecord& c = g.store.comments.at(1 + int(rng.bounded(g.CommentCount())));
          pt = QPointF(c.X.toDouble() + 10, c.Y.toDouble() + 10);
        }
        // The jitter of up to ±200 on each axis puts points near records, not only on them.
        pt += QPointF(rng.bounded(400) - 200, rng.bounded(400) - 200);
        int indexed[6], walked[6];
        for (int pass = 0; pass < 2; ++pass) {
          // Pass 0 queries with the index on, pass 1 with it off, so the same six hit tests run
          // once indexed and once as a full walk.
          g.spatial().setEnabled(pass == 0);
          int* r = pass == 0 ? indexed : walked;
          r[0] = TextFinden(g, pt.x(), pt.y());
          r[1] = LinieFinden(g, pt.x(), pt.y());
          r[2] = KnotenFinden(g, pt.x(), pt.y());
          r[3] = PersonFinden(g, pt.x(), pt.y());
          r[4] = BeziehungFinden(g, pt.x(), pt.y());
          r[5] = ElternschaftFinden(g, pt.x(), pt.y());
        }
        // Re-enabled so that the next sample, and anything after the loop, starts with the index
        // on.
        g.spatial().setEnabled(true);
        // Each of the six hit tests must return the same result both ways.
        for (int k = 0; k < 6; ++k) QCOMPARE(indexed[k], walked[k]);
      }
    }
  }
};

KINSCRIBE_TEST(SpatialIndexTest)
#include "spatial_index_test.moc"
