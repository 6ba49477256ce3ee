// The object dialogs used from the keyboard as a user would: where the
// focus starts, where Tab goes, what typing into the size boxes stores; and
// a few controls whose effect is easy to get wrong.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>

#include "dialogs/partnership_dialog.h"
#include "dialogs/person_dialog.h"
#include "dialogs/small_dialogs.h"
#include "editing_fixtures.h"
#include "scripted_prompts.h"
#include "strings/language.h"
#include "test_registry.h"

namespace {

template <class T>
T* child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QString::fromUtf8(name));
  if (!c) qFatal("no control %s", name);
  return c;
}

// One stored person, focused and loaded as the person dialog expects it.
struct OnePerson {
  ScriptedPrompts prompts;
  Genogram g{&prompts};
  Editing e{g};
  OnePerson() {
    addPerson(e, 0, 0, 1, QStringLiteral("Meier"), QStringLiteral("Hans"));
    e.sel.FocusKind = QStringLiteral("Person");
    e.sel.FocusNumber = 1;
    g.CurrentPerson = g.store.persons.at(1);
  }
};

void showActive(QWidget* d) {
  d->show();
  d->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(d));
}

// The object names the focus visits, pressing Tab `steps` times from `start`.
QStringList tabbing(QWidget* d, QWidget* start, int steps) {
  start->setFocus(Qt::TabFocusReason);
  QStringList visited{start->objectName()};
  for (int i = 0; i < steps; ++i) {
    QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
    visited << d->focusWidget()->objectName();
  }
  return visited;
}

}  // namespace

class DialogKeyboardTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { setLanguage(Language::German); }

  // After a double-click on a person the user types the name at once.
  void personOpensInSurname() {
    OnePerson f;
    frmPerson d(f.e, true);
    showActive(&d);
    QCOMPARE(d.focusWidget(), child<QLineEdit>(&d, "txtName"));
    QCOMPARE(child<QLineEdit>(&d, "txtName")->selectedText(), QStringLiteral("Meier"));
    QTest::keyClicks(d.focusWidget(), QStringLiteral("Roth"));
    d.BOK_Click();
    QCOMPARE(f.g.store.persons.at(1).Surname, QStringLiteral("Roth"));
  }

  void tabFollowsTheRows() {
    {
      OnePerson f;
      frmPerson d(f.e, true);
      showActive(&d);
      QCOMPARE(tabbing(&d, child<QCheckBox>(&d, "chkName"), 9),
               (QStringList{"chkName", "txtName", "chkVorname", "txtVorname", "chkGeburtsname", "txtGeburtsname",
                            "txtGeboren", "txtGestorben", "chkBesonderheit1", "txtBesonderheit1"}));
    }
    {
      OnePerson f;
      frmBeziehungNeu d(f.e, {}, true);
      showActive(&d);
      QCOMPARE(tabbing(&d, child<QCheckBox>(&d, "chkGetrennt"), 4),
               (QStringList{"chkGetrennt", "txtTrennung", "chkGeschieden", "txtScheidung", "txtKommentar"}));
    }
  }

  // A number typed into the size boxes is kept as typed; it is not
  // completed to the first list entry it begins ("15" is not "150%").
  void sizeBoxesKeepWhatIsTyped_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::newRow("15") << "cboGroesse" << "15" << 0.15;
    QTest::newRow("5") << "cboGroesse" << "5" << 0.05;
    QTest::newRow("12") << "cboGroesse" << "12" << 0.12;
    QTest::newRow("30") << "cboGroesse" << "30" << 0.3;
    QTest::newRow("150 with percent") << "cboGroesse" << "150%" << 1.5;
    QTest::newRow("picture 20") << "cboBildGroesse" << "20" << 0.2;
    QTest::newRow("picture 40") << "cboBildGroesse" << "40" << 0.4;
    QTest::newRow("picture 300") << "cboBildGroesse" << "300" << 3.0;
  }
  void sizeBoxesKeepWhatIsTyped() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    OnePerson f;
    {
      frmPerson d(f.e, true);
      showActive(&d);
      auto* combo = child<QComboBox>(&d, box.toLatin1().constData());
      if (box == "cboBildGroesse") d.findChild<QTabWidget*>(QStringLiteral("tabs"))->setCurrentIndex(2);
      else d.findChild<QTabWidget*>(QStringLiteral("tabs"))->setCurrentIndex(1);
      combo->setFocus(Qt::TabFocusReason);
      combo->lineEdit()->selectAll();
      QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
      QTest::keyClicks(combo->lineEdit(), typed);
      QTest::mouseClick(child<QPushButton>(&d, "BOK"), Qt::LeftButton);
    }
    const PersonRecord& p = f.g.store.persons.at(1);
    QVERIFY2(std::abs((box == "cboGroesse" ? p.Size : p.PictureScale) - stored) < 1e-9,
             qPrintable(QString::number(box == "cboGroesse" ? p.Size : p.PictureScale)));
  }

  // Tab leaves the comment text (no tab character in the comment); Enter
  // still makes a new line there.
  void tabLeavesTheCommentText() {
    Genogram g;
    Editing e(g);
    g.CurrentComment.Text = QStringLiteral("Notiz");
    frmText d(e, false);
    showActive(&d);
    auto* text = child<QPlainTextEdit>(&d, "txtKommentar");
    text->setFocus(Qt::TabFocusReason);
    text->moveCursor(QTextCursor::End);
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, QStringLiteral("b"));
    QTest::keyClick(text, Qt::Key_Tab);
    QCOMPARE(d.focusWidget(), child<QCheckBox>(&d, "chkTransparent"));
    QCOMPARE(text->toPlainText(), QStringLiteral("Notiz\nb"));
  }

  // Choosing the kind of a partnership writes the kind only; the box
  // "Partnerschaft" keeps its state.
  void partnershipKindDoesNotTickPartnership() {
    OnePerson f;
    f.g.CurrentPartnership.Kind = Variant::string(QStringLiteral("N1"));
    frmBeziehungNeu d(f.e, {}, true);
    showActive(&d);
    auto* partnership = child<QCheckBox>(&d, "chkPartnerschaft");
    QVERIFY(!partnership->isChecked());
    QTest::mouseClick(child<QRadioButton>(&d, "optBefreundet"), Qt::LeftButton);
    QVERIFY(!partnership->isChecked());
    QCOMPARE(d.workingCopy().Kind.toString(), QStringLiteral("P1"));
    QTest::mouseClick(child<QRadioButton>(&d, "optVerheiratet"), Qt::LeftButton);
    QVERIFY(!partnership->isChecked());
    QCOMPARE(d.workingCopy().Kind.toString(), QStringLiteral("E1"));
    // Ticking the box afterwards keeps the chosen kind.
    QTest::mouseClick(partnership, Qt::LeftButton);
    QCOMPARE(d.workingCopy().Kind.toString(), QStringLiteral("E1"));
  }

  // The picture file dialog lists PNG and JPEG too, in both languages.
  void pictureDialogListsPngAndJpeg_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("de") << false;
    QTest::newRow("en") << true;
  }
  void pictureDialogListsPngAndJpeg() {
    QFETCH(bool, english);
    setLanguage(english ? Language::English : Language::German);
    OnePerson f;
    frmPerson d(f.e, true);
    QTest::mouseClick(child<QPushButton>(&d, "cmdEinfuegen"), Qt::LeftButton);
    QCOMPARE(f.prompts.fileDialogs.size(), 1);
    const QStringList parts = f.prompts.fileDialogs[0].split(QLatin1Char('|'));
    // "open", caption, then the filter: description, patterns, …
    QVERIFY(parts.size() > 3);
    const QStringList patterns = parts[3].split(QLatin1Char(';'));
    for (const char* p : {"*.bmp", "*.jpg", "*.gif", "*.png", "*.jpeg"})
      QVERIFY2(patterns.contains(QLatin1String(p)), qPrintable(parts[3]));
    QVERIFY(parts[2].contains(QStringLiteral("*.png")));
  }

  // The rotation hint runs from the left counter-clockwise on the screen,
  // into the lower-left quarter; the upper-left quarter stays empty.
  void rotationHintLowerLeft() {
    PersonRecord p;
    PersonVorbelegen(p, LayoutSettings::defaults(Language::German));
    p.Symbol = 1;
    p.Size = 1;
    p.Nose = Variant::integer(1);
    p.NoseAngle = Variant::real(3.1415927 / 2);  // the nose points right, away from the hint
    p.ForeColor = Variant::longValue(0);
    const QImage img = personPreview(p, LayoutSettings::defaults(Language::German), {}, {});
    const double cx = img.width() / 2.0, cy = img.height() / 2.0, r = 1.5 * 30;
    auto darkNear = [&](double deg) {
      // Angles on the screen: 0 to the right, 90 up.
      const double a = deg * 3.1415927 / 180;
      const int x = int(std::lround(cx + r * std::cos(a))), y = int(std::lround(cy - r * std::sin(a)));
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (qGray(img.pixel(x + dx, y + dy)) < 128) return true;
      return false;
    };
    // Away from the diagonals, where the square's corners lie.
    for (double deg : {195.0, 205.0, 245.0, 255.0}) QVERIFY2(darkNear(deg), qPrintable(QString::number(deg)));
    for (double deg : {105.0, 115.0, 155.0, 165.0}) QVERIFY2(!darkNear(deg), qPrintable(QString::number(deg)));
  }
};
KINSCRIBE_TEST(DialogKeyboardTest)

#include "dialog_keyboard_test.moc"
