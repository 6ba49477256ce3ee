// The text boxes never take more than one field of a document can hold, so a
// text the writer would have to cut can never reach it.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolTip>

#include "dialogs/dialog_support.h"
#include "dialogs/partnership_dialog.h"
#include "dialogs/person_dialog.h"
#include "dialogs/small_dialogs.h"
#include "document/encoding.h"
#include "editing_fixtures.h"
#include "test_registry.h"

namespace {

template <class T>
T* child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QString::fromUtf8(name));
  if (!c) qFatal("no control %s", name);
  return c;
}

// Pastes `text` at the end of the box, as Ctrl+V would.
void paste(QPlainTextEdit* box, const QString& text) {
  box->moveCursor(QTextCursor::End);
  box->insertPlainText(text);
}

}  // namespace

class TextLimitTest : public QObject {
  Q_OBJECT
 private slots:
  // Each multi-line box: a paste beyond the limit is taken back with a tip,
  // a text that fills the field exactly (line breaks count twice, as CR LF)
  // is kept and reaches the record whole.
  void personInformation() {
    Genogram g;
    Editing e(g);
    addPerson(e, 0, 0);
    e.sel.FocusKind = QStringLiteral("Person");
    e.sel.FocusNumber = 1;
    g.CurrentPerson = g.store.persons.at(1);
    frmPerson d(e, true);
    auto* info = child<QPlainTextEdit>(&d, "txtInfo");
    paste(info, QStringLiteral("Anfang\n"));
    paste(info, QString(kMaxStoredText, QLatin1Char('x')));
    QCOMPARE(info->toPlainText(), QStringLiteral("Anfang\n"));
    QCOMPARE(QToolTip::text(), storedTextLimitMessage());
    // "Anfang\r\n" is 8 characters stored.
    paste(info, QString(kMaxStoredText - 8, QStringLiteral("ä").at(0)));
    d.BOK_Click();
    const QString stored = g.store.persons.at(1).Info;
    QCOMPARE(stored.size(), kMaxStoredText);
    QVERIFY(stored.startsWith(QStringLiteral("Anfang\r\näää")));
  }

  void commentText() {
    Genogram g;
    ScriptedEditingHost host;
    Editing e(g, &host);
    g.CurrentComment.X = Variant::real(0);
    g.CurrentComment.Y = Variant::real(0);
    g.CurrentComment.Text = QStringLiteral("a\r\nb");
    g.CurrentComment.Font = g.layout.TitleFont;
    g.TextUebertragen(1);
    e.sel.FocusKind = QStringLiteral("Text");
    e.sel.FocusNumber = 1;
    frmText d(e, true);
    auto* text = child<QPlainTextEdit>(&d, "txtKommentar");
    paste(text, QString(kMaxStoredText - 3, QLatin1Char('c')));  // "a\r\nb" + this: one too many
    QCOMPARE(text->toPlainText(), QStringLiteral("a\nb"));
    paste(text, QString(kMaxStoredText - 4, QLatin1Char('c')));
    d.BOK_Click();
    QCOMPARE(g.store.comments.at(1).Text.size(), kMaxStoredText);
  }

  // A character beyond the code page takes its reference's bytes ("&#269;"
  // six), so the box holds as many as one field can store.
  void referencesCountAsStored() {
    Genogram g;
    ScriptedEditingHost host;
    Editing e(g, &host);
    g.CurrentComment.X = Variant::real(0);
    g.CurrentComment.Y = Variant::real(0);
    g.CurrentComment.Font = g.layout.TitleFont;
    g.TextUebertragen(1);
    e.sel.FocusKind = QStringLiteral("Text");
    e.sel.FocusNumber = 1;
    frmText d(e, true);
    auto* text = child<QPlainTextEdit>(&d, "txtKommentar");
    const QChar c(0x10D);
    paste(text, QString(kMaxStoredText / 6 + 1, c));
    QVERIFY(text->toPlainText().isEmpty());
    paste(text, QString(kMaxStoredText / 6, c));
    d.BOK_Click();
    QCOMPARE(g.store.comments.at(1).Text, QString(kMaxStoredText / 6, c));
  }

  // The comment line and the arrow comment share one field of the record.
  void partnershipCommentsShareTheField() {
    Genogram g;
    Editing e(g);
    const PersonRecord a = addPerson(e, 0, 0, 1);
    const PersonRecord b = addPerson(e, 1200, 0, 2);
    marry(e, a, b);
    e.sel.FocusKind = QStringLiteral("KnotenBeziehung");
    e.sel.FocusNumber = 1;
    g.CurrentPartnership = g.store.partnerships.at(1);
    frmBeziehungNeu d(e, {}, true);
    auto* line = child<QLineEdit>(&d, "txtKommentar");
    auto* arrow = child<QPlainTextEdit>(&d, "txtPfeilKommentar");
    line->setText(QString(30000, QLatin1Char('l')));
    // Stored as line + "#$#" + arrow: 30000 + 3 + 35533 = 65536.
    paste(arrow, QString(35533, QLatin1Char('p')));
    QVERIFY(arrow->toPlainText().isEmpty());
    paste(arrow, QString(35532, QLatin1Char('p')));
    QCOMPARE(arrow->toPlainText().size(), 35532);
    line->setText(line->text() + QStringLiteral("!"));  // now the line overshoots
    QCOMPARE(line->text().size(), 30000);
    d.BOK_Click();
    QCOMPARE(g.store.partnerships.at(1).Comment.size(), kMaxStoredText);
  }
};
KINSCRIBE_TEST(TextLimitTest)

#include "text_limit_test.moc"
