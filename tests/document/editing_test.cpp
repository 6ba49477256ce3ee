/*
 * Drives the Editing commands against a Genogram without real dialogs. Persons, partnerships and
 * child lines are built with the fixture helpers, the focus is set through e.sel, and the confirm
 * and delete handlers are called directly or from a ScriptedEditingHost. The checks follow the
 * records slot by slot: deletions take dependent partnerships and child lines with them, a deleted
 * slot is refilled by the last one, and the copies of a person's position and size kept in
 * partnerships and child lines are updated. Prompts are answered by ScriptedPrompts. A generated
 * genogram checks that deleting by rectangle leaves the same store as deleting one person at a
 * time.
 */
#include <QTest>
#include <random>

#include "editing_fixtures.h"
#include "fixtures.h"
#include "genogram_generator.h"
#include "scripted_prompts.h"
#include "test_registry.h"

namespace {

// ChildCounts holds two counts joined by '#', as in "002#003"; countsFirst returns the first,
// which follows the child-line records.
int countsFirst(const PartnershipRecord& p) {
  int n, h;
  parseChildCounts(p.ChildCounts, &n, &h);
  return n;
}
// Returns the second count, for hinted children, which deleting a child line leaves alone.
int countsHinted(const PartnershipRecord& p) {
  int n, h;
  parseChildCounts(p.ChildCounts, &n, &h);
  return h;
}
// Lists one two-letter Kind per child line in slot order: a letter such as L or P, then Z for a
// twin or a space.
QStringList kinds(const Genogram& g) {
  QStringList out;
  for (const ParenthoodRecord& e : g.store.parenthoods) out << e.Kind.toString();
  return out;
}

}  // namespace

class EditingTest : public QObject {
  Q_OBJECT
 private slots:
  void personDeletionTakesDependantsAndLowersCounts() {
    Genogram g;
    Editing e(g);
    // Two couples of grandparents, the person P is a child of both (an
    // adoption), and P has a partner and two children.
    const PersonRecord gf1 = addPerson(e, -3000, 0), gm1 = addPerson(e, -2000, 0, 2);
    const PersonRecord gf2 = addPerson(e, 2000, 0), gm2 = addPerson(e, 3000, 0, 2);
    const PartnershipRecord c1 = marry(e, gf1, gm1), c2 = marry(e, gf2, gm2);
    const PersonRecord p = addPerson(e, 0, 1500), partner = addPerson(e, 1200, 1500, 2);
    const PersonRecord sibling = addPerson(e, -2500, 1500);
    addChild(e, p, c1.Id.toLong());
    addChild(e, sibling, c1.Id.toLong());
    addChild(e, p, c2.Id.toLong());
    const PartnershipRecord couple = marry(e, p, partner);
    const PersonRecord k1 = addPerson(e, 0, 3000), k2 = addPerson(e, 1200, 3000, 2);
    addChild(e, k1, couple.Id.toLong());
    addChild(e, k2, couple.Id.toLong());
    // P's own two child lines, plus the sibling's and the two grandchildren's, make five.
    QCOMPARE(g.ParenthoodCount(), 5);
    QCOMPARE(countsFirst(partnershipById(g, c1.Id.toLong())), 2);
    QCOMPARE(countsFirst(partnershipById(g, c2.Id.toLong())), 1);
    QCOMPARE(countsFirst(partnershipById(g, couple.Id.toLong())), 2);

    e.sel.FocusKind = QStringLiteral("Person");
    e.sel.FocusNumber = qint16(e.personSlotById(p.Id));
    // The marker is shown so that the test can see the deletion hide it.
    e.markers.PersonSymbol.visible = true;
    g.Modified = false;
    e.BLoeschen_Click();

    // Nine persons less P; the couple goes with P, and with it the grandchildren's child lines,
    // while k1 and k2 themselves stay.
    QCOMPARE(g.PersonCount(), 8);
    QCOMPARE(e.personSlotById(p.Id), 0);
    QCOMPARE(g.PartnershipCount(), 2);
    QCOMPARE(e.partnershipSlotById(couple.Id.toLong()), 0);
    QCOMPARE(g.ParenthoodCount(), 1);  // only the sibling's stays
    QCOMPARE(g.store.parenthoods.at(1).Child.toLong(), sibling.Id);
    // Each grandparent couple loses one child line: c1 goes from 2 to 1, and c2 from 1 to 0.
    QCOMPARE(partnershipById(g, c1.Id.toLong()).ChildCounts.toString(), QStringLiteral("001#000"));
    QCOMPARE(partnershipById(g, c2.Id.toLong()).ChildCounts.toString(), QStringLiteral("000#000"));
    QVERIFY(g.Modified);
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Kein"));
    QVERIFY(!e.markers.PersonSymbol.visible);
  }

