// Gestures on the real canvas of the main window: mouse events in pixels,
// the modal dialogs answered while they are open.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "when_modal.h"
#include "app/canvas.h"
#include "app/canvas_editing.h"
#include "app/main_window.h"
#include "window_fixture.h"
#include "fixtures.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"
#include "test_registry.h"

namespace {

// Snapping with a grid of 150 units makes every snapped position a multiple of 150, which the
// tests check with fmod.
struct Editor : StartedWindow {
  Editor() {
    g().layout.SnapToGrid = kTrue;
    g().layout.GridSize = 150;
  }
  QPointF px(double x, double y) const { return c->toPixel(QPointF(x, y)); }

  // Events carry pixel positions converted from document coordinates and are delivered
  // synchronously, so each gesture has taken effect when the call returns.
  void send(QEvent::Type t, QPointF doc, Qt::MouseButton b, Qt::MouseButtons held,
            Qt::KeyboardModifiers m = {}) {
    const QPointF p = px(doc.x(), doc.y());
    QMouseEvent e(t, p, c->mapToGlobal(p), b, held, m);
    QApplication::sendEvent(c, &e);
  }
  void press(QPointF d, Qt::KeyboardModifiers m = {}) { send(QEvent::MouseButtonPress, d, Qt::LeftButton, Qt::LeftButton, m); }
  // A move reports no changed button but the left button held, which is what a drag looks like to
  // the canvas.
  void move(QPointF d, Qt::KeyboardModifiers m = {}) { send(QEvent::MouseMove, d, Qt::NoButton, Qt::LeftButton, m); }
  void release(QPointF d, Qt::KeyboardModifiers m = {}) { send(QEvent::MouseButtonRelease, d, Qt::LeftButton, Qt::NoButton, m); }
  // The extra move to the midpoint gives the canvas motion in two steps before the drop, not one
  // jump.
  void drag(QPointF a, QPointF b, Qt::KeyboardModifiers m = {}) {
    press(a, m);
    move((a + b) / 2, m);
    move(b, m);
    release(b, m);
  }
  // Same order of events that a real double-click produces: press, release, double-click event,
  // release.
  void doubleClick(QPointF d, Qt::KeyboardModifiers m = {}) {
    press(d, m);
    release(d, m);
    send(QEvent::MouseButtonDblClick, d, Qt::LeftButton, Qt::LeftButton, m);
    release(d, m);
  }
  // A person at the exact point, without dialog (Ctrl double-click).
  void square(QPointF d) { doubleClick(d, Qt::ControlModifier); }
};


}  // namespace

