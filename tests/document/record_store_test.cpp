/*
 * Tests the record store and the document helpers on in-memory documents. Each test builds a
 * Genogram, sometimes filled by buildSmallFamily or given a ScriptedPrompts that records messages
 * instead of showing them. It then drives either the commit methods, which take a 1-based slot, or
 * the free helper functions, and checks the store, the computed fields or the recorded prompts.
 */
#include <QTest>

#include "document/helpers.h"
#include "fixtures.h"
#include "scripted_prompts.h"
#include "test_registry.h"

class RecordStoreTest : public QObject {
  Q_OBJECT
 private slots:
  // A fresh document starts each next-Id counter at 1, so the first record of each kind that
  // buildSmallFamily commits holds Id 1 in slot 1.
  void newDocumentIdsStartAtOne() {
    Genogram g;
    QCOMPARE(g.store.NextPersonId.toLong(), 1);
    QCOMPARE(g.store.NextPartnershipId.toLong(), 1);
    QCOMPARE(g.store.NextParenthoodId.toLong(), 1);
    QCOMPARE(g.store.NextCommentId.toLong(), 1);
    buildSmallFamily(g);
    QCOMPARE(g.store.persons.at(1).Id, 1);
    QCOMPARE(g.store.partnerships.at(1).Id.toLong(), 1);
    QCOMPARE(g.store.parenthoods.at(1).Id.toLong(), 1);
    QCOMPARE(g.store.comments.at(1).Id.toLong(), 1);
  }

  // Slots stay dense without shifting: removing slot 2 of three moves the last record (Id 30) into
  // the hole, so slot order no longer follows creation order.
  void deletionMovesLastIntoHole() {
    Genogram g;
    for (int i = 1; i <= 3; ++i) {
      g.CurrentPerson = makePerson(i * 10, i, i);
      QVERIFY(g.PersonUebertragen(i));
    }
    g.store.persons.remove(2);
    QCOMPARE(g.PersonCount(), 2);
    QCOMPARE(g.store.persons.at(1).Id, 10);
    QCOMPARE(g.store.persons.at(2).Id, 30);
    g.store.persons.remove(2);  // the last one: nothing moves
    QCOMPARE(g.PersonCount(), 1);
    QCOMPARE(g.store.persons.at(1).Id, 10);
  }

  // Committing into an occupied slot overwrites it rather than appending, so ten commits to slot 1
  // leave one person holding the last X, 9. Slot 3 with one record would leave slot 2 empty and is
  // refused.
  void commitReplacesSlot() {
    Genogram g;
    g.CurrentPerson = makePerson(1, 0, 0);
    QVERIFY(g.PersonUebertragen(1));
    for (int i = 0; i < 10; ++i) {
      g.CurrentPerson.X = i;
      QVERIFY(g.PersonUebertragen(1));
    }
    QCOMPARE(g.PersonCount(), 1);
    QCOMPARE(g.store.persons.at(1).X, 9.0);
    QVERIFY(!g.PersonUebertragen(3));  // no gaps
  }

  // Filling the kind to kMaxRecords raises no prompt. The next append is refused with exactly one
  // error prompt, while rewriting an existing slot still succeeds because it adds no record.
  void fullKindIsRefusedWithMessage() {
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    g.CurrentLine.Points = {QPoint(0, 0)};
    for (int i = 1; i <= kMaxRecords; ++i) QVERIFY(g.LinieUebertragen(i));
    QVERIFY(prompts.asked.isEmpty());
    QVERIFY(!g.LinieUebertragen(kMaxRecords + 1));
    QCOMPARE(g.LineCount(), kMaxRecords);
    QCOMPARE(prompts.asked.size(), 1);
    QVERIFY(prompts.asked[0].text.contains(QStringLiteral("32000")));
    QCOMPARE(prompts.asked[0].icon, PromptIcon::Error);
    QCOMPARE(prompts.asked[0].caption, QStringLiteral("Achtung:"));
    // Changing an existing record of a full kind still works.
    QVERIFY(g.LinieUebertragen(kMaxRecords));
  }