  void centralPersonFollowsTheMovedSlot_data() {
    QTest::addColumn<int>("central");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("expected");
    // Columns: the slot of the central person, the slot deleted, and the central slot afterwards,
    // where 0 leaves no central person.
    QTest::newRow("central deleted") << 2 << 2 << 0;
    // Deleting slot 2 of four moves the person in slot 4 into slot 2, and the central index
    // follows that person.
    QTest::newRow("last moves into the hole") << 4 << 2 << 2;
    QTest::newRow("unrelated") << 1 << 3 << 1;
    QTest::newRow("last deleted while central") << 4 << 4 << 0;
  }
  void centralPersonFollowsTheMovedSlot() {
    QFETCH(int, central);
    QFETCH(int, deleted);
    QFETCH(int, expected);
    Genogram g;
    Editing e(g);
    for (int i = 0; i < 4; ++i) addPerson(e, i * 1000, 0);
    const qint32 centralId = g.store.persons.at(central).Id;
    g.CentralPerson = qint16(central);
    e.sel.FocusKind = QStringLiteral("Person");
    e.sel.FocusNumber = qint16(deleted);
    e.BLoeschen_Click();
    QCOMPARE(int(g.CentralPerson), expected);
    // Beyond the index, the same person must now sit in the expected slot.
    if (expected) QCOMPARE(g.store.persons.at(expected).Id, centralId);
  }

  void unmarkingPartnershipDropsChildLines() {
    Genogram g;
    Editing e(g);
    const PersonRecord a = addPerson(e, 0, 0), b = addPerson(e, 1200, 0, 2);
    const PartnershipRecord c = marry(e, a, b);
    addChild(e, addPerson(e, 0, 1500), c.Id.toLong());
    addChild(e, addPerson(e, 1200, 1500), c.Id.toLong());
    // Two real child lines and three hinted children.
    g.store.partnerships.edit(1).ChildCounts = Variant::string(QStringLiteral("002#003"));
    // The dialog unticks "Partnerschaft" and confirms; nothing is asked.
    ScriptedPrompts prompts;
    g.setPrompts(&prompts);
    e.sel.FocusKind = QStringLiteral("Beziehung");
    e.BeziehungBearbeiten(1, a, b, g.store.partnerships.at(1));
    g.CurrentPartnership.Kind = Variant::string(QStringLiteral("N"));
    // Confirming drops both child lines but keeps the relation record with its new Kind.
    e.BBOK_Click();
    QCOMPARE(g.ParenthoodCount(), 0);
    QCOMPARE(g.PartnershipCount(), 1);
    QCOMPARE(g.store.partnerships.at(1).Kind.toString(), QStringLiteral("N"));
    // The count of child lines follows the records; hinted children stay.
    QCOMPARE(g.store.partnerships.at(1).ChildCounts.toString(), QStringLiteral("000#003"));
    QVERIFY(prompts.asked.isEmpty());
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Kein"));
  }

  void firstChildPlacesTheLine_data() {
    // Rows: the partnership line below the symbols or between them, and the size of the first
    // child.
    QTest::addColumn<bool>("below");
    QTest::addColumn<double>("childSize");
    QTest::newRow("between, full size") << false << 1.0;
    QTest::newRow("between, half size") << false << 0.5;
    QTest::newRow("below") << true << 1.0;
  }
  void firstChildPlacesTheLine() {
    QFETCH(bool, below);
    QFETCH(double, childSize);
    Genogram g;
    g.layout.PartnerLineBelow = below ? kTrue : kFalse;
    Editing e(g);
    const PersonRecord a = addPerson(e, -600, 0), b = addPerson(e, 600, 0, 2);
    const PartnershipRecord c = marry(e, a, b);
    const double anchorBefore = c.AnchorY.toDouble();
    // With no child yet, the line sits at the persons' Y plus 900 when it runs between the
    // symbols, or at 300 plus half a grid spacing when it runs below them.
    QCOMPARE(anchorBefore, below ? 300 + g.layout.GridSize / 2 : 900.0);
    PersonRecord child = addPerson(e, 0, 2400);
    // Both the stored record and the local copy passed to addChild get the new size, so the two
    // agree.
    g.store.persons.edit(3).Size = childSize;
    child.Size = childSize;
    g.store.partnerships.edit(1).ChildCounts = Variant::string(QStringLiteral("000#002"));
    addChild(e, child, c.Id.toLong());
    const PartnershipRecord& after = g.store.partnerships.at(1);
    // Between the symbols, the first child pulls the line to 600 × size above its centre: 2400 −
    // 600 = 1800 at full size, 2400 − 300 = 2100 at half size. Below the symbols, the line stays
    // where it was.
    const double expected = below ? anchorBefore : 2400 - 600 * childSize;
    QCOMPARE(after.AnchorY.toDouble(), expected);
    // The new child line takes the same anchor height.
    QCOMPARE(g.store.parenthoods.at(1).AnchorY.toDouble(), expected);
    QCOMPARE(after.ChildCounts.toString(), QStringLiteral("001#001"));  // a hint became real
    // The second child leaves the line where it is.
    const PersonRecord second = addPerson(e, 1200, 3000);
    // A child line is already there, so the anchors stay; the counts go from 001#001 to 002#000,
    // one more real line and one hint fewer.
    addChild(e, second, c.Id.toLong());
    QCOMPARE(g.store.partnerships.at(1).AnchorY.toDouble(), expected);
    QCOMPARE(g.store.partnerships.at(1).ChildCounts.toString(), QStringLiteral("002#000"));
    QCOMPARE(g.store.parenthoods.at(2).AnchorY.toDouble(), expected);
  }

