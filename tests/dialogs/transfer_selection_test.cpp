// The selection window of a transfer that adds persons: pre-selection shown,
// clicks change it, "Personen übernehmen" keeps it, "Abbrechen" and Escape
// add nobody. Also the whole flow, from the transfer file to the added persons.
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "commands/transfer.h"
#include "dialogs/transfer_selection_dialog.h"
#include "files/document_file.h"
#include "fixtures.h"
#include "test_registry.h"

// Exercises the selection window on its own, and then as the step of the transfer command that
// opens it.
class TransferSelectionTest : public QObject {
  Q_OBJECT
 private slots:
  void windowKeepsOrDropsTheSelection() {
    const QStringList entries{"Müller, Hans (m), geb. 12.03.1950", "Müller, Eva (w)", "---, --- "};
    // Each way of closing gets a fresh window, so every pass starts again from the pre-selection
    // {false, true, true}.
    for (const char* button : {"ok", "cancel", "escape"}) {
      frmPersonenUebernehmen d(entries, {false, true, true});
      d.show();
      QCOMPARE(d.windowTitle(), QStringLiteral("Personen übernehmen"));
      QCOMPARE(d.lblFrage->text(), QStringLiteral("Welche Personen möchten Sie neu in das Genogramm übernehmen?"));
      QCOMPARE(d.cmdPersonenUebertragen->text(), QStringLiteral("Personen übernehmen"));
      QCOMPARE(d.cmdAbbrechen->text(), QStringLiteral("Abbrechen"));
      QCOMPARE(d.lstPersonenAuswaehlen->count(), 3);
      QCOMPARE(d.lstPersonenAuswaehlen->item(0)->text(), entries[0]);
      QCOMPARE(d.selection(), (QVector<bool>{false, true, true}));
      // A click toggles an entry of the multiple selection.
      QListWidget* list = d.lstPersonenAuswaehlen;
      // Clicking entries 0 and 2 flips each of them, so {false, true, true} becomes {true, true,
      // false} and entry 1 is untouched.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
      QCOMPARE(d.selection(), (QVector<bool>{true, true, false}));
      if (QByteArray(button) == "ok") {
        QTest::mouseClick(d.cmdPersonenUebertragen, Qt::LeftButton);
        QCOMPARE(d.selection(), (QVector<bool>{true, true, false}));
      } else if (QByteArray(button) == "cancel") {
        QTest::mouseClick(d.cmdAbbrechen, Qt::LeftButton);
        // Cancel reports every entry as unselected, so the caller adds nobody, whatever was
        // clicked.
        QCOMPARE(d.selection(), (QVector<bool>{false, false, false}));
      } else {
        // Escape ends the same way as Abbrechen.
        QTest::keyClick(&d, Qt::Key_Escape);
        QCOMPARE(d.selection(), (QVector<bool>{false, false, false}));
      }
      // Every way of closing hides the window.
      QVERIFY(!d.isVisible());
    }
  }

  void transferShowsTheWindow() {
    const QString dir = tempFolder();
    {
      Genogram target;
      target.CurrentPerson = makePerson(1, 0, 0, "Müller", "Hans");
      target.PersonUebertragen(1);
      QVERIFY(DateiSpeichern(target, dir + "/akte.kns"));
    }
    QFile f(dir + "/transfer.txt");
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The string literal is split after \xDC because a hex escape takes every hex digit that
    // follows, and "B" is one. The names are written as single bytes rather than UTF-8, and the
    // list below expects them as "Müller".
    f.write("PFAD=" + dir.toUtf8() + "\nDATEINAME=akte.kns\nDATEI\xDC" "BERNAHME=2\n"
            "PERSON=V;m;M\xFCller;Hans\nPERSON=M;w;M\xFCller;Eva\n");
    f.close();
    QStringList shown;
    // A zero timer fires from the event loop of the modal window that DatenUebernehmen opens. The
    // lambda therefore sees that window, records each entry with its selection, and confirms.
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(d);
      auto* list = d->findChild<QListWidget*>("lstPersonenAuswählen");
      for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text() + (list->item(i)->isSelected() ? " [x]" : " [ ]");
      QTest::mouseClick(d->findChild<QPushButton*>("cmdPersonenÜbertragen"), Qt::LeftButton);
    });
    Genogram g;
    TransferSelectionHost host(nullptr);
    QVERIFY(DatenUebernehmen(g, dir + "/transfer.txt", &host));
    // Hans is offered unticked and Eva ticked. With the pre-selection confirmed, Eva is the only
    // entry taken, and she ends in slot 2 of a document holding two persons.
    QCOMPARE(shown, (QStringList{"Müller, Hans (m) [ ]", "Müller, Eva (w) [x]"}));
    QCOMPARE(g.PersonCount(), 2);
    QCOMPARE(g.store.persons.at(2).FirstName, QStringLiteral("Eva"));
  }
};

KINSCRIBE_TEST(TransferSelectionTest)
#include "transfer_selection_test.moc"
