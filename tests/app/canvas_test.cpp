// The canvas on its own: view scaling and scroll bars, redraw into the
// backing image, sheets with a printer, the zoom dialog and title editing.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "app/canvas.h"
#include "document/genogram.h"
#include "files/document_file.h"
#include "fixtures.h"
#include "platform/prompts.h"
#include "strings/language.h"
#include "test_registry.h"

namespace {

// Counts exact colour matches pixel by pixel; the tests use it to see whether something was drawn,
// not where.
int countColour(const QImage& img, QRgb colour) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) == colour) ++n;
  return n;
}

// Screenshots for looking at, when KINSCRIBE_SHOTS names a folder.
void keep(const QImage& img, const QString& name) {
  // Without the variable nothing is saved and the tests only check the images.
  const QString dir = qEnvironmentVariable("KINSCRIBE_SHOTS");
  if (!dir.isEmpty()) img.save(dir + "/" + name + ".png");
}

bool loadSample(Genogram& g) {
  const QString path = qEnvironmentVariable("KINSCRIBE_SOURCE_DIR") + "/data/samples/familie.kns";
  g.programFolder = qEnvironmentVariable("KINSCRIBE_SOURCE_DIR") + "/data";
  // The existence check comes first, so a missing sample never reaches DateiOeffnen and the caller
  // skips.
  return QFile::exists(path) && DateiOeffnen(g, path);
}

}  // namespace

class CanvasTest : public QObject {
  Q_OBJECT
 private slots:
  void scalingScrollingAndMapping() {
    SilentPrompts prompts;
    Genogram g(&prompts);
    buildSmallFamily(g);
    Canvas c(g);
    c.resize(1200, 800);
    c.show();
    // Waiting for the window to be exposed gives the drawing area its real size before the view is
    // reset.
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    c.resetView();
    c.redraw();
    const ViewState& v = c.view();
    QCOMPARE(c.backingImage().size(), c.drawingArea().size());
    QVERIFY(std::abs(v.PixelsPerUnit - c.drawingArea().width() / v.ScaleWidth) < 1e-9);
    const QPointF doc(1234, 567);
    const QPointF back = c.toDocument(c.toPixel(doc));
    QVERIFY(std::abs(back.x() - doc.x()) < 1e-6 && std::abs(back.y() - doc.y()) < 1e-6);
    // At page width the three sheet columns do not fit: the bar scrolls the view.
    auto* hsb = c.findChild<QScrollBar*>("hsb1");
    QVERIFY(hsb && hsb->isVisible());
    // Scrolling to the end moves the view right and emits one request to clear the focus and one
    // scene-drawn signal, whose argument is true because persons exist.
    QSignalSpy cleared(&c, &Canvas::focusClearRequested);
    QSignalSpy drawn(&c, &Canvas::sceneDrawn);
    const double left = v.ScaleLeft;
    hsb->setValue(hsb->maximum());
    QVERIFY(v.ScaleLeft > left);
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(drawn.count(), 1);
    QCOMPARE(drawn.first().first().toBool(), true);  // persons exist: select all available
    // Symbols are drawn: the persons' fill colour appears in the image.
    c.MAZentrieren_Click();
    QVERIFY(countColour(c.backingImage(), qRgb(254, 255, 223)) > 100);
    // A zoom or symbol scale changed elsewhere (a document opened, symbols
    // enlarged) is followed by the next redraw.
    const double before = v.ScaleWidth;
    // Raising the symbol scale by 1.2 shrinks the visible width by the same factor on the next
    // redraw, e.g. a width of 12000 becomes 10000; the view factor is written back to the
    // document.
    g.SymbolScale = Variant::real(1.8 * 1.2);
    c.redraw();
    QVERIFY(std::abs(v.ScaleWidth - before / 1.2) < 1e-6);
    QCOMPARE(g.ViewFactor, v.ViewFactor);
  }

  void sheetsWithPrinterOnly() {
    Genogram g;
    Canvas c(g);
    c.resize(1000, 700);
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    g.ZoomSetting = Variant::string("Sechs Seiten");
    c.resetView();
    c.redraw();
    const QRgb grey = qRgb(192, 192, 192);
    const int without = countColour(c.backingImage(), grey);
    // Sheets are drawn only with a printer page set: the same view then has more than 500 further
    // grey pixels.
    c.setPrinterPage(true, 16834, 11909);
    c.rescale();
    c.redraw();
    QVERIFY(countColour(c.backingImage(), grey) > without + 500);
    keep(c.backingImage(), "canvas-empty-sheets-de");
  }