  void copiesFollowThePerson() {
    Genogram g;
    // The line runs between the symbols, so a partnership without children recomputes its anchor
    // from the persons' Y.
    g.layout.PartnerLineBelow = kFalse;
    Editing e(g);
    const PersonRecord a = addPerson(e, 0, 0), b = addPerson(e, 1200, 0, 2);
    const PersonRecord c = addPerson(e, 3000, 0, 2);
    marry(e, a, b);
    // Only this partnership gets a child, so only its anchor must survive the edit.
    const PartnershipRecord withChild = marry(e, c, a);
    addChild(e, addPerson(e, 2000, 2000), withChild.Id.toLong());
    const double anchorWithChild = g.store.partnerships.at(2).AnchorY.toDouble();
    // The person dialog changes a's size; its move happens elsewhere.
    e.sel.FocusKind = QStringLiteral("Person");
    e.sel.FocusNumber = 1;
    g.CurrentPerson = g.store.persons.at(1);
    g.CurrentPerson.Size = 0.5;
    // Y and Size are changed together in the working copy that BOK_Click commits for focus slot 1.
    g.CurrentPerson.Y = 600;
    e.BOK_Click();
    const PartnershipRecord& p1 = g.store.partnerships.at(1);
    QCOMPARE(p1.Size1.toDouble(), 0.5);
    QCOMPARE(p1.Y1.toDouble(), 600.0);
    QCOMPARE(p1.AnchorY.toDouble(), 600.0 + 900);  // no children: recomputed
    const PartnershipRecord& p2 = g.store.partnerships.at(2);
    QCOMPARE(p2.Size2.toDouble(), 0.5);  // a is the second person there
    QCOMPARE(p2.Y2.toDouble(), 600.0);
    QCOMPARE(p2.AnchorY.toDouble(), anchorWithChild);  // has children: kept
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Person"));
    QVERIFY(e.markers.PersonSymbol.visible);
    // The marker's corner lies 150 = 300 × 0.5 left of and above the new centre (0, 600).
    QCOMPARE(e.markers.PersonSymbol.rect, QRectF(-150, 450, 307.5, 307.5));
    // The three command flags are set while a person has the focus.
    QVERIFY(e.commands.Zeig && e.commands.Zentralfigur && e.commands.Dicke);
    // The child's copies.
    g.CurrentPerson = g.store.persons.at(4);
    g.CurrentPerson.X = 2100;
    e.sel.FocusNumber = 4;
    // Moving the child copies its X into the child line's ChildX.
    e.BOK_Click();
    QCOMPARE(g.store.parenthoods.at(1).ChildX.toDouble(), 2100.0);
  }

