// The sheet dialog and the page setup dialog driven like a user, the page
// setup on a made-up printer catalogue whose printers differ in paper.
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dialogs/print_dialogs.h"
#include "test_registry.h"

namespace {

bool isWhite(QPushButton* b) { return b->styleSheet().contains(QLatin1String("255,255,255")); }

SheetChoice sheets(std::initializer_list<int> list) {
  SheetChoice c{};
  for (int n : list) c[size_t(n - 1)] = true;
  return c;
}

// Two printers: "Laser" with A4, Letter and A5, "Etiketten" with Letter and
// A6 only, and "Leer" whose driver reports no paper; "Laser" is the default.
PrinterCatalog catalogue(QStringList* names = nullptr) {
  static QStringList fixed{QStringLiteral("Laser"), QStringLiteral("Etiketten"), QStringLiteral("Leer")};
  QStringList* list = names ? names : &fixed;
  PrinterCatalog c;
  c.printerNames = [list] { return *list; };
  c.defaultPrinter = [] { return QStringLiteral("Laser"); };
  c.papers = [](const QString& name) {
    auto e = [](QPageSize::PageSizeId id) { QPageSize s(id); return PaperEntry{s.name(), s.windowsId(), s}; };
    if (name == QLatin1String("Laser")) return QVector<PaperEntry>{e(QPageSize::A4), e(QPageSize::Letter), e(QPageSize::A5)};
    if (name == QLatin1String("Etiketten")) return QVector<PaperEntry>{e(QPageSize::Letter), e(QPageSize::A6)};
    return QVector<PaperEntry>{};
  };
  c.defaultPaper = [](const QString& name) {
    return QPageSize(name == QLatin1String("Laser") ? QPageSize::A4 : QPageSize::Letter);
  };
  return c;
}

void choose(QComboBox* box, const QString& text, frmSeiteEinrichten& d, bool printer) {
  box->setCurrentIndex(box->findText(text));
  if (printer)
    d.cboPrinters_Click();
  else
    d.cboPaperSize_click();
}

}  // namespace

class PrintDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void sheetBoxesToggle() {
    DruckenFrm d(sheets({2, 4}));
    d.show();
    for (int n = 1; n <= 6; ++n) QCOMPARE(isWhite(d.box(n)), n == 2 || n == 4);
    QCOMPARE(d.box(1)->toolTip(), QStringLiteral("Hier klicken um auszuwählen!"));
    QTest::mouseClick(d.box(4), Qt::LeftButton);
    QTest::mouseClick(d.box(6), Qt::LeftButton);
    QVERIFY(!isWhite(d.box(4)));
    QVERIFY(isWhite(d.box(6)));
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BEOK")), Qt::LeftButton);
    QVERIFY(d.confirmed());
    QCOMPARE(d.chosen(), sheets({2, 6}));
  }

  void okWithoutWhiteBoxCountsAsCancel() {
    DruckenFrm d(sheets({3}));
    d.show();
    QTest::mouseClick(d.box(3), Qt::LeftButton);
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BEOK")), Qt::LeftButton);
    QVERIFY(!d.confirmed());
    QCOMPARE(d.result(), int(QDialog::Rejected));

    DruckenFrm cancelled(sheets({1, 2}));
    cancelled.show();
    QTest::mouseClick(cancelled.findChild<QPushButton*>(QStringLiteral("BEAbbrechen")), Qt::LeftButton);
    QVERIFY(!cancelled.confirmed());
  }

  // Loading shows the current printer, its papers with the current one
  // chosen, and the orientation; nothing is redrawn while loading.
  void pageSetupLoads() {
    PrinterChoice printer(catalogue());
    QVERIFY(printer.refresh());
    printer.setPaper(QPageSize(QPageSize::Letter));
    printer.setOrientation(2);
    int redraws = 0;
    frmSeiteEinrichten d(printer, [&] { ++redraws; });
    QCOMPARE(redraws, 0);
    QCOMPARE(d.printers()->count(), 3);
    QCOMPARE(d.printers()->currentText(), QStringLiteral("Laser"));
    QCOMPARE(d.papers()->count(), 3);
    QCOMPARE(d.papers()->currentText(), QPageSize(QPageSize::Letter).name());
    QVERIFY(d.landscape()->isChecked());
    QCOMPARE(printer.orientation(), 2);
  }

  // Each choice takes effect at once and redraws the window behind; there
  // is no cancel, so a paper chosen and changed back stays as last chosen.
  void choicesTakeEffectAtOnce() {
    PrinterChoice printer(catalogue());
    printer.refresh();
    int redraws = 0;
    frmSeiteEinrichten d(printer, [&] { ++redraws; });
    d.show();
    QTest::mouseClick(d.landscape(), Qt::LeftButton);
    QCOMPARE(printer.orientation(), 2);
    QCOMPARE(redraws, 1);
    QVERIFY(printer.pageTwips().width() > printer.pageTwips().height());
    choose(d.papers(), QPageSize(QPageSize::A5).name(), d, false);
    QVERIFY(printer.paper().isEquivalentTo(QPageSize(QPageSize::A5)));
    QCOMPARE(redraws, 2);
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(d.isVisible());  // Escape does nothing
    QTest::keyClick(&d, Qt::Key_Return);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(printer.paper().isEquivalentTo(QPageSize(QPageSize::A5)));
  }

  // Another printer keeps the orientation and offers the paper of the
  // moment of opening when it has it, else its first; a driver without
  // papers gives "unbekannt".
  void changingPrinter() {
    PrinterChoice printer(catalogue());
    printer.refresh();
    printer.setPaper(QPageSize(QPageSize::Letter));
    frmSeiteEinrichten d(printer, [] {});
    d.show();
    QTest::mouseClick(d.landscape(), Qt::LeftButton);
    choose(d.papers(), QPageSize(QPageSize::A5).name(), d, false);
    choose(d.printers(), QStringLiteral("Etiketten"), d, true);
    QCOMPARE(printer.name(), QStringLiteral("Etiketten"));
    QCOMPARE(printer.orientation(), 2);
    QVERIFY(d.landscape()->isChecked());
    // Letter was current when the dialog opened, not A5.
    QCOMPARE(d.papers()->currentText(), QPageSize(QPageSize::Letter).name());
    QVERIFY(printer.paper().isEquivalentTo(QPageSize(QPageSize::Letter)));

    choose(d.printers(), QStringLiteral("Leer"), d, true);
    QCOMPARE(d.papers()->count(), 1);
    QCOMPARE(d.papers()->currentText(), QStringLiteral("unbekannt"));
    QCOMPARE(d.paperTable().first().id, 1);
    QVERIFY(printer.paper().isEquivalentTo(QPageSize(QPageSize::Letter)));
  }

  void openingPaperMissingFromNewPrinter() {
    PrinterChoice printer(catalogue());
    printer.refresh();  // Laser, A4
    frmSeiteEinrichten d(printer, [] {});
    choose(d.printers(), QStringLiteral("Etiketten"), d, true);
    QCOMPARE(d.papers()->currentIndex(), 0);
    QVERIFY(printer.paper().isEquivalentTo(QPageSize(QPageSize::Letter)));
  }

  // Printers looked for again: the chosen one stays while installed; when
  // it goes, the default takes its place; none at all means not installed.
  void lookingForPrintersAgain() {
    QStringList names;
    PrinterChoice printer(catalogue(&names));
    QVERIFY(!printer.refresh());
    QVERIFY(!printer.installed());
    names << QStringLiteral("Etiketten") << QStringLiteral("Laser");
    QVERIFY(printer.refresh());
    QCOMPARE(printer.name(), QStringLiteral("Laser"));
    printer.setPrinter(QStringLiteral("Etiketten"));
    printer.setPaper(QPageSize(QPageSize::A6));
    QVERIFY(printer.refresh());
    QCOMPARE(printer.name(), QStringLiteral("Etiketten"));
    QVERIFY(printer.paper().isEquivalentTo(QPageSize(QPageSize::A6)));
    names.removeAll(QStringLiteral("Etiketten"));
    QVERIFY(printer.refresh());
    QCOMPARE(printer.name(), QStringLiteral("Laser"));
    QVERIFY(printer.paper().isEquivalentTo(QPageSize(QPageSize::A4)));
    names.clear();
    QVERIFY(!printer.refresh());
  }
};
KINSCRIBE_TEST(PrintDialogsTest)

#include "print_dialogs_test.moc"