  // An empty text measures 0 by 0, and the width is still stored with the Single tag.
  void emptyCommentMeasuresZero() {
    Genogram g;
    g.CurrentComment.Text.clear();
    g.CurrentComment.Font = g.layout.TitleFont;
    QVERIFY(g.TextUebertragen(1));
    QCOMPARE(g.store.comments.at(1).Width.toDouble(), 0.0);
    QCOMPARE(g.store.comments.at(1).Height.toDouble(), 0.0);
    QCOMPARE(g.store.comments.at(1).Width.tag(), Variant::Single);
  }

  // A trailing CRLF adds no line, so the text with a long middle line is exactly twice the
  // one-line height.
  void commentMeasuresLines() {
    Genogram g;
    g.CurrentComment.Font = g.layout.TitleFont;
    g.CurrentComment.Text = QStringLiteral("kurz");
    g.TextUebertragen(1);
    const double oneLine = g.store.comments.at(1).Height.toDouble();
    const double shortWidth = g.store.comments.at(1).Width.toDouble();
    g.CurrentComment.Text = QStringLiteral("kurz\r\nein viel längerer Text\r\n");
    g.TextUebertragen(1);
    QVERIFY(oneLine > 0);
    QCOMPARE(g.store.comments.at(1).Height.toDouble(), 2 * oneLine);
    // Document units: at twice the view factor the font is drawn twice as
    // large, and the measured size in the drawing stays about the same.
    g.ViewFactor = 3;
    // With ViewFactor 3 the height stays within 10% of two lines, and the long line keeps the
    // width above twice that of the short word.
    g.TextUebertragen(1);
    QVERIFY(qAbs(g.store.comments.at(1).Height.toDouble() - 2 * oneLine) < 0.1 * oneLine);
    QVERIFY(g.store.comments.at(1).Width.toDouble() > 2 * shortWidth);
  }
};

class HelpersTest : public QObject {
  Q_OBJECT
 private slots:
  void textHelpers() {
    // CommentPart splits at the first #$# only: part 2 is all that follows, further separators
    // included. Without a separator, part 2 is empty.
    QCOMPARE(CommentPart(QStringLiteral("a#$#b#$#c"), 1), QStringLiteral("a"));
    QCOMPARE(CommentPart(QStringLiteral("a#$#b#$#c"), 2), QStringLiteral("b#$#c"));
    QCOMPARE(CommentPart(QStringLiteral("nur"), 1), QStringLiteral("nur"));
    QCOMPARE(CommentPart(QStringLiteral("nur"), 2), QString());
    QCOMPARE(ReplaceAll(QStringLiteral("a\r\nb\r\n"), QStringLiteral("\r\n"), QStringLiteral("<br>")),
             QStringLiteral("a<br>b<br>"));
    // The search continues after the inserted text, so this terminates.
    QCOMPARE(ReplaceAll(QStringLiteral("aa"), QStringLiteral("a"), QStringLiteral("aa")),
             QStringLiteral("aaaa"));
    // NextListItem returns the text before the first ';' and removes it and the ';' from the list.
    // A last item without ';' empties the list, and an empty list yields an empty string.
    QString list = QStringLiteral("Herz;Stern;");
    QCOMPARE(NextListItem(list), QStringLiteral("Herz"));
    QCOMPARE(list, QStringLiteral("Stern;"));
    QCOMPARE(NextListItem(list), QStringLiteral("Stern"));
    QCOMPARE(NextListItem(list), QString());
    list = QStringLiteral("allein");
    QCOMPARE(NextListItem(list), QStringLiteral("allein"));
    QCOMPARE(list, QString());
    QCOMPARE(FolderOfPath(QStringLiteral("C:\\Docs\\a.kns")), QStringLiteral("C:\\Docs"));
    QCOMPARE(FolderOfPath(QStringLiteral("/home/u/a.kns")), QStringLiteral("/home/u"));
    QCOMPARE(max(1, 2), 2);
    QCOMPARE(min(1, 2), 1);
  }

  void anchorInBothLayouts() {
    LayoutSettings l = LayoutSettings::defaults(Language::German);
    PartnershipRecord p;
    p.X1 = Variant::real(-1000);
    p.X2 = Variant::real(2000);
    p.Y1 = Variant::real(100);
    p.Y2 = Variant::real(400);
    p.Size1 = Variant::real(2);
    p.Size2 = Variant::real(0.5);
    l.PartnerLineBelow = kTrue;
    KnotenBerechnen(p, l);
    // X is the midpoint, (-1000 + 2000) / 2 = 500. In the Y sum, each size is scaled by 300: 2
    // gives 600 and 0.5 gives 150.
    QCOMPARE(p.AnchorX.toDouble(), 500.0);
    QCOMPARE(p.AnchorY.toDouble(), 700.0 + 75);  // max(100+600, 400+150) + grid/2
    l.PartnerLineBelow = kFalse;
    KnotenBerechnen(p, l);
    QCOMPARE(p.AnchorY.toDouble(), 1300.0);
  }