  void twinMarks() {
    Genogram g;
    Editing e(g);
    const PersonRecord f = addPerson(e, 0, 0), m = addPerson(e, 1200, 0, 2);
    const PersonRecord f2 = addPerson(e, 4000, 0), m2 = addPerson(e, 5200, 0, 2);
    const PartnershipRecord c1 = marry(e, f, m), c2 = marry(e, f2, m2);
    const PersonRecord t1 = addPerson(e, 0, 2000), t2 = addPerson(e, 1200, 2000, 2);
    const PersonRecord other = addPerson(e, 4000, 2000);
    addChild(e, t1, c1.Id.toLong());
    addChild(e, t2, c1.Id.toLong());
    addChild(e, other, c2.Id.toLong());
    QCOMPARE(kinds(g), QStringList({"L ", "L ", "L "}));

    // A twin relationship between t1 and t2 (identical twins), an arrow-only record.
    e.BeziehungBearbeiten(0, t1, t2, PartnershipRecord{});  // dialog: scripted cancel
    // The test sets the Kind the dialog would return, then confirms as for a new relation.
    g.CurrentPartnership.Kind = Variant::string(QStringLiteral("N2"));
    e.sel.FocusKind = QStringLiteral("NeueBeziehung");
    e.BBOK_Click();
    // N2 between the two children of c1 marks both their child lines with Z; other's line under c2
    // stays unmarked.
    QCOMPARE(kinds(g), QStringList({"LZ", "LZ", "L "}));

    // Foster parents keep their letter.
    g.store.parenthoods.edit(2).Kind = Variant::string(QStringLiteral("PZ"));
    // Rechecking keeps the first letter set by hand and also the Z, since t1 and t2 are still
    // twins.
    e.checkZwillingsschaften();
    QCOMPARE(kinds(g), QStringList({"LZ", "PZ", "L "}));

    // Twins of different partnerships are not marked.
    e.BeziehungBearbeiten(0, t1, other, PartnershipRecord{});
    g.CurrentPartnership.Kind = Variant::string(QStringLiteral("N1"));
    e.sel.FocusKind = QStringLiteral("NeueBeziehung");
    e.BBOK_Click();
    // t1 and other have different parent couples, so the N1 record marks nobody and the marks stay
    // as before.
    QCOMPARE(kinds(g), QStringList({"LZ", "PZ", "L "}));

    // Deleting the twin record clears the marks.
    e.sel.FocusNumber = qint16(e.partnershipSlotById(g.store.partnerships.at(3).Id.toLong()));
    e.BBLoeschen_Click();
    // Only the Z goes; the P set by hand stays.
    QCOMPARE(kinds(g), QStringList({"L ", "P ", "L "}));
  }

  // A twin relation of any kind ending in "1" (dizygotic) or "2"
  // (monozygotic) marks both children's parenthoods after the edit, named
  // either way round; other kinds mark nobody.
  void twinKinds_data() {
    // Columns: the relation Kind, whether t2 is passed first, and whether both child lines should
    // get the Z.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("secondFirst");
    QTest::addColumn<bool>("twins");
    QTest::newRow("N1") << "N1" << false << true;
    QTest::newRow("N2") << "N2" << false << true;
    QTest::newRow("P1") << "P1" << false << true;
    QTest::newRow("E2") << "E2" << false << true;
    QTest::newRow("N1 named the other way") << "N1" << true << true;
    QTest::newRow("N2 named the other way") << "N2" << true << true;
    QTest::newRow("N") << "N" << false << false;
    QTest::newRow("P") << "P" << false << false;
    QTest::newRow("E") << "E" << false << false;
  }
  void twinKinds() {
    QFETCH(QString, kind);
    QFETCH(bool, secondFirst);
    QFETCH(bool, twins);
    Genogram g;
    Editing e(g);
    const PersonRecord f = addPerson(e, 0, 0), m = addPerson(e, 1200, 0, 2);
    const PartnershipRecord parents = marry(e, f, m);
    const PersonRecord t1 = addPerson(e, 0, 2000), t2 = addPerson(e, 1200, 2000, 2);
    addChild(e, t1, parents.Id.toLong());
    addChild(e, t2, parents.Id.toLong());
    e.BeziehungBearbeiten(0, secondFirst ? t2 : t1, secondFirst ? t1 : t2, PartnershipRecord{});
    g.CurrentPartnership.Kind = Variant::string(kind);
    e.sel.FocusKind = QStringLiteral("NeueBeziehung");
    e.BBOK_Click();
    // The twin relation is stored next to the parents' partnership.
    QCOMPARE(g.PartnershipCount(), 2);
    QCOMPARE(kinds(g), twins ? QStringList({"LZ", "LZ"}) : QStringList({"L ", "L "}));
  }

  void parenthoodDeletionLowersCount() {
    Genogram g;
    Editing e(g);
    const PersonRecord a = addPerson(e, 0, 0), b = addPerson(e, 1200, 0, 2);
    const PartnershipRecord c = marry(e, a, b);
    addChild(e, addPerson(e, 0, 1500), c.Id.toLong());
    addChild(e, addPerson(e, 1200, 1500), c.Id.toLong());
    // Two real child lines and four hinted.
    g.store.partnerships.edit(1).ChildCounts = Variant::string(QStringLiteral("002#004"));
    e.sel.FocusKind = QStringLiteral("Elternschaft");
    e.sel.FocusNumber = 1;
    e.BELoeschen_Click();
    QCOMPARE(g.ParenthoodCount(), 1);
    QCOMPARE(countsFirst(g.store.partnerships.at(1)), 1);
    // Deleting a child line lowers only the first count: 002#004 becomes 001#004.
    QCOMPARE(countsHinted(g.store.partnerships.at(1)), 4);
    // Deleting the partnership takes the remaining child line.
    e.sel.FocusNumber = 1;
    e.BBLoeschen_Click();
    QCOMPARE(g.ParenthoodCount(), 0);
    QCOMPARE(g.PartnershipCount(), 0);
    // Both parents and both children stay; only the relation records go.
    QCOMPARE(g.PersonCount(), 4);
  }