  void zoomDialog() {
    ZoomFrm dialog(Variant::real(1.0));
    // A factor of 1.0 is shown as 120 % in the list of eleven entries.
    QCOMPARE(dialog.combo()->currentText(), QStringLiteral("120%"));
    QCOMPARE(dialog.combo()->count(), 11);
    dialog.show();
    // Each refused entry leaves the dialog open and the result text empty; only an accepted entry
    // sets zoomText.
    for (const char* refused : {"300%", "4", "gross"}) {
      dialog.combo()->setEditText(refused);
      dialog.BOK_Click();
      QVERIFY2(dialog.isVisible(), refused);  // stays open without a message
      QCOMPARE(dialog.zoomText(), QString());
    }
    dialog.combo()->setEditText("Ganze Seite");
    dialog.BOK_Click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.zoomText(), QStringLiteral("Ganze Seite"));
    ZoomFrm cancelled(Variant::string("Sechs Seiten"));
    QCOMPARE(cancelled.combo()->currentText(), QStringLiteral("Sechs Seiten"));
    cancelled.combo()->setEditText("50");
    // Cancelling discards the typed text: zoomText stays empty.
    cancelled.BAbbrechen_Click();
    QCOMPARE(cancelled.zoomText(), QString());
  }

  // A number typed into the box is taken as typed, not completed to an
  // entry of the list that starts with it (5 is not 50 %, 12 not 125 %).
  void zoomTakesWhatIsTyped_data() {
    QTest::addColumn<QString>("typed");
    for (const char* t : {"5", "7", "12", "15"}) QTest::newRow(t) << QString::fromLatin1(t);
  }
  void zoomTakesWhatIsTyped() {
    QFETCH(QString, typed);
    ZoomFrm dialog(Variant::real(1.0));
    dialog.show();
    QLineEdit* edit = dialog.combo()->lineEdit();
    // The box is emptied and the digits typed as key clicks, so any completion of the list would
    // act on them as it would for a user.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
    dialog.findChild<QPushButton*>(QStringLiteral("BOK"))->click();
    QCOMPARE(dialog.zoomText(), typed);
  }

  void titleEditing() {
    SilentPrompts prompts;
    Genogram g(&prompts);
    Canvas c(g);
    c.resize(1000, 700);
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    c.resetView();
    c.redraw();
    QSignalSpy editing(&c, &Canvas::titleEditing);
    // The placeholder of the title block fills the box; Escape below discards the typed text and
    // leaves the document unmodified.
    c.TitelBearbeiten();
    auto* box = c.findChild<QLineEdit*>("txtTitel");
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->text(), QStringLiteral("Titel"));
    QCOMPARE(editing.count(), 1);
    QTest::keyClicks(box, "Meine Familie");
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(!box->isVisible());
    QCOMPARE(g.Title.Text, QStringLiteral("Titel"));
    QVERIFY(!g.Modified);
    c.UntertitelBearbeiten();
    box->setText("  Zweite Zeile ");
    // Return takes the text trimmed of its outer blanks and marks the document modified.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(g.Subtitle.Text, QStringLiteral("Zweite Zeile"));
    QVERIFY(g.Modified);
    // An empty box restores the placeholder.
    c.AutorBearbeiten();
    QCOMPARE(g.ZoomSetting.toString(), QStringLiteral("Seitenbreite"));
    box->clear();
    QTest::keyClick(box, Qt::Key_Enter);
    QCOMPARE(g.Author.Text, QStringLiteral("Autor"));
    // One signal came at the start of the first edit; six after three edits means two per edit.
    QCOMPARE(editing.count(), 6);
  }

  void sampleScreens() {
    for (Language lang : {Language::German, Language::English}) {
      // Each language gets its own document and canvas, so texts and images follow the language
      // set here.
      setLanguage(lang);
      SilentPrompts prompts;
      Genogram g(&prompts);
      if (!loadSample(g)) QSKIP("sample document not available");
      Canvas c(g);
      c.resize(1500, 900);
      c.show();
      QVERIFY(QTest::qWaitForWindowExposed(&c));
      c.setPrinterPage(true, 16834, 11909);
      const QString suffix = lang == Language::German ? "de" : "en";
      for (const char* zoom : {"Seitenbreite", "Sechs Seiten"}) {
        g.ZoomSetting = Variant::string(zoom);
        c.resetView();
        c.redraw();
        // At least one pixel is not white, so the sample was drawn at each zoom.
        QVERIFY(countColour(c.backingImage(), qRgb(255, 255, 255)) < c.backingImage().width() * c.backingImage().height());
        keep(c.backingImage(), QStringLiteral("canvas-%1-%2").arg(zoom).arg(suffix).replace(' ', '-'));
      }
      g.ZoomSetting = Variant::real(2.0);
      c.resetView();
      c.redraw();
      keep(c.backingImage(), "canvas-zoom240-" + suffix);
    }
    // Back to German so that later tests see the German source texts.
    setLanguage(Language::German);
  }
};

KINSCRIBE_TEST(CanvasTest)
#include "canvas_test.moc"
