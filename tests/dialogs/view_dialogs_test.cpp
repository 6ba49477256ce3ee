// The filter, data-visibility and layout dialogs, built from a document and
// driven through their controls.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <sys/stat.h>

#include "dialogs/data_visibility_dialog.h"
#include "dialogs/dialog_support.h"
#include "dialogs/filter_dialog.h"
#include "dialogs/layout_dialog.h"
#include "fixtures.h"
#include "render/drawing_surface.h"
#include "scripted_prompts.h"
#include "test_registry.h"

namespace {

template <class T>
T* child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QString::fromUtf8(name));
  if (!c) qFatal("no control %s", name);
  return c;
}

class CountingWindow : public DocumentWindow {
 public:
  int redraws = 0;
  void redraw() override { ++redraws; }
};

struct Doc {
  ScriptedPrompts prompts;
  CountingWindow window;
  Genogram g{&prompts, &window};
  Doc() {
    buildSmallFamily(g);
    g.Modified = false;
  }
};

void typeInto(QLineEdit* e, const QString& text) {
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Delete);
  QTest::keyClicks(e, text);
}

}  // namespace

class ViewDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() {
    colorDialogHook = nullptr;
    fontDialogHook = nullptr;
  }

  void filterDialog() {
    Doc d;
    d.g.filterAncestorGenerations = 3;
    d.g.filterDescendantGenerations = 0;
    const QStringList entries = FilterFrm::generationEntries();
    QCOMPARE(entries.size(), 11);
    QCOMPARE(entries[0], QStringLiteral("Alle Generationen"));
    QCOMPARE(entries[1], QStringLiteral("Keine Generation"));
    QCOMPARE(entries[2], QStringLiteral("Bis zur 1. Generation"));
    QCOMPARE(entries[10], QStringLiteral("Bis zur 9. Generation"));
    {
      // "Filter aufheben" only while the filter is on; a choice counts at
      // once, even when the dialog is then cancelled.
      FilterFrm f(d.g, QStringLiteral("Paul Müller, "));
      QCOMPARE(child<QLabel>(&f, "lblPerson")->text(), QStringLiteral("Paul Müller, "));
      QCOMPARE(child<QComboBox>(&f, "cboVorfahren")->currentIndex(), 3);
      QVERIFY(!child<QPushButton>(&f, "cmdAufheben")->isEnabled());
      child<QComboBox>(&f, "cboNachfahren")->setCurrentIndex(4);
      QCOMPARE(d.g.filterDescendantGenerations, 4);
      QTest::mouseClick(child<QPushButton>(&f, "cmdAbbrechen"), Qt::LeftButton);
      QVERIFY(f.personLabel().isEmpty());
      QCOMPARE(d.g.filterDescendantGenerations, 4);
    }
    d.g.filterActive = true;
    {
      FilterFrm f(d.g, QStringLiteral("Paul Müller, "));
      QVERIFY(child<QPushButton>(&f, "cmdAufheben")->isEnabled());
      QTest::mouseClick(child<QPushButton>(&f, "cmdAufheben"), Qt::LeftButton);
      QCOMPARE(f.personLabel(), QStringLiteral("Aufheben"));
    }
    {
      FilterFrm f(d.g, QStringLiteral("Paul Müller, "));
      QTest::mouseClick(child<QPushButton>(&f, "cmdOK"), Qt::LeftButton);
      QCOMPARE(f.personLabel(), QStringLiteral("Paul Müller, "));
      QCOMPARE(f.result(), int(QDialog::Accepted));
    }
  }

  void dataVisibility() {
    Doc d;
    d.g.layout.CommentDisplay = 2;
    d.g.layout.ShowFeature[3] = 0;
    {
      frmDatenEinAus f(d.g);
      QCOMPARE(child<QCheckBox>(&f, "chkBesonderheit1")->text(), QStringLiteral("Erster Beruf"));
      QVERIFY(!child<QCheckBox>(&f, "chkBesonderheit3")->isChecked());
      QVERIFY(child<QCheckBox>(&f, "chkBesonderheit4")->isChecked());
      QVERIFY(!child<QCheckBox>(&f, "chkElternKommentar")->isChecked());
      QVERIFY(child<QCheckBox>(&f, "chkFreieKommentare")->isChecked());
      // OK without a change: nothing to save.
      QTest::mouseClick(child<QPushButton>(&f, "cmdOK"), Qt::LeftButton);
      QVERIFY(!d.g.Modified);
    }
    {
      frmDatenEinAus f(d.g);
      child<QCheckBox>(&f, "chkName")->setChecked(false);
      child<QCheckBox>(&f, "chkBesonderheit8")->setChecked(false);
      child<QCheckBox>(&f, "chkBindung")->setChecked(false);
      child<QCheckBox>(&f, "chkElternKommentar")->setChecked(true);
      child<QCheckBox>(&f, "chkFreieKommentare")->setChecked(false);
      QTest::mouseClick(child<QPushButton>(&f, "cmdAbbrechen"), Qt::LeftButton);
      QCOMPARE(int(d.g.layout.ShowSurnames), 1);
      QCOMPARE(int(d.g.layout.CommentDisplay), 2);
      QVERIFY(!d.g.Modified);
    }
    {
      frmDatenEinAus f(d.g);
      child<QCheckBox>(&f, "chkName")->setChecked(false);
      child<QCheckBox>(&f, "chkBesonderheit8")->setChecked(false);
      child<QCheckBox>(&f, "chkBindung")->setChecked(false);
      child<QCheckBox>(&f, "chkElternKommentar")->setChecked(true);
      child<QCheckBox>(&f, "chkFreieKommentare")->setChecked(false);
      QTest::mouseClick(child<QPushButton>(&f, "cmdOK"), Qt::LeftButton);
    }
    const LayoutSettings& l = d.g.layout;
    QCOMPARE(int(l.ShowSurnames), 0);
    QCOMPARE(int(l.ShowFirstNames), 1);
    QCOMPARE(int(l.ShowFeature[8]), 0);
    QCOMPARE(int(l.ShowFeature[3]), 0);
    QCOMPARE(int(l.ShowFeature[1]), 1);
    QCOMPARE(int(l.ShowPartnershipDates), 0);
    QCOMPARE(int(l.ShowPartnershipComments), 1);
    QCOMPARE(int(l.CommentDisplay), 1);
    // The flags are saved with the document.
    QVERIFY(d.g.Modified);
    QCOMPARE(d.window.redraws, 2);
  }

  // Typing into the grid box: 1..2000 is taken as size × 3/5, anything else
  // keeps the last value taken.
  void gridSpacing() {
    Doc d;
    d.g.layout.GridSize = 60;
    frmEinstellungen f(d.g, d.prompts);
    f.tabs()->setCurrentIndex(kTabGeneral);
    f.show();
    auto* box = child<QLineEdit>(&f, "txtRaster");
    QCOMPARE(box->text(), QStringLiteral("100"));
    typeInto(box, QStringLiteral("250"));
    QCOMPARE(f.workingCopy().GridSize, 150.0);
    for (const char* bad : {"0", "abc", "-40", "", "x1"}) {
      typeInto(box, QString::fromLatin1(bad));
      QCOMPARE(f.workingCopy().GridSize, 150.0);
    }
    // Typed digit by digit every step counts, so whole texts here.
    for (const char* bad : {"2001", "99999999999999999999", "1e400"}) {
      box->setText(QString::fromLatin1(bad));
      QCOMPARE(f.workingCopy().GridSize, 150.0);
    }
    QCOMPARE(d.g.layout.GridSize, 60.0);
    QTest::mouseClick(child<QPushButton>(&f, "cmdOK"), Qt::LeftButton);
    QCOMPARE(d.g.layout.GridSize, 150.0);
    QVERIFY(d.g.Modified);
  }

  // The font dialog confirmed without a change keeps the stored font: a
  // family the system lacks, a size with fractions, bold and italic.
  void fontDialogUnchanged_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("missing family") << QStringLiteral("Nirgends Installiert");
    QTest::newRow("installed family") << QStringLiteral("Liberation Sans");
  }
  void fontDialogUnchanged() {
    QFETCH(QString, family);
    FontSpec font;
    font.Name = family;
    font.Size = 10.5;
    font.Bold = kTrue;
    font.Italic = kTrue;
    font.Color = rgb(0, 0, 128);
    const FontSpec stored = font;
    colorDialogHook = [](qint32) { return std::nullopt; };
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
      auto* d = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      shown = true;
      d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QVERIFY(chooseFont(nullptr, font));
    QVERIFY(shown);
    QCOMPARE(font.Name, stored.Name);
    QCOMPARE(font.Size, stored.Size);
    QCOMPARE(font.Bold, stored.Bold);
    QCOMPARE(font.Italic, stored.Italic);
    QCOMPARE(font.Color, stored.Color);
  }

  // The sample picture of the preview lies in a file of the dialog's own:
  // not under a name others can guess (and place first) in the shared
  // temporary folder, readable by the user alone, gone with the dialog.
  void samplePictureIsPrivate() {
    const QString temp = tempFolder();
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp));
    QString picture;
    {
      Doc d;
      frmEinstellungen f(d.g, d.prompts);
      picture = f.samplePicturePath();
      QVERIFY(!picture.isEmpty());
      QCOMPARE(QFileInfo(picture).absolutePath(), QFileInfo(temp).absoluteFilePath());
      QVERIFY(!QFileInfo::exists(QDir(temp).filePath(
          QStringLiteral("kinscribe-layout-sample-%1.png").arg(QCoreApplication::applicationPid()))));
      struct stat st {};
      QCOMPARE(::stat(QFile::encodeName(picture).constData(), &st), 0);
      QCOMPARE(st.st_mode & 0777, 0600u);
      QVERIFY(!QImage(picture).isNull());
    }
    QVERIFY(!QFileInfo::exists(picture));
    qputenv("TMPDIR", oldTemp);
    if (oldTemp.isEmpty()) qunsetenv("TMPDIR");
  }

  // "Übernehmen" applies and redraws; "Abbrechen" afterwards keeps what was
  // applied and drops what came later.
  void applyThenCancel() {
    Doc d;
    d.g.layout.SnapToGrid = kTrue;
    frmEinstellungen f(d.g, d.prompts);
    f.show();
    child<QComboBox>(&f, "cboRahmendicke")->setCurrentIndex(3);
    child<QRadioButton>(&f, "optBildRechts")->setChecked(true);
    QCOMPARE(int(d.g.layout.DefaultPersonLineWidth), 1);
    QTest::mouseClick(child<QPushButton>(&f, "cmdÜbernehmen"), Qt::LeftButton);
    QCOMPARE(int(d.g.layout.DefaultPersonLineWidth), 4);
    QCOMPARE(int(d.g.layout.DefaultPicturePlacement), 2);
    QVERIFY(d.g.Modified);
    QCOMPARE(d.window.redraws, 1);
    QVERIFY(f.isVisible());
    child<QCheckBox>(&f, "chkRaster")->setChecked(false);
    child<QComboBox>(&f, "cboPfeilDicke")->setCurrentIndex(7);
    QTest::mouseClick(child<QPushButton>(&f, "cmdAbbrechen"), Qt::LeftButton);
    QCOMPARE(int(d.g.layout.DefaultPersonLineWidth), 4);
    QCOMPARE(d.g.layout.SnapToGrid, kTrue);
    QCOMPARE(int(d.g.layout.DefaultArrowWidth), 2);
  }

  // An autoformat uses the dialog's values, not yet applied, and stays done
  // when the dialog is cancelled; answered no it does nothing.
  void autoformatUsesTheDialogsValues() {
    Doc d;
    frmEinstellungen f(d.g, d.prompts);
    f.tabs()->setCurrentIndex(kTabPartnerships);
    f.show();
    colorDialogHook = [](qint32) { return std::optional<qint32>(0x123456); };
    QTest::mouseClick(child<QPushButton>(&f, "cmdPartnerFarbe"), Qt::LeftButton);
    child<QComboBox>(&f, "cboPartnerDicke")->setCurrentIndex(4);
    d.prompts.answers = {PromptAnswer::No};
    QTest::mouseClick(child<QPushButton>(&f, "cmdAutoformatPartner"), Qt::LeftButton);
    QCOMPARE(int(d.g.store.partnerships.at(1).LineWidth), 2);
    QVERIFY(!d.g.Modified);
    d.prompts.answers = {PromptAnswer::Yes};
    QTest::mouseClick(child<QPushButton>(&f, "cmdAutoformatPartner"), Qt::LeftButton);
    QCOMPARE(d.prompts.asked.last().text,
             QStringLiteral("Sind Sie sicher, daß Sie alle Partnerschaftslinien mit den aktuellen Werten formatieren wollen?"));
    QTest::mouseClick(child<QPushButton>(&f, "cmdAbbrechen"), Qt::LeftButton);
    QCOMPARE(int(d.g.store.partnerships.at(1).LineWidth), 5);
    QCOMPARE(d.g.store.partnerships.at(1).ForeColor.toLong(), 0x123456);
    QVERIFY(d.g.Modified);
    // The defaults themselves were not taken.
    QCOMPARE(int(d.g.layout.DefaultPartnerLineWidth), 2);
  }

  // A cancelled font dialog changes nothing; a chosen font reaches the copy.
  void fontsAndTexts() {
    Doc d;
    frmEinstellungen f(d.g, d.prompts);
    f.tabs()->setCurrentIndex(kTabFeatures);
    f.show();
    fontDialogHook = [](FontSpec&) { return false; };
    QTest::mouseClick(child<QPushButton>(&f, "cmdSchriftBesonderheit2"), Qt::LeftButton);
    QCOMPARE(f.workingCopy().Features[1].Font, d.g.layout.Features[1].Font);
    fontDialogHook = [](FontSpec& font) {
      font.Name = QStringLiteral("Liberation Serif");
      font.Size = 14;
      font.Italic = kTrue;
      return true;
    };
    QTest::mouseClick(child<QPushButton>(&f, "cmdSchriftBesonderheit2"), Qt::LeftButton);
    QCOMPARE(f.workingCopy().Features[1].Font.Name, QStringLiteral("Liberation Serif"));
    QCOMPARE(f.workingCopy().Features[1].Font.Italic, kTrue);
    const QString before = d.g.layout.Features[4].Label;
    typeInto(child<QLineEdit>(&f, "txtBezeichnung5"), QStringLiteral("Hobby"));
    QCOMPARE(f.workingCopy().Features[4].Label, QStringLiteral("Hobby"));
    QCOMPARE(d.g.layout.Features[4].Label, before);
    QTest::mouseClick(child<QPushButton>(&f, "cmdOK"), Qt::LeftButton);
    QCOMPARE(d.g.layout.Features[4].Label, QStringLiteral("Hobby"));
  }

  // The preview draws through the renderers: the feature tab shows all
  // eight designations, the other person tabs the first two; "im Symbol"
  // puts the first names inside the symbols; the grid scale follows the box.
  void preview() {
    LayoutSettings l = LayoutSettings::defaults(Language::German);
    l.Features[2].Label = QStringLiteral("Dritte Zeile");
    l.Features[7].Label = QStringLiteral("Achte Zeile");
    auto texts = [](const LayoutSettings& layout, int tab) {
      RecordingSurface s;
      drawLayoutPreview(s, layout, tab, QString());
      return s;
    };
    const RecordingSurface features = texts(l, kTabFeatures);
    const RecordingSurface general = texts(l, kTabGeneral);
    QVERIFY(features.printedTexts().join(' ').contains(QStringLiteral("Dritte Zeile")));
    QVERIFY(features.printedTexts().join(' ').contains(QStringLiteral("Achte Zeile")));
    QVERIFY(!general.printedTexts().join(' ').contains(QStringLiteral("Dritte Zeile")));
    QVERIFY(general.printedTexts().join(' ').contains(l.Features[0].Label));
    QVERIFY(general.printedTexts().join(' ').contains(QStringLiteral("Marie")));
    QVERIFY(!features.printedTexts().join(' ').contains(QStringLiteral("Marie")));

    // Ages only for the living: the mother's, not the late father's 65.
    l.AgePosition = 0;
    const QDate today = QDate::currentDate();
    const int motherAge = today.year() - 1922 - (today < QDate(today.year(), 11, 1) ? 1 : 0);
    const QStringList withAges = texts(l, kTabGeneral).printedTexts();
    QVERIFY(withAges.contains(QString::number(motherAge)));
    QVERIFY(!withAges.contains(QStringLiteral("65")));

    // First names inside the symbol: the text's cursor lies within the
    // father's square (centre 900, 900 in preview units, half size 300).
    l.FirstNamePosition = 2;
    const RecordingSurface inside = texts(l, kTabNames);
    const auto* name = inside.findText(QStringLiteral("Anton"));
    if (!name) name = inside.findText(QStringLiteral("Anton Paul"));
    QVERIFY(name);
    QVERIFY(std::abs(name->points[0].y() - 900) < 300);
    l.FirstNamePosition = 0;
    const RecordingSurface above = texts(l, kTabNames);
    name = above.findText(QStringLiteral("Anton Paul"));
    if (!name) name = above.findText(QStringLiteral("Anton"));
    QVERIFY(name);
    QVERIFY(name->points[0].y() < 900 - 300);

    // The grid scale is as long as the spacing shown, and only with the grid on.
    auto scale = [&](const LayoutSettings& layout) {
      const RecordingSurface s = texts(layout, kTabGeneral);
      double longest = 0;
      for (const auto& op : s.ofKind(RecordingSurface::LineOp))
        if (op.points[0].y() == op.points[1].y() && op.points[0].x() == 900)
          longest = std::max(longest, op.points[1].x() - op.points[0].x());
      return longest;
    };
    l.GridSize = 60;  // shown as 100 twips of the box
    QCOMPARE(scale(l), 100 * 3 / 5.0);
    l.SnapToGrid = kFalse;
    QCOMPARE(scale(l), 0.0);
    QVERIFY(texts(l, kTabGeneral).findText(QStringLiteral("Rasterabstand:")));

    // The relation tabs: the free-line sample is a dashed ellipse of 50
    // dashes (each drawn in four strokes) with gaps as long as they are;
    // with the line between the symbols, a line down from its midpoint (at
    // the parents' height, 900) joins the children.
    l.DefaultLineColor = Variant::longValue(rgb(1, 2, 3));
    l.DefaultChildLineColor = Variant::longValue(rgb(4, 5, 6));
    l.PartnerLineBelow = 0;
    const RecordingSurface relations = texts(l, kTabPartnerships);
    int dashes = 0;
    bool joined = false;
    for (const auto& op : relations.ofKind(RecordingSurface::LineOp)) {
      dashes += op.color == rgb(1, 2, 3);
      joined = joined || (op.color == rgb(4, 5, 6) && op.points[0].x() == op.points[1].x() &&
                          std::abs(op.points[0].y() - 900) < 1 && op.points[1].y() > 1000);
    }
    QCOMPARE(dashes, 200);
    QVERIFY(joined);
  }

  // Labels of the preview's bigger symbols start 650 s above and 600 s below
  // their centres (390 and 360 preview units), stay inside the box, and the
  // adoption label keeps clear of the mother's dates, with the partnership
  // line below the symbols or between them.
  void previewLabelPlaces_data() {
    QTest::addColumn<int>("lineBelow");
    QTest::newRow("line below the symbols") << 1;
    QTest::newRow("line between the symbols") << 0;
  }
  void previewLabelPlaces() {
    QFETCH(int, lineBelow);
    LayoutSettings l = LayoutSettings::defaults(Language::German);
    l.DatesPosition = 1;
    l.PartnerLineBelow = quint8(lineBelow);
    auto box = [](const RecordingSurface::Op* op) {
      RecordingSurface m;
      m.FontSize = op->fontSize;
      return QRectF(op->points[0], QSizeF(m.TextWidth(op->text), m.TextHeight(op->text)));
    };
    RecordingSurface names;
    drawLayoutPreview(names, l, kTabNames, QString());
    // The father's centre is at (900, 900), his scale 1.
    const auto* surname = names.findText(QStringLiteral("Lindner"));
    const auto* dates = names.findText(QStringLiteral("1920-1986"));
    QVERIFY(surname && dates);
    QCOMPARE(box(surname).bottom(), 900.0 - 390);
    QCOMPARE(dates->points[0].y(), 900.0 + 360);

    RecordingSurface relations;
    drawLayoutPreview(relations, l, kTabPartnerships, QString());
    const QRectF inside(0, 0, 3375 * 3 / 5.0, 5055 * 3 / 5.0);
    for (const auto& op : relations.ofKind(RecordingSurface::PrintOp))
      QVERIFY2(inside.contains(box(&op)), qPrintable(op.text));
    const auto* adopted = relations.findText(QStringLiteral("(A) adoptiert"));
    const auto* mother = relations.findText(QStringLiteral("1922-"));
    QVERIFY(adopted && mother);
    QVERIFY(!box(adopted).intersects(box(mother)));
  }

  void openedOnTheFeatureTab() {
    Doc d;
    frmEinstellungen f(d.g, d.prompts);
    QCOMPARE(f.tabs()->currentIndex(), int(kTabGeneral));
    QCOMPARE(f.tabs()->count(), 5);
    QCOMPARE(f.tabs()->tabText(kTabFeatures), QStringLiteral("Personen (Besonderheiten)"));
    QVERIFY(!f.preview().isNull());
    // Cancelled without "Übernehmen": the document keeps its layout.
    const LayoutSettings before = d.g.layout;
    child<QRadioButton>(&f, "optVornameOben")->setChecked(true);
    child<QComboBox>(&f, "cboKinderDicke")->setCurrentIndex(4);
    QCOMPARE(int(f.workingCopy().FirstNamePosition), 0);
    QTest::mouseClick(child<QPushButton>(&f, "cmdAbbrechen"), Qt::LeftButton);
    QVERIFY(d.g.layout == before);
    QVERIFY(!d.g.Modified);
  }
};

KINSCRIBE_TEST(ViewDialogsTest)
#include "view_dialogs_test.moc"