  void commentCommits() {
    Genogram g;
    ScriptedEditingHost host;
    Editing e(g, &host);
    g.layout.SnapToGrid = kTrue;
    g.layout.GridSize = 100;
    // With a grid of 100, the press point rounds to the nearest multiple: 149 to 100 and 251 to
    // 300.
    e.sel.PressPoint = QPointF(149, 251);
    // The scripted host runs this when the comment dialog would open; here it types two lines and
    // confirms.
    host.onComment = [](Editing& ed) {
      ed.g.CurrentComment.Text = QStringLiteral("Erste Zeile\r\nzweite");
      ed.BTOK_Click();
    };
    e.TextBearbeiten(0, CommentRecord{});
    QCOMPARE(host.calls, QStringList({"comment|0"}));
    QCOMPARE(g.CommentCount(), 1);
    const CommentRecord& c = g.store.comments.at(1);
    QCOMPARE(c.X.toDouble(), 100.0);
    QCOMPARE(c.Y.toDouble(), 300.0);
    // A new comment takes the title font at three fifths of its size.
    QCOMPARE(c.Font.Size, g.layout.TitleFont.Size * 3 / 5);
    QVERIFY(c.Width.toDouble() > 0 && c.Height.toDouble() > 0);
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Text"));
    // The marker frames the stored comment at its position and measured size.
    QCOMPARE(e.markers.PersonSymbol.rect,
             QRectF(100, 300, c.Width.toDouble(), c.Height.toDouble()));

    // A new comment left empty stores nothing but spends its Id.
    host.onComment = [](Editing& ed) { ed.BTOK_Click(); };
    e.TextBearbeiten(0, CommentRecord{});
    QCOMPARE(g.CommentCount(), 1);
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Kein"));
    // Id 2 was handed out to the empty comment, so the next Id is 3.
    QCOMPARE(g.store.NextCommentId.toLong(), 3);

    // Clearing the text of an existing comment deletes it.
    host.onComment = [](Editing& ed) {
      ed.g.CurrentComment.Text.clear();
      ed.BTOK_Click();
    };
    e.TextBearbeiten(1, g.store.comments.at(1));
    // The comment is opened on slot 1 as an existing comment.
    QCOMPARE(host.calls.last(), QStringLiteral("comment|1"));
    QCOMPARE(g.CommentCount(), 0);

    // Cancel clears the focus and stores nothing.
    g.Modified = false;
    e.TextBearbeiten(0, CommentRecord{});
    QCOMPARE(g.CommentCount(), 0);
    QVERIFY(!g.Modified);
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Kein"));
  }

  void partnershipDialogTexts() {
    Genogram g;
    ScriptedEditingHost host;
    Editing e(g, &host);
    // The second person's names are long enough that her arrow label gets cut.
    PersonRecord a = addPerson(e, 0, 0, 1, QStringLiteral("Müller"), QStringLiteral("Hans"));
    PersonRecord b = addPerson(e, 1200, 0, 2, QStringLiteral("Schmidt-Lautenschläger"),
                               QStringLiteral("Anna-Katharina"));
    // The birth years are set only on the copies passed to the dialog opener, not in the store,
    // and they still show in the labels.
    a.Born = Variant::string(QStringLiteral("1950"));
    b.Born = Variant::string(QStringLiteral("1952"));
    PersonRecord nameless = addPerson(e, 3000, 0);
    nameless.Born = Variant::string(QStringLiteral("1990"));
    e.BeziehungBearbeiten(0, a, b, PartnershipRecord{});
    QCOMPARE(host.calls.last(), QStringLiteral("partnership|0"));
    // Person labels read "Surname First, born"; arrow labels read "Pfeil zu First Surname", cut to
    // 30 characters ending in "...".
    QCOMPARE(host.lastPartnership.person1, QStringLiteral("Müller Hans, 1950"));
    QCOMPARE(host.lastPartnership.person2, QStringLiteral("Schmidt-Lautenschläger Anna-Katharina, 1952"));
    QCOMPARE(host.lastPartnership.arrowTo1, QStringLiteral("Pfeil zu Hans Müller"));
    QCOMPARE(host.lastPartnership.arrowTo2, QStringLiteral("Pfeil zu Anna-Katharina Sch..."));
    QCOMPARE(host.lastPartnership.arrowTo2.size(), 30);
    QCOMPARE(g.PartnershipCount(), 0);  // cancelled
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Kein"));

    // An existing record opened from its second person still names its first person first.
    const PartnershipRecord c = marry(e, a, nameless);
    e.BeziehungBearbeiten(1, nameless, a, c);
    QCOMPARE(host.calls.last(), QStringLiteral("partnership|1"));
    QCOMPARE(host.lastPartnership.person1, QStringLiteral("Müller Hans, 1950"));
    QCOMPARE(host.lastPartnership.person2, QString());  // no name: no date either

    // Direct kinds on an existing record keep the twin digit.
    g.store.partnerships.edit(1).Kind = Variant::string(QStringLiteral("N1"));
    e.sel.FocusKind = QStringLiteral("Person");
    // The extra argument picks the letter: 0 gives P1 and 1 gives E1, written straight to the
    // store while the count stays at one.
    e.BeziehungBearbeiten(1, a, nameless, g.store.partnerships.at(1), 0);
    QCOMPARE(g.store.partnerships.at(1).Kind.toString(), QStringLiteral("P1"));
    e.BeziehungBearbeiten(1, a, nameless, g.store.partnerships.at(1), 1);
    QCOMPARE(g.store.partnerships.at(1).Kind.toString(), QStringLiteral("E1"));
    QCOMPARE(g.PartnershipCount(), 1);
  }