class CanvasGesturesTest : public QObject {
  Q_OBJECT
 private slots:
  void doubleClickOnEmptyCanvas() {
    Editor e;
    // Pixels map to fractions of units: the exact point is where the pixel lands.
    e.doubleClick(QPointF(1000, 3000), Qt::ShiftModifier);
    QCOMPARE(e.g().PersonCount(), 1);
    QCOMPARE(e.g().store.persons.at(1).Symbol, quint8(2));
    const QPointF exact = e.c->toDocument(e.px(1000, 3000));
    QCOMPARE(e.g().store.persons.at(1).X, exact.x());
    e.doubleClick(QPointF(3000, 3000), Qt::ControlModifier);
    QCOMPARE(e.g().store.persons.at(2).Symbol, quint8(1));
    // Without modifiers the person dialog opens at the rounded point.
    whenModal([](QWidget* d) {
      QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("txtName")), QStringLiteral("Berg"));
      QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
    });
    // Off-grid on purpose: 5010 is no multiple of 150, so an unsnapped person would fail the fmod
    // checks below.
    e.doubleClick(QPointF(5010, 2990));
    QCOMPARE(e.g().PersonCount(), 3);
    const PersonRecord& p = e.g().store.persons.at(3);
    QCOMPARE(p.Surname, QStringLiteral("Berg"));
    QCOMPARE(std::fmod(p.X, 150.0), 0.0);
    QCOMPARE(std::fmod(p.Y, 150.0), 0.0);
    // After the dialog the person marker shows and the delete action is enabled for the new
    // person.
    QVERIFY(e.ed->editing().markers.PersonSymbol.visible);
    QVERIFY(e.w->action(QStringLiteral("MBPersonLöschen"))->isEnabled());
    QVERIFY(e.g().Modified);
  }

  void dragMovesWithGridAndDrops() {
    Editor e;
    e.square(QPointF(0, 3000));
    e.square(QPointF(3000, 3000));
    // Read back because a Ctrl double-click places the person at the exact pixel point, not at 0.
    const double x0 = e.g().store.persons.at(1).X;
    e.drag(QPointF(x0, 3000), QPointF(x0 + 1000, 3500));
    const PersonRecord& moved = e.g().store.persons.at(1);
    QCOMPARE(std::fmod(moved.X, 150.0), 0.0);
    QCOMPARE(std::fmod(moved.Y, 150.0), 0.0);
    // Snapping moves the drop at most half a grid step, 150 / 2 = 75 units, plus a small
    // tolerance.
    QVERIFY(qAbs(moved.X - (x0 + 1000)) <= 75.01);
    // Shift drop on the other person: unmarried partners at once.
    e.drag(QPointF(moved.X, moved.Y), QPointF(e.g().store.persons.at(2).X, 3000), Qt::ShiftModifier);
    QCOMPARE(e.g().PartnershipCount(), 1);
    QCOMPARE(e.g().store.partnerships.at(1).Kind.toString(), QStringLiteral("P"));
    // A child dropped on the partnership line with Ctrl.
    e.square(QPointF(1800, 6000));
    const PartnershipRecord& k = e.g().store.partnerships.at(1);
    // The midpoint between the line's two ends at its anchor height lies on the partnership line.
    const QPointF onLine((k.X1.toDouble() + k.X2.toDouble()) / 2, k.AnchorY.toDouble());
    e.drag(QPointF(e.g().store.persons.at(3).X, e.g().store.persons.at(3).Y), onLine, Qt::ControlModifier);
    QCOMPARE(e.g().ParenthoodCount(), 1);
    QCOMPARE(e.g().store.partnerships.at(1).ChildCounts.toString(), QStringLiteral("001#000"));
  }

  void selectionMovedAndDeleted() {
    Editor e;
    e.square(QPointF(0, 3000));
    e.square(QPointF(1500, 3000));
    e.square(QPointF(6000, 3000));
    const double x2 = e.g().store.persons.at(2).X;
    // A rubber band from (-1000, 2000) to (2500, 4000) encloses the persons at x 0 and 1500 but
    // not the one at 6000.
    e.drag(QPointF(-1000, 2000), QPointF(2500, 4000));
    QCOMPARE(e.ed->editing().sel.FocusKind, QStringLiteral("Auswahl2"));
    QVERIFY(e.ed->editing().markers.PersonSymbol.visible);
    // Dragging inside the selection moves both selected persons 1500 units down, from 3000 to
    // about 4500, and keeps x; the third stays where it was.
    e.drag(QPointF(500, 3800), QPointF(500, 5300));
    QVERIFY(qAbs(e.g().store.persons.at(2).Y - 4500) < 20);
    QCOMPARE(e.g().store.persons.at(2).X, x2);
    QCOMPARE(e.g().store.persons.at(3).Y, e.c->toDocument(e.px(6000, 3000)).y());
    // The scripted prompt says Yes to the delete question, and events keep running while it asks.
    e.prompts.answers = {PromptAnswer::Yes};
    e.prompts.runEventsWhileAsking = true;
    e.c->setFocus();
    QTest::keyClick(e.c, Qt::Key_Delete);
    QCOMPARE(e.prompts.asked.size(), 1);
    QCOMPARE(e.g().PersonCount(), 1);
    // The deletion, question and all, is one step: undo brings both persons back.
    QAction* undo = e.w->action(QStringLiteral("MBRückgängig"));
    QVERIFY(undo->isEnabled());
    QVERIFY2(undo->text().contains(QStringLiteral("Löschen")), qPrintable(undo->text()));
    QTest::keyClick(e.w.get(), Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(e.g().PersonCount(), 3);
  }

  // The line tool is active until one line is finished; the cursor shows it and returns to the
  // arrow at the end.
  void freeLineDrawnAndClosed() {
    Editor e;
    e.w->toolButton(QStringLiteral("Linie"))->trigger();
    QCOMPARE(e.c->cursor().shape(), Qt::CrossCursor);
    e.press(QPointF(0, 3000));
    e.move(QPointF(2000, 3000));
    e.move(QPointF(2000, 5000));
    e.move(QPointF(0, 5000));
    QCOMPARE(e.ed->editing().markers.rubberStrokes.size(), 4);
    // Releasing near the start point closes the line: five points with the last equal to the
    // first.
    e.release(QPointF(40, 3050));
    QCOMPARE(e.g().LineCount(), 1);
    const LineRecord& l = e.g().store.lines.at(1);
    QCOMPARE(l.Points.size(), 5);
    QCOMPARE(l.Points.first(), l.Points.last());
    QCOMPARE(e.c->cursor().shape(), Qt::ArrowCursor);
  }

  void escapeCancelsADrag() {
    Editor e;
    e.square(QPointF(0, 3000));
    const PersonRecord before = e.g().store.persons.at(1);
    // Cleared after the set-up so that only the cancelled drag could set it again.
    e.g().Modified = false;
    e.press(QPointF(before.X, before.Y));
    e.move(QPointF(2000, 3000));
    e.c->setFocus();
    QTest::keyClick(e.c, Qt::Key_Escape);
    // Moves and release after Escape must no longer move the person.
    e.move(QPointF(2100, 3000));
    e.release(QPointF(2100, 3000));
    QCOMPARE(e.g().store.persons.at(1), before);
    QVERIFY(!e.g().Modified);
    QVERIFY(!e.ed->editing().markers.PersonSymbol.visible);
  }
};

KINSCRIBE_TEST(CanvasGesturesTest)
#include "canvas_gestures_test.moc"
