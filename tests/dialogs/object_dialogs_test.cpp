/*
 * Qt Test cases that drive the object dialogs like a user: each finds controls by object name,
 * sets or clicks them, and then checks the dialog's working copy or, after OK or cancel, the
 * records in the document's store. Most tests build a small document through the editing fixtures,
 * set the selection focus, and copy the focused record into the genogram's current record before
 * they construct the dialog, because the dialog reads from that current record. Colour, font and
 * feature-layout pickers are replaced by hook functions, so no modal window opens. Drawing is
 * checked through a recording surface or a rendered image.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dialogs/dialog_support.h"
#include "dialogs/partnership_dialog.h"
#include "dialogs/person_dialog.h"
#include "dialogs/small_dialogs.h"
#include "editing_fixtures.h"
#include "fixtures.h"
#include "render/drawing_surface.h"
#include "test_registry.h"

namespace {

// Looks a control up among all descendants by object name and stops the whole run with qFatal when
// none matches, so a renamed control fails at once with its name instead of crashing later on a
// null pointer.
template <class T>
T* child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QString::fromUtf8(name));
  if (!c) qFatal("no control %s", name);
  return c;
}

// A document with a married couple and one child; the partnership focused.
struct Family {
  Genogram g;
  // Declared after g on purpose: members are built in declaration order, so the genogram exists
  // before Editing is constructed on it.
  Editing e{g};
  PersonRecord a, b, c;
  Family() {
    a = addPerson(e, 0, 0, 1, QStringLiteral("Meier"), QStringLiteral("Hans"));
    b = addPerson(e, 1200, 0, 2, QStringLiteral("Meier"), QStringLiteral("Eva"));
    c = addPerson(e, 600, 1500);
    marry(e, a, b);
    // Links the third person as a child of partnership 1, the one made by marry just above, which
    // gives the document its one parenthood.
    addChild(e, c, 1);
  }
  // Must run before a dialog is constructed: the dialog takes its values from
  // g.CurrentPartnership, which is copied here from stored record 1, and the focus kind and number
  // tell the commit which record to write back.
  void focusPartnership() {
    e.sel.FocusKind = QStringLiteral("KnotenBeziehung");
    e.sel.FocusNumber = 1;
    g.CurrentPartnership = g.store.partnerships.at(1);
  }
};

}  // namespace

class ObjectDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs after every test slot and clears the scripted pickers, so a colour or font answer set in
  // one test never reaches a later one.
  void cleanup() {
    colorDialogHook = nullptr;
    fontDialogHook = nullptr;
  }

  // Traces one record into the controls: Kind "E2" ticks the partnership box, married and
  // identical twins; Separation 2 ticks both separated and divorced; the comment is split at "#$#"
  // into the one-line comment and the arrow comment, with "<br>" shown as a newline; ArrowFlags 3
  // ticks chkDistanziert.
  void partnershipOpensFromRecord() {
    Family f;
    f.focusPartnership();
    f.g.CurrentPartnership.Kind = Variant::string(QStringLiteral("E2"));
    f.g.CurrentPartnership.Separation = Variant::integer(2);
    f.g.CurrentPartnership.Comment = QStringLiteral("seit Jahren#$#erste Zeile<br>zweite Zeile");
    f.g.CurrentPartnership.ArrowFlags = 3;
    frmBeziehungNeu d(f.e, {}, true);
    QVERIFY(child<QCheckBox>(&d, "chkPartnerschaft")->isChecked());
    QVERIFY(child<QRadioButton>(&d, "optVerheiratet")->isChecked());
    QVERIFY(child<QCheckBox>(&d, "chkEineiig")->isChecked());
    QVERIFY(!child<QCheckBox>(&d, "chkZweieiig")->isChecked());
    QVERIFY(child<QCheckBox>(&d, "chkGetrennt")->isChecked());
    QVERIFY(child<QCheckBox>(&d, "chkGeschieden")->isChecked());
    QCOMPARE(child<QLineEdit>(&d, "txtKommentar")->text(), QStringLiteral("seit Jahren"));
    QCOMPARE(child<QPlainTextEdit>(&d, "txtPfeilKommentar")->toPlainText(),
             QStringLiteral("erste Zeile\nzweite Zeile"));
    QVERIFY(child<QCheckBox>(&d, "chkDistanziert")->isChecked());
    QCOMPARE(d.findChild<QTabWidget*>(QStringLiteral("tabs"))->currentIndex(), 1);  // arrow tab
    // Equality with the source record shows that loading the controls writes nothing back into the
    // working copy.
    QCOMPARE(d.workingCopy(), f.g.CurrentPartnership);  // opening changes nothing
  }

  // Each control writes the working copy at once: divorced also ticks separated and sets
  // Separation 2; friends plus fraternal twins give "P1"; identical twins untick fraternal, so the
  // two boxes exclude each other, and give "P2".
  void partnershipControlsWriteTheCopy() {
    Family f;
    f.focusPartnership();
    frmBeziehungNeu d(f.e, {}, true);
    auto* divorced = child<QCheckBox>(&d, "chkGeschieden");
    divorced->setChecked(true);
    QVERIFY(child<QCheckBox>(&d, "chkGetrennt")->isChecked());
    QCOMPARE(d.workingCopy().Separation.toDouble(), 2.0);
    child<QRadioButton>(&d, "optBefreundet")->setChecked(true);
    child<QCheckBox>(&d, "chkZweieiig")->setChecked(true);
    QCOMPARE(d.workingCopy().Kind.toString(), QStringLiteral("P1"));
    child<QCheckBox>(&d, "chkEineiig")->setChecked(true);
    QVERIFY(!child<QCheckBox>(&d, "chkZweieiig")->isChecked());
    QCOMPARE(d.workingCopy().Kind.toString(), QStringLiteral("P2"));
    child<QComboBox>(&d, "cboKinder")->setCurrentIndex(3);
    // Combo index 3 gives "003" after the separator.
    QCOMPARE(d.workingCopy().ChildCounts.toString(), QStringLiteral("001#003"));
    QTest::keyClicks(child<QLineEdit>(&d, "txtKommentar"), QStringLiteral("Notiz"));
    child<QPlainTextEdit>(&d, "txtPfeilKommentar")->setPlainText(QStringLiteral("eins\nzwei"));
    // The two comment fields are joined with "#$#", and the newline is stored as "<br>", which
    // reverses the split seen on opening.
    QCOMPARE(d.workingCopy().Comment, QStringLiteral("Notiz#$#eins<br>zwei"));
    child<QCheckBox>(&d, "chkPfeil")->setChecked(true);
    child<QCheckBox>(&d, "chkKonflikt")->setChecked(true);
    // Ticking chkPfeil and chkKonflikt yields the flag value 5.
    QCOMPARE(d.workingCopy().ArrowFlags, quint8(5));
    QVERIFY(!child<QCheckBox>(&d, "chkVerdeckt")->isEnabled());
    child<QCheckBox>(&d, "chkGestoert")->setChecked(true);
    QVERIFY(child<QCheckBox>(&d, "chkVerdeckt")->isEnabled());
    // A cancelled colour dialog keeps the colour.
    colorDialogHook = [](qint32) { return std::nullopt; };
    // A hook that returns nullopt stands for a cancelled picker; the colour is kept so the next
    // comparison can show it unchanged.
    const qint32 before = d.workingCopy().ArrowColor.toLong();
    QTest::mouseClick(child<QPushButton>(&d, "cmdPfeilFarbe"), Qt::LeftButton);
    QCOMPARE(d.workingCopy().ArrowColor.toLong(), before);
    colorDialogHook = [](qint32) { return std::optional<qint32>(rgb(1, 2, 3)); };
    QTest::mouseClick(child<QPushButton>(&d, "cmdPfeilFarbe"), Qt::LeftButton);
    QCOMPARE(d.workingCopy().ArrowColor.toLong(), rgb(1, 2, 3));
    // Only OK copies the working copy into the store; the parenthood count stays 1 because the
    // partnership box is still ticked.
    d.BOK_Click();
    QCOMPARE(f.g.store.partnerships.at(1).Kind.toString(), QStringLiteral("P2"));
    QCOMPARE(f.g.store.partnerships.at(1).Comment, QStringLiteral("Notiz#$#eins<br>zwei"));
    QCOMPARE(f.g.ParenthoodCount(), 1);
    QVERIFY(f.g.Modified);
  }

  // Unticking the partnership disables the children combo, and on OK the record's Kind becomes "N"
  // and its parenthood is removed.
  void untickedPartnershipDropsChildLines() {
    Family f;
    f.focusPartnership();
    frmBeziehungNeu d(f.e, {}, true);
    child<QCheckBox>(&d, "chkPartnerschaft")->setChecked(false);
    QVERIFY(!child<QComboBox>(&d, "cboKinder")->isEnabled());
    QTest::mouseClick(child<QPushButton>(&d, "BOK"), Qt::LeftButton);
    QCOMPARE(f.g.store.partnerships.at(1).Kind.toString(), QStringLiteral("N"));
    QCOMPARE(f.g.ParenthoodCount(), 0);
  }

  void cancelLeavesTheDocument() {
    Family f;
    f.focusPartnership();
    // Cleared first, so that any true value seen at the end would have to come from one of the
    // dialogs.
    f.g.Modified = false;
    const RecordStore before = f.g.store;
    {
      frmBeziehungNeu d(f.e, {}, true);
      child<QCheckBox>(&d, "chkPartnerschaft")->setChecked(false);
      QTest::mouseClick(child<QPushButton>(&d, "BAbbrechen"), Qt::LeftButton);
      QCOMPARE(d.result(), int(QDialog::Rejected));
    }
    // Cancelling clears the focus to "Kein", so focus and current parenthood must be set again
    // before the next dialog opens.
    QCOMPARE(f.e.sel.FocusKind, QStringLiteral("Kein"));
    f.e.sel.FocusKind = QStringLiteral("Elternschaft");
    f.e.sel.FocusNumber = 1;
    f.g.CurrentParenthood = f.g.store.parenthoods.at(1);
    {
      frmElternschaft d(f.e, {}, true);
      child<QRadioButton>(&d, "optAdoptiv")->setChecked(true);
      QTest::keyClick(&d, Qt::Key_Escape);
    }
    QCOMPARE(f.e.sel.FocusKind, QStringLiteral("Kein"));
    QVERIFY(f.g.store.persons.at(1) == before.persons.at(1));
    QCOMPARE(f.g.store.parenthoods.at(1), before.parenthoods.at(1));
    QCOMPARE(f.g.store.partnerships.at(1), before.partnerships.at(1));
    QVERIFY(!f.g.Modified);
  }

  // Three arrow lines with one severed: the count 1 + 2 * (2 + 2) = 9 is one whole line plus, for
  // each of the other two, two segments and two strokes at the gap.
  void partnershipPreviewSeveredLines() {
    PartnershipRecord r;
    r.ArrowFlags = 1;
    r.ArrowLines = 3;
    r.ArrowSevered = 1;
    r.SeveredKind = 0;
    r.ArrowWidth = 2;
    RecordingSurface s;
    drawPartnershipPreview(s, r, true, false, true, 0);
    // The first line whole, the other two in two parts with two strokes each
    // at the gap.
    const auto lines = s.ofKind(RecordingSurface::LineOp);
    QCOMPARE(lines.size(), 1 + 2 * (2 + 2));
    // The first line runs from x 215 to 3135 - 215 = 2920, at height 457.5 - 90 = 367.5.
    QCOMPARE(lines[0].points[0], QPointF(215, 457.5 - 90));
    QCOMPARE(lines[0].points[1], QPointF(3135 - 215, 457.5 - 90));
    // Partnership with two hinted children: the line and two ticks.
    RecordingSurface p;
    drawPartnershipPreview(p, r, false, true, true, 2);
    const auto plines = p.ofKind(RecordingSurface::LineOp);
    // With a hint of two children, three line operations come out: the partnership line first,
    // then one tick on each side of the centre.
    QCOMPARE(plines.size(), 3);
    // The ticks sit 120 to either side of the centre 3135 / 2 = 1567.5, at x 1447.5 and 1687.5,
    // both at y 720.
    QCOMPARE(plines[1].points[0], QPointF(3135 / 2.0 - 120, 720));
    QCOMPARE(plines[2].points[0], QPointF(3135 / 2.0 + 120, 720));
  }

  // Kind "PZ" selects optPflege, and the label texts come from the name list passed to the
  // constructor, whose third entry is empty.
  void parenthoodKindKeepsTwinMark() {
    Family f;
    f.e.sel.FocusKind = QStringLiteral("Elternschaft");
    f.e.sel.FocusNumber = 1;
    f.g.store.parenthoods.edit(1).Kind = Variant::string(QStringLiteral("PZ"));
    f.g.CurrentParenthood = f.g.store.parenthoods.at(1);
    frmElternschaft d(f.e, {QStringLiteral("Meier Hans"), QStringLiteral("Meier Eva"), {}}, true);
    QVERIFY(child<QRadioButton>(&d, "optPflege")->isChecked());
    QCOMPARE(child<QLabel>(&d, "lblElternteil1")->text(), QStringLiteral("Meier Hans"));
    child<QRadioButton>(&d, "optAdoptiv")->setChecked(true);
    QTest::keyClicks(child<QLineEdit>(&d, "txtKommentar"), QStringLiteral("seit 1990"));
    child<QComboBox>(&d, "lstDicke")->setCurrentIndex(4);
    d.BOK_Click();
    const ParenthoodRecord& e = f.g.store.parenthoods.at(1);
    // The twin mark is derived again on commit: a single child is no twin.
    QCOMPARE(e.Kind.toString(), QStringLiteral("A "));
    QCOMPARE(e.Comment, QStringLiteral("seit 1990"));
    // Width list index 4 gives LineWidth 5: the list holds widths from 1 upward.
    QCOMPARE(e.LineWidth, quint8(5));
    // OK in this dialog clears the focus to "Kein", as cancel does.
    QCOMPARE(f.e.sel.FocusKind, QStringLiteral("Kein"));
  }

  // The stored text uses CRLF, the edit shows plain newlines, and the commit converts back, so the
  // three lines come out joined by CRLF.
  void commentDialog() {
    Genogram g;
    ScriptedEditingHost host;
    Editing e(g, &host);
    g.CurrentComment.X = Variant::real(0);
    g.CurrentComment.Y = Variant::real(0);
    g.CurrentComment.Text = QStringLiteral("Zeile 1\r\nZeile 2");
    g.CurrentComment.Font = g.layout.TitleFont;
    g.CurrentComment.RightAligned = Variant::integer(1);
    g.TextUebertragen(1);
    e.sel.FocusKind = QStringLiteral("Text");
    e.sel.FocusNumber = 1;
    frmText d(e, true);
    // The window must be shown and exposed before keys are sent, or setFocus and the Return key
    // presses would not reach the widgets.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(child<QRadioButton>(&d, "optRechts")->isChecked());
    auto* text = child<QPlainTextEdit>(&d, "txtKommentar");
    QCOMPARE(text->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
    text->setFocus();
    text->moveCursor(QTextCursor::End);
    QTest::keyClick(text, Qt::Key_Return);  // a line break, not OK
    QTest::keyClicks(text, QStringLiteral("Zeile 3"));
    QVERIFY(d.isVisible());
    // The font hook edits the spec in place and returns true, which counts as an accepted font
    // choice.
    fontDialogHook = [](FontSpec& f) {
      f.Name = QStringLiteral("Liberation Serif");
      f.Bold = kTrue;
      return true;
    };
    QTest::mouseClick(child<QPushButton>(&d, "cmdSchrift"), Qt::LeftButton);
    child<QCheckBox>(&d, "chkTransparent")->setFocus();
    QTest::keyClick(child<QCheckBox>(&d, "chkTransparent"), Qt::Key_Return);  // OK
    QVERIFY(!d.isVisible());
    const CommentRecord& c = g.store.comments.at(1);
    QCOMPARE(c.Text, QStringLiteral("Zeile 1\r\nZeile 2\r\nZeile 3"));
    QCOMPARE(c.RightAligned.toDouble(), 1.0);
    QCOMPARE(c.Font.Name, QStringLiteral("Liberation Serif"));
    QCOMPARE(c.Font.Bold, kTrue);
    // Unlike the partnership and parenthood dialogs, OK here keeps the focus on the comment.
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Text"));
  }

  // Dash style 2 ticks chkGestrichelt, and width 4 selects "4" in the list.
  void lineDialog() {
    Genogram g;
    Editing e(g);
    g.CurrentLine.Points = {QPoint(0, 0), QPoint(100, 0)};
    g.CurrentLine.DashStyle = 2;
    g.CurrentLine.LineWidth = 4;
    g.LinieUebertragen(1);
    e.sel.FocusKind = QStringLiteral("Linie");
    e.sel.FocusNumber = 1;
    {
      frmLinie d(e);
      d.show();
      QVERIFY(child<QCheckBox>(&d, "chkGestrichelt")->isChecked());
      QCOMPARE(child<QComboBox>(&d, "lstDicke")->currentText(), QStringLiteral("4"));
      const auto strokes = d.previewStrokes();
      QCOMPARE(strokes.size(), 6);
      // Six dashes of length L, each followed by an equal gap: dash 5 starts at p1 + 10L and ends
      // at p1 + 11L, which is written as p1 - L + 12L.
      QCOMPARE(strokes.last().p2().x(), strokes.first().p1().x() - strokes.first().length() + 12 * strokes.first().length());
      child<QCheckBox>(&d, "chkGestrichelt")->setChecked(false);
      QCOMPARE(d.previewStrokes().size(), 1);
      d.BAbbrechen_Click();
    }
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Linie"));  // cancel keeps the focus
    QCOMPARE(g.store.lines.at(1).DashStyle, qint16(2));
    {
      frmLinie d(e);
      // Index 7 gives width 8, and unticking the dash box stores DashStyle 0; both points stay.
      child<QComboBox>(&d, "lstDicke")->setCurrentIndex(7);
      child<QCheckBox>(&d, "chkGestrichelt")->setChecked(false);
      d.BOK_Click();
    }
    QCOMPARE(g.store.lines.at(1).LineWidth, quint8(8));
    QCOMPARE(g.store.lines.at(1).DashStyle, qint16(0));
    QCOMPARE(g.store.lines.at(1).Points.size(), 2);
  }

  // The dialog is built with the current width: cancel keeps it even after the list was changed,
  // width 7 is shown and kept, and index 4 gives 5.
  void widthDialog() {
    frmDicke cancelled(3);
    cancelled.list()->setCurrentIndex(0);
    cancelled.BAbbrechen_Click();
    QCOMPARE(cancelled.F, 3);
    frmDicke wide(7);  // a free line's width: shown and kept
    QCOMPARE(wide.list()->currentText(), QStringLiteral("7"));
    wide.BOK_Click();
    QCOMPARE(wide.F, 7);
    frmDicke chosen(2);
    chosen.list()->setCurrentIndex(4);
    chosen.BOK_Click();
    QCOMPARE(chosen.F, 5);
  }

  void personSizeAndPresets() {
    Genogram g;
    Editing e(g);
    addPerson(e, 0, 0, 0);
    e.sel.FocusKind = QStringLiteral("Person");
    e.sel.FocusNumber = 1;
    g.CurrentPerson = g.store.persons.at(1);
    {
      frmPerson d(e, true);
      auto* size = child<QComboBox>(&d, "cboGroesse");
      QCOMPARE(size->currentText(), QStringLiteral("100%"));
      size->setEditText(QStringLiteral("300%"));
      // An edit text over the limit leaves the working copy at 1.0 instead of being taken as 3.0.
      QCOMPARE(d.workingCopy().Size, 1.0);
      // Presets depend on the current symbol: 4 turns no symbol into a crossed square at half size
      // but leaves a circle a circle, 3 sets both colours to 0 and unticks crossed, and 5 gives no
      // symbol with a cross.
      d.preset(4);  // stillbirth on no symbol: a square, half size, crossed
      QVERIFY(child<QRadioButton>(&d, "optSymbol1")->isChecked());
      QVERIFY(child<QCheckBox>(&d, "chkDurchkreuzt")->isChecked());
      QCOMPARE(size->currentText(), QStringLiteral("50%"));
      child<QRadioButton>(&d, "optSymbol2")->setChecked(true);
      d.preset(4);  // on a circle it stays a circle
      QVERIFY(child<QRadioButton>(&d, "optSymbol2")->isChecked());
      d.preset(3);  // miscarriage: small black disc
      QCOMPARE(d.workingCopy().FillColor.toLong(), 0);
      QCOMPARE(d.workingCopy().ForeColor.toLong(), 0);
      QVERIFY(!child<QCheckBox>(&d, "chkDurchkreuzt")->isChecked());
      d.preset(5);  // abortion: a cross alone
      QVERIFY(child<QRadioButton>(&d, "optSymbol0")->isChecked());
      QVERIFY(child<QCheckBox>(&d, "chkDurchkreuzt")->isChecked());
      size->setEditText(QStringLiteral("300%"));
      d.BOK_Click();
    }
    QCOMPARE(g.store.persons.at(1).Size, 0.5);  // 300 % is refused
    QCOMPARE(g.store.persons.at(1).Symbol, quint8(0));
    QCOMPARE(g.store.persons.at(1).Crossed, quint8(1));
    // The dialog reads g.CurrentPerson, so it is refreshed from the committed record before the
    // second dialog opens.
    g.CurrentPerson = g.store.persons.at(1);
    {
      frmPerson d(e, true);
      // Without a percent sign, "30" is still read as 30 %, giving Size 0.3.
      child<QComboBox>(&d, "cboGroesse")->setEditText(QStringLiteral("30"));
      QTest::keyClicks(child<QLineEdit>(&d, "txtName"), QStringLiteral("Roth"));
      child<QCheckBox>(&d, "chkVorname")->setChecked(false);
      d.BOK_Click();
    }
    QCOMPARE(g.store.persons.at(1).Size, 0.3);
    QCOMPARE(g.store.persons.at(1).Surname, QStringLiteral("Roth"));
    QCOMPARE(g.store.persons.at(1).ShowFirstName, quint8(0));
  }

  void personNose() {
    // The cases put the centre at (100, 60) in a 200 by 120 box, and angles run from the left (0)
    // through below (90) and right (180) to above (270).
    QCOMPARE(noseAngleFromPointer(100, 110, 200, 120), 90);   // straight below
    QCOMPARE(noseAngleFromPointer(100, 10, 200, 120), 270);   // above
    QCOMPARE(noseAngleFromPointer(10, 60, 200, 120), 0);      // left, level
    QCOMPARE(noseAngleFromPointer(190, 60, 200, 120), 180);   // right, level
    Genogram g;
    Editing e(g);
    addPerson(e, 0, 0, 1);
    e.sel.FocusKind = QStringLiteral("Person");
    e.sel.FocusNumber = 1;
    g.CurrentPerson = g.store.persons.at(1);
    frmPerson d(e, true);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QWidget* box = d.previewWidget();
    // A press with the nose switched off leaves the angle field at its value of 90.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() - 2));
    QCOMPARE(child<QLineEdit>(&d, "txtWinkel")->text(), QStringLiteral("90"));  // nose off: unchanged
    child<QCheckBox>(&d, "chkNase")->setChecked(true);
    QVERIFY(!child<QCheckBox>(&d, "chkHorizontal")->isEnabled());
    // Once the nose is on, chkHorizontal is disabled. A press right of the centre and 30 below it
    // lands between below (90) and right (180).
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(box->width() - 5, box->height() / 2 + 30));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(box->width() - 5, box->height() / 2 + 30));
    const int angle = child<QLineEdit>(&d, "txtWinkel")->text().toInt();
    QVERIFY(angle > 90 && angle < 180);
    d.BOK_Click();
    QCOMPARE(g.store.persons.at(1).Nose.toDouble(), 1.0);
    // Stored as radians shifted by a quarter turn: for example, a field value of 135 gives (135 -
    // 90) / 360 * 2π, about 0.785.
    QVERIFY(qAbs(g.store.persons.at(1).NoseAngle.toDouble() - (angle - 90) / 360.0 * 2 * 3.1415927) < 1e-9);
    // The preview shows the symbol: the box centre is the fill colour.
    const QImage img = personPreview(g.store.persons.at(1), g.layout, {}, {});
    QCOMPARE(QColor(img.pixel(100, 50)), toQColor(g.store.persons.at(1).FillColor.toLong()));
    QCOMPARE(QColor(img.pixel(3, 3)), QColor(Qt::white));
  }

  // Four 16 by 16 red bitmaps are written to a Symbole subfolder, and the dialog's list picks them
  // up from the program folder.
  void personPictograms() {
    const QString folder = tempFolder();
    QDir(folder).mkpath(QStringLiteral("Symbole"));
    for (const char* name : {"a", "b", "c", "d"}) {
      QImage img(16, 16, QImage::Format_RGB32);
      img.fill(Qt::red);
      QVERIFY(img.save(QDir(folder).filePath(QStringLiteral("Symbole/%1.bmp").arg(QLatin1String(name)))));
    }
    Genogram g;
    g.programFolder = folder;
    Editing e(g);
    addPerson(e, 0, 0, 1);
    e.sel.FocusKind = QStringLiteral("Person");
    e.sel.FocusNumber = 1;
    g.CurrentPerson = g.store.persons.at(1);
    frmPerson d(e, true);
    auto* list = child<QListWidget>(&d, "lstPiktogramme");
    QCOMPARE(list->count(), 4);
    auto tick = [&](const QString& name, bool on) {
      list->findItems(name, Qt::MatchExactly).first()->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    };
    tick("a", true);
    tick("c", true);
    tick("b", true);
    // The list keeps the order of ticking, not the alphabetical order, with a semicolon after each
    // name.
    QCOMPARE(d.pictogramList(), QStringLiteral("a;c;b;"));
    tick("a", false);
    tick("d", true);
    // Unticking removes a name in place, and a new tick is appended at the end.
    QCOMPARE(d.pictogramList(), QStringLiteral("c;b;d;"));
    // The preview shows the three pictograms right of the symbol.
    QCOMPARE(QColor(d.preview().pixel(100 + 30 + 3 + 3, 60 - 30 + 5)), QColor(Qt::red));
    d.BOK_Click();
    QCOMPARE(g.store.persons.at(1).Pictograms.toString(), QStringLiteral("c;b;d;"));
  }

  // Double-clicking the first feature's label runs the layout hook once; afterwards the label
  // shows the layout's new text followed by a colon.
  void featureLabelOpensTheLayout() {
    Genogram g;
    Editing e(g);
    addPerson(e, 0, 0, 1);
    e.sel.FocusKind = QStringLiteral("Person");
    e.sel.FocusNumber = 1;
    g.CurrentPerson = g.store.persons.at(1);
    frmPerson d(e, true);
    const QString first = g.layout.Features[0].Label + QLatin1Char(':');
    QLabel* label = nullptr;
    for (QLabel* l : d.findChildren<QLabel*>())
      if (l->text() == first) label = l;
    QVERIFY(label);
    int opened = 0;
    featureLayoutDialogHook = [&](QWidget*) {
      ++opened;
      g.layout.Features[0].Label = QStringLiteral("Hobby");
    };
    QTest::mouseDClick(label, Qt::LeftButton);
    // Reset here, because cleanup clears only the colour and font hooks.
    featureLayoutDialogHook = nullptr;
    QCOMPARE(opened, 1);
    QCOMPARE(label->text(), QStringLiteral("Hobby:"));
  }

  // A new person is prepared with defaults and opened with the second argument false; the delete
  // button is disabled, and cancel adds no person and leaves the document unmodified.
  void cancelledNewPersonLeavesNothing() {
    Genogram g;
    Editing e(g);
    e.sel.PressPoint = QPointF(100, 100);
    PersonVorbelegen(g.CurrentPerson, g.layout);
    e.sel.FocusKind = QStringLiteral("NeuePerson");
    frmPerson d(e, false);
    QVERIFY(!child<QPushButton>(&d, "BLöschen")->isEnabled());
    QTest::keyClicks(child<QLineEdit>(&d, "txtName"), QStringLiteral("Neu"));
    d.BAbbrechen_Click();
    QCOMPARE(g.PersonCount(), 0);
    QVERIFY(!g.Modified);
  }
};

KINSCRIBE_TEST(ObjectDialogsTest)
#include "object_dialogs_test.moc"