  void deleteCommandAsks_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("persons");
    QTest::addColumn<int>("partnerships");
    QTest::addColumn<int>("parenthoods");
    QTest::addColumn<int>("comments");
    // Columns: the focus kind, the question asked, and the counts left after answering yes. The
    // small family starts with four persons, one partnership, two child lines, one comment and one
    // line.
    QTest::addColumn<int>("lines");
    // Deleting person 1 also takes the partnership and both child lines.
    QTest::newRow("person") << "Person" << "Sind Sie sicher, daß Sie die ausgewählte Person löschen möchten?"
                            << 3 << 0 << 0 << 1 << 1;
    // Deleting the partnership takes both child lines but no person.
    QTest::newRow("partnership") << "KnotenBeziehung"
                                 << "Sind Sie sicher, daß Sie die ausgewählte Partnerschaft löschen möchten?"
                                 << 4 << 0 << 0 << 1 << 1;
    QTest::newRow("parenthood") << "Elternschaft"
                                << "Sind Sie sicher, daß Sie die ausgewählte Elternschaft löschen möchten?"
                                << 4 << 1 << 1 << 1 << 1;
    QTest::newRow("comment") << "Text"
                             << "Sind Sie sicher, daß Sie den ausgewählten Kommentar löschen möchten?"
                             << 4 << 1 << 2 << 0 << 1;
    QTest::newRow("line") << "Linie" << "Sind Sie sicher, daß Sie die ausgewählte Linie löschen möchten?"
                          << 4 << 1 << 2 << 1 << 0;
  }
  void deleteCommandAsks() {
    QFETCH(QString, focus);
    QFETCH(QString, question);
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    buildSmallFamily(g);
    ScriptedEditingHost host;
    Editing e(g, &host);
    e.sel.FocusKind = focus;
    e.sel.FocusNumber = 1;
    prompts.answers = {PromptAnswer::No};
    // The first answer is No: the question is asked once and the document stays unchanged.
    e.MBPersonLoeschen_Click();
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked[0].text, question);
    QCOMPARE(prompts.asked[0].caption, QStringLiteral("Kinscribe"));
    QCOMPARE(prompts.asked[0].icon, PromptIcon::Question);
    QCOMPARE(prompts.asked[0].buttons, PromptButtons::YesNo);
    QCOMPARE(g.PersonCount(), 4);
    QVERIFY(!g.Modified);
    prompts.answers = {PromptAnswer::Yes};
    // Answered Yes, the focused object of that kind is deleted together with its dependants.
    e.MBPersonLoeschen_Click();
    QCOMPARE(host.repaints, 2);
    QTEST(g.PersonCount(), "persons");
    QTEST(g.PartnershipCount(), "partnerships");
    QTEST(g.ParenthoodCount(), "parenthoods");
    QTEST(g.CommentCount(), "comments");
    QTEST(g.LineCount(), "lines");
    QVERIFY(g.Modified);
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Kein"));
  }

  void deleteCommandIgnoresOtherFocus() {
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    buildSmallFamily(g);
    Editing e(g);
    // Focus kinds with no single deletable object neither ask nor delete.
    for (const char* kind : {"Kein", "Knoten", "Auswahl", "NeueLinie"}) {
      e.sel.FocusKind = QString::fromLatin1(kind);
      e.MBPersonLoeschen_Click();
    }
    QVERIFY(prompts.asked.isEmpty());
    QCOMPARE(g.PersonCount(), 4);
  }

  void rectangleDeletion() {
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    Editing e(g);
    // Five lines, three of them inside (one touching the edge).
    const QVector<QVector<QPoint>> lines = {
        {QPoint(100, 100), QPoint(900, 100)},
        {QPoint(0, 500), QPoint(500, 1000)},  // on the edge: inside
        {QPoint(200, 200), QPoint(300, 300), QPoint(200, 400)},
        {QPoint(500, 500), QPoint(1500, 500)},  // leaves the rectangle
        {QPoint(-100, 200), QPoint(100, 200)},
    };
    for (const auto& pts : lines) {
      g.CurrentLine = LineRecord{};
      g.CurrentLine.Points = pts;
      g.LinieUebertragen(g.LineCount() + 1);
    }
    // in and in2 lie strictly inside; out sits on the right edge at x 1000 and stays, and its
    // partnership goes with in.
    const PersonRecord in = addPerson(e, 500, 500), out = addPerson(e, 1000, 500);
    const PersonRecord in2 = addPerson(e, 700, 700, 2);
    marry(e, in, out);
    addPerson(e, 0, 300);  // centre on the edge: stays
    auto addComment = [&](double x, double y, double w, double h) {
      g.CurrentComment = CommentRecord{};
      g.CurrentComment.X = Variant::real(x);
      g.CurrentComment.Y = Variant::real(y);
      g.CurrentComment.Text = QStringLiteral("x");
      g.CurrentComment.Font = g.layout.TitleFont;
      g.TextUebertragen(g.CommentCount() + 1);
      g.store.comments.edit(g.CommentCount()).Width = Variant::single(float(w));
      g.store.comments.edit(g.CommentCount()).Height = Variant::single(float(h));
    };
    addComment(100, 600, 200, 100);  // inside
    addComment(900, 100, 100, 100);  // touches the right edge: stays
    e.sel.FocusKind = QStringLiteral("Auswahl2");
    // A rectangle from (0, 0) to (1000, 1000) under focus Auswahl2 selects what lies within it.
    e.markers.PersonSymbol = {true, QRectF(0, 0, 1000, 1000), false, false, true};
    prompts.answers = {PromptAnswer::Yes};
    e.MBPersonLoeschen_Click();
    QCOMPARE(prompts.asked[0].text,
             QStringLiteral("Sind Sie sicher, daß Sie die ausgewählte Objekte löschen möchten?"));
    QCOMPARE(g.LineCount(), 2);
    QList<QPoint> starts;
    for (const LineRecord& l : g.store.lines) starts << l.Points.first();
    QVERIFY(starts.contains(QPoint(500, 500)) && starts.contains(QPoint(-100, 200)));
    QCOMPARE(g.PersonCount(), 2);
    QVERIFY(e.personSlotById(in.Id) == 0 && e.personSlotById(in2.Id) == 0);
    QVERIFY(e.personSlotById(out.Id) != 0);
    QCOMPARE(g.PartnershipCount(), 0);
    // The comment whose box reaches x 1000 stays, unlike a line on the edge.
    QCOMPARE(g.CommentCount(), 1);
    QCOMPARE(g.store.comments.at(1).X.toDouble(), 900.0);
    QVERIFY(!e.markers.PersonSymbol.visible);
    QCOMPARE(e.cursor, CanvasCursor::Default);
  }

  // Deleting many persons at once gives exactly what deleting them one by
  // one from the last slot to the first gives: the same records in the same
  // slots, the same counts and the same index person.
  void rectangleDeletionMatchesOneByOne_data() {
    // Columns: the number of persons generated, the seed for both the generator and the shuffle,
    // and the wanted central slot, clamped to the count.
    QTest::addColumn<int>("persons");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("central");
    QTest::newRow("small") << 60 << 1u << 5;
    QTest::newRow("medium") << 400 << 2u << 1;
    QTest::newRow("other seed") << 400 << 9u << 399;
  }
  void rectangleDeletionMatchesOneByOne() {
    QFETCH(int, persons);
    QFETCH(unsigned, seed);
    QFETCH(int, central);
    Genogram g;
    generateGenogram(g, persons, seed);
    // Persons in a shuffled store order, so that parents and children are
    // deleted in every order.
    std::mt19937 rng(seed);
    // A Fisher–Yates shuffle over slots 1..n with the same seed, so each row is repeatable.
    for (int i = g.PersonCount(); i > 1; --i)
      std::swap(g.store.persons.edit(i), g.store.persons.edit(int(rng() % unsigned(i)) + 1));
    g.CentralPerson = qint16(std::min(central, g.PersonCount()));
    double minX = 1e18, maxX = -1e18, minY = 1e18, maxY = -1e18;
    for (const PersonRecord& p : g.store.persons) {
      minX = std::min(minX, p.X);
      maxX = std::max(maxX, p.X);
      minY = std::min(minY, p.Y);
      maxY = std::max(maxY, p.Y);
    }
    // The rectangle spans 20 % to 70 % of the persons' x range and 10 % to 70 % of their y range.
    const QRectF rect(minX + (maxX - minX) * 0.2, minY + (maxY - minY) * 0.1,
                      (maxX - minX) * 0.5, (maxY - minY) * 0.6);
    Genogram reference;
    // The reference works on a copy of the same store and central slot, and deletes one person at
    // a time.
    reference.store = g.store;
    reference.CentralPerson = g.CentralPerson;
    Editing one(reference);
    int inside = 0;
    // The loop runs from the last slot down: after slot i is deleted, the person moved into it
    // comes from a higher slot already checked and found outside, so each person is tested exactly
    // once.
    for (int i = reference.PersonCount(); i >= 1; --i) {
      const PersonRecord& p = reference.store.persons.at(i);
      // The test is strict, matching the earlier case where persons on the rectangle's edge stay.
      if (p.X > rect.left() && p.X < rect.right() && p.Y > rect.top() && p.Y < rect.bottom()) {
        one.sel.FocusKind = QStringLiteral("Person");
        one.sel.FocusNumber = qint16(i);
        one.BLoeschen_Click();
        ++inside;
      }
    }
    // More than three persons are deleted, so the comparison covers real cascades.
    QVERIFY(inside > 3);
    Editing all(g);
    all.sel.FocusKind = QStringLiteral("Auswahl2");
    all.markers.PersonSymbol = {true, rect, false, false, true};
    all.deleteInsideSelection();
    QCOMPARE(g.PersonCount(), reference.PersonCount());
    QCOMPARE(g.PartnershipCount(), reference.PartnershipCount());
    QCOMPARE(g.ParenthoodCount(), reference.ParenthoodCount());
    // Some relations must survive, or the slot-by-slot comparison below would be empty.
    QVERIFY(g.PartnershipCount() > 0 && g.ParenthoodCount() > 0);
    for (int i = 1; i <= g.PersonCount(); ++i) QCOMPARE(g.store.persons.at(i).Id, reference.store.persons.at(i).Id);
    for (int i = 1; i <= g.PartnershipCount(); ++i) QVERIFY(g.store.partnerships.at(i) == reference.store.partnerships.at(i));
    for (int i = 1; i <= g.ParenthoodCount(); ++i) QVERIFY(g.store.parenthoods.at(i) == reference.store.parenthoods.at(i));
    QCOMPARE(g.CentralPerson, reference.CentralPerson);
  }

  void newPersonOpener() {
    Genogram g;
    ScriptedEditingHost host;
    Editing e(g, &host);
    g.layout.SnapToGrid = kTrue;
    g.layout.GridSize = 150;
    // With a grid of 150, x 220 rounds to 150 and y -80 to -150, the nearest multiples.
    e.sel.PressPoint = QPointF(220, -80);
    host.onPerson = [](Editing& ed) {
      ed.g.CurrentPerson.Surname = QStringLiteral("Neu");
      ed.BOK_Click();
    };
    e.PersonDialogOeffnen(0, PersonRecord{});
    QCOMPARE(host.calls, QStringList({"person|0"}));
    QCOMPARE(g.PersonCount(), 1);
    QCOMPARE(g.store.persons.at(1).X, 150.0);
    QCOMPARE(g.store.persons.at(1).Y, -150.0);
    QCOMPARE(g.store.persons.at(1).Id, 1);
    QCOMPARE(e.sel.FocusNumber, qint16(1));
    // Cancelled: nothing stored, the Id is spent.
    e.sel.PressPoint = QPointF(0, 0);
    e.PersonDialogOeffnen(0, PersonRecord{});
    QCOMPARE(g.PersonCount(), 1);
    // Id 2 went to the cancelled person, so the next Id is 3.
    QCOMPARE(g.store.NextPersonId.toLong(), 3);
    // A symbol stores at once without grid rounding.
    e.sel.PressPoint = QPointF(220, -80);
    // With a symbol given, the person is stored at once at the unrounded press point, the host is
    // not called again, and Symbol 2 gets a circle marker.
    e.PersonDialogOeffnen(0, PersonRecord{}, 2);
    QCOMPARE(g.PersonCount(), 2);
    QCOMPARE(g.store.persons.at(2).X, 220.0);
    QCOMPARE(g.store.persons.at(2).Symbol, quint8(2));
    QVERIFY(e.markers.PersonSymbol.circle);
    QCOMPARE(host.calls.size(), 2);
  }
};

KINSCRIBE_TEST(EditingTest)
#include "editing_test.moc"