  // BeziehungSuchen finds the couple in either person order. Zwillingfinden leaves the parenthood
  // it found, with child 4, in CurrentParenthood as a side effect.
  void lookups() {
    Genogram g;
    buildSmallFamily(g);
    PartnershipRecord out;
    QCOMPARE(BeziehungSuchen(g, 2, 1, out), 1);
    QCOMPARE(BeziehungSuchen(g, 1, 2, out), 1);
    QCOMPARE(BeziehungSuchen(g, 1, 3, out), 0);
    ParenthoodRecord e;
    QCOMPARE(ElternschaftSuchen(g, 4, 1, e), 2);
    QCOMPARE(ElternschaftSuchen(g, 4, 2, e), 0);
    QVERIFY(Zwillingfinden(g, 3, 4));
    QCOMPARE(g.CurrentParenthood.Child.toLong(), 4);
    QVERIFY(!Zwillingfinden(g, 1, 4));
  }

  // Partnership Ids are stored as Variants, so small, very large and negative Ids are all tried.
  void parentsExtentsRefreshed_data() {
    QTest::addColumn<qint32>("id");
    QTest::newRow("small Id") << 1;
    QTest::newRow("Id far beyond the count") << 5000000;
    QTest::newRow("negative Id") << -3;
  }
  // A second partnership with the same Id but X1 777 is appended; the extents must still come from
  // the first match, -5000. A parenthood pointing at a missing partnership keeps both extents
  // empty.
  void parentsExtentsRefreshed() {
    QFETCH(qint32, id);
    Genogram g;
    buildSmallFamily(g);
    g.store.partnerships.edit(1).Id = Variant::longValue(id);
    g.store.partnerships.edit(1).X1 = Variant::real(-5000);
    // A later record with the same Id does not count: a scan finds the first.
    g.CurrentPartnership = g.store.partnerships.at(1);
    g.CurrentPartnership.X1 = Variant::real(777);
    g.BeziehungUebertragen(g.PartnershipCount() + 1);
    g.store.parenthoods.edit(1).Partnership = Variant::longValue(id);
    g.store.parenthoods.edit(2).Partnership = Variant::longValue(id + 99);  // no such partnership
    x1x2Berechnen(g);
    QCOMPARE(g.store.parenthoods.at(1).ParentX1.toDouble(), -5000.0);
    QCOMPARE(g.store.parenthoods.at(1).ParentX2, g.store.partnerships.at(1).X2);
    QVERIFY(g.store.parenthoods.at(2).ParentX1.isEmpty());
    QVERIFY(g.store.parenthoods.at(2).ParentX2.isEmpty());
  }

  // The new Id is taken from NextPartnershipId, which then advances from 7 to 8. The second
  // person's Id and size go into Person2 and Size2.
  void newPartnershipDefaults() {
    Genogram g;
    const PersonRecord a = makePerson(5, 0, 0);
    PersonRecord b = makePerson(6, 1200, 0);
    b.Size = 2;
    g.store.NextPartnershipId = Variant::integer(7);
    PartnershipRecord p;
    BeziehungVorbelegen(g, p, a, b);
    QCOMPARE(p.Id.toLong(), 7);
    QCOMPARE(g.store.NextPartnershipId.toLong(), 8);
    QCOMPARE(p.Person2.toLong(), 6);
    QCOMPARE(p.Size2.toDouble(), 2.0);
    QCOMPARE(p.Kind.toString(), QStringLiteral("N"));
    QCOMPARE(p.ChildCounts.toString(), QStringLiteral("000#000"));
    QCOMPARE(p.ArrowLines, quint8(1));
    QCOMPARE(p.ForeColor.toLong(), rgb(128, 0, 0));
  }
};

KINSCRIBE_TEST(RecordStoreTest)
KINSCRIBE_TEST(HelpersTest)
#include "record_store_test.moc"
