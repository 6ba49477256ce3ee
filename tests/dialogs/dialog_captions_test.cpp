// Every object dialog opened in the English interface: its title, frames,
// tabs, labels and buttons carry the English texts of the string table, and
// the German ones they replace are gone.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include "dialogs/partnership_dialog.h"
#include "dialogs/password_dialog.h"
#include "dialogs/person_dialog.h"
#include "dialogs/small_dialogs.h"
#include "editing_fixtures.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"
#include "strings/language.h"
#include "test_registry.h"

namespace {

// Everything the dialog shows as text: title, labels, buttons, frame
// titles and tab captions.
QStringList textsOf(QWidget* d) {
  // The window title comes first, then the texts of each kind of control in findChildren order. A
  // text may appear more than once; callers only check whether it is present.
  QStringList out{d->windowTitle()};
  for (auto* l : d->findChildren<QLabel*>()) out << l->text();
  for (auto* b : d->findChildren<QAbstractButton*>()) out << b->text();
  for (auto* g : d->findChildren<QGroupBox*>()) out << g->title();
  // Each tab caption is added on its own, whether or not that page is showing.
  for (auto* t : d->findChildren<QTabWidget*>())
    for (int i = 0; i < t->count(); ++i) out << t->tabText(i);
  return out;
}

// Opens the named dialog in the current language and returns its texts.
QStringList openDialog(const QString& which) {
  // Each call works on a fresh, empty genogram and its own Editing, so nothing carries over from
  // one row to the next.
  Genogram g;
  Editing e(g);
  if (which == "person") {
    // The person dialog needs a stored person: slot 1 is added and loaded into CurrentPerson
    // before the dialog is built.
    addPerson(e, 0, 0, 1);
    g.CurrentPerson = g.store.persons.at(1);
    frmPerson d(e, true);
    // The texts are copied out before the dialog is destroyed at the end of the branch.
    return textsOf(&d);
  }
  if (which == "partnership") {
    frmBeziehungNeu d(e, {}, true);
    return textsOf(&d);
  }
  if (which == "parenthood") {
    frmElternschaft d(e, {}, true);
    return textsOf(&d);
  }
  if (which == "comment") {
    frmText d(e, true);
    return textsOf(&d);
  }
  if (which == "line") {
    frmLinie d(e);
    return textsOf(&d);
  }
  if (which == "width") {
    // The width dialog is built from the value 2 alone, without the document.
    frmDicke d(2);
    return textsOf(&d);
  }
  // Any name not matched above, "password" included, opens the password dialog with settings and
  // prompts that exist only in this call.
  MemorySettingsStore settings;
  ScriptedPrompts prompts;
  frmPasswort d(settings, prompts);
  return textsOf(&d);
}

}  // namespace

class DialogCaptionsTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs after every test function, so the next test, or the next class in the same executable,
  // starts in German again, as main set it.
  void cleanup() { setLanguage(Language::German); }

  // "shown" lists texts that must match exactly. "gone" lists texts that must not appear, such as
  // the German captions and other English wordings.
  void englishCaptions_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("gone");
    QTest::newRow("person") << "person"
                            << QStringList{"Personal Properties", "Information", "Symbol", "Picture", "Pictograms",
                                           "(No Symbol)", "M (Square)", "F (Circle)", "Unborn Child (Triangle)",
                                           "Dead (Crossed Out)", "Names and Dates", "Additional Comments...",
                                           "Cancel", "Delete"}
                            << QStringList{"Input Dialog: Person", "Data", "(no symbol)", "m (square)", "f (circle)"};
    QTest::newRow("partnership")
        << "partnership"
        << QStringList{"Partnership and Relationship", "Partnership", "Relationsship Arrow", "... befriended",
                       "... married", "... separated", "... divorced", "Since:", "Number of Children:", "Twins",
                       "Identical Twins", "Distant (dashed)", "Hostile (jagged)", "Severed Relationship",
                       "Partially", "Completely", "Concealed/Suspected (circle)", "Number of Lines:", "Preview",
                       "Line Width:", "Line Color...", "Comments", "And", "Are"}
        << QStringList{"Input Dialog: Partnership and Relationship", "... in a relationship", "Disturbed (broken)",
                       "Concealed/Assumed (Circle)", "since:", "partially", "completely", "Comment:"};
    QTest::newRow("parenthood") << "parenthood"
                                << QStringList{"Parentage Information", "And", "Are", "...parents...",
                                               "...foster parents...", "...adopting parents...", "of:", "Comments",
                                               "Line Format", "Line Width:", "Line Color...", "Cancel", "Delete"}
                                << QStringList{"Parentage Properties", "... biological parents...",
                                               "... adoptive parents...", "from:", "Line Properties", "and", "are"};
    QTest::newRow("comment") << "comment"
                             << QStringList{"Comments", "Transparent Background", "Align Left", "Align Right",
                                            "Font..."}
                             << QStringList{"Without White Background (transparent)", "Left-aligned",
                                            "Right-aligned", "Comment"};
    // The line and width rows check only what is shown.
    QTest::newRow("line") << "line" << QStringList{"Line Width:", "Line Color...", "Dashed Line"} << QStringList{};
    QTest::newRow("width") << "width" << QStringList{"Line Width:", "Cancel"} << QStringList{};
    QTest::newRow("password") << "password" << QStringList{"Password", "Password:", "Cancel", "Change..."}
                              << QStringList{"Passwort:"};
  }
  void englishCaptions() {
    QFETCH(QString, dialog);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, gone);
    // The language is switched before the dialog is built, so its constructor reads the English
    // texts.
    setLanguage(Language::English);
    const QStringList texts = openDialog(dialog);
    // On failure, the message lists every collected text joined by " | ", which shows what the
    // dialog did carry.
    for (const QString& t : shown) QVERIFY2(texts.contains(t), qPrintable(t + " in " + texts.join(" | ")));
    for (const QString& t : gone) QVERIFY2(!texts.contains(t), qPrintable(t));
  }

  // The German interface keeps the German captions.
  void germanCaptions() {
    // Set explicitly instead of relying on the previous test's cleanup.
    setLanguage(Language::German);
    const QStringList person = openDialog("person");
    for (const char* t : {"Eingabedialog: Person", "Daten", "(kein Symbol)", "m (Quadrat)", "w (Kreis)"})
      QVERIFY2(person.contains(QString::fromUtf8(t)), t);
    const QStringList password = openDialog("password");
    QVERIFY(password.contains(QStringLiteral("Passwort:")));
  }
};
// A static registrar adds the class at start-up; "-class DialogCaptionsTest" runs it alone.
KINSCRIBE_TEST(DialogCaptionsTest)

#include "dialog_captions_test.moc"
