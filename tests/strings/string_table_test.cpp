// Every slot of the string table in both languages.
#include <QSet>
#include <QTest>

#include "strings/language.h"
#include "strings/string_table.h"
#include "test_registry.h"

// QTest runs each private slot as a test function, and a slot ending in _data supplies the rows
// for the slot of the same name without that suffix.
class StringTableTest : public QObject {
  Q_OBJECT
 private slots:
  // QTest calls cleanup after every test function, so each test that switches to English still
  // leaves the next one starting from German.
  void cleanup() { setLanguage(Language::German); }

  void germanIsTheSource() {
    setLanguage(Language::German);
    // With German active, every slot must show exactly its UTF-8 source bytes, so the German
    // source text is never rewritten.
    for (const StringSlot& s : stringTable()) QCOMPARE(slotText(s), QString::fromUtf8(s.text.source));
  }

  void everySlotHasEnglish() {
    setLanguage(Language::English);
    // Words that are the same in both languages.
    const QSet<QString> same = {"OK", "Filter", ". Generation", "Name", "Horizontal", "Vertikal", "Symbol",
                                "Layout", "Autoformat...", "Text:", "Zoom", "Name:", "Vorschau"};
    for (const StringSlot& s : stringTable()) {
      const QString german = QString::fromUtf8(s.text.source);
      const QString english = slotText(s);
      // An empty English text fails the test even when the slot's German word is on the shared
      // list above.
      QVERIFY2(!english.isEmpty(), s.text.source);
      // The failure message joins the context and the German text, because the same German text
      // can occur in several contexts.
      if (!same.contains(german)) QVERIFY2(english != german, qPrintable(QString::fromUtf8(s.context) + ": " + german));
    }
  }

  void textsThatDifferInSubstance_data() {
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("english");
    QTest::newRow("print hint") << "Strings"
                                << "Es werden alle Blätter gedruckt, die in der Ansicht weiß erscheinen. Mit Hilfe "
                                   "der Maus können gezielt einzelne Blät- ter zum Ausdruck markiert werden."
                                << "" << "Click on pages you would like to print!";
    QTest::newRow("zoom") << "ZoomList" << "Ganze Seite" << "" << "One Page";
    QTest::newRow("arrow tab") << "PartnershipDialog" << "Beziehungspfeil" << "" << "Relationsship Arrow";
    QTest::newRow("person tab") << "PersonDialog" << "Daten zur Person" << "" << "Names and Dates";
    QTest::newRow("show/hide") << "DataDialog" << "Freie Kommentare" << "" << "Additional Properties";
    // This row and the next use the same context and German text, and only the comment column
    // tells them apart, so each must resolve to its own English.
    QTest::newRow("grid display") << "LayoutDialog" << "Rasterabstand:" << "display" << "Display Spacing";
    QTest::newRow("grid tab") << "LayoutDialog" << "Rasterabstand:" << "grid tab" << "Spacing Units";
    QTest::newRow("years") << "LayoutDialog" << "nur Jahreszahlen anzeigen" << "person dates" << "Year Placement";
    // This row and the next use the same German text in two contexts, and they expect different
    // English.
    QTest::newRow("snap, toolbar") << "Toolbar" << "Am Raster ausrichten" << "" << "Align automatically";
    QTest::newRow("snap, layout") << "LayoutDialog" << "Am Raster ausrichten" << "" << "Spacing";
    QTest::newRow("preview date") << "LayoutPreview" << "3.12.1940" << "" << "3/12/1940";
    QTest::newRow("help file") << "HelpFile" << "\\kins.hlp" << "" << "\\kinsengl.hlp";
    QTest::newRow("filter") << "Messages" << "Genogramm-Dateien (*.kns)|*.kns|Alle Dateien (*.*)|*.*" << ""
                            << "Genogram-Files (*.kns)|*.kns|All Files (*.*)|*.*";
    QTest::newRow("menu") << "Menu" << "&Nicht anzeigen" << "" << "&Hide Pictures";
    // QCoreApplication::translate returns the source unchanged when it finds no translation, so
    // this row expects no English entry for this context.
    QTest::newRow("outside the table") << "Fixed" << "Vorhandene Datei überschreiben?" << ""
                                       << "Vorhandene Datei überschreiben?";
  }
  void textsThatDifferInSubstance() {
    QFETCH(QString, context);
    QFETCH(QString, german);
    QFETCH(QString, comment);
    QFETCH(QString, english);
    setLanguage(Language::English);
    // The byte arrays are kept as named locals so their constData pointers stay valid during the
    // translate call.
    const QByteArray c = context.toUtf8(), g = german.toUtf8(), m = comment.toUtf8();
    // An empty comment column is passed as a null comment rather than an empty string.
    QCOMPARE(QCoreApplication::translate(c.constData(), g.constData(), comment.isEmpty() ? nullptr : m.constData()),
             english);
  }

  void languageSetting() {
    // Starting from English means the first successful parse must actually write German into l.
    Language l = Language::English;
    QVERIFY(parseLanguageSetting(QStringLiteral("Deutsch"), &l));
    QCOMPARE(l, Language::German);
    QVERIFY(parseLanguageSetting(QStringLiteral("Englisch"), &l));
    QCOMPARE(l, Language::English);
    // Trailing spaces, lowercase and the English spelling are all rejected, so only the exact
    // German words are accepted.
    for (const char* bad : {"", "deutsch", "English", "Englisch ", "Français"})
      QVERIFY2(!parseLanguageSetting(QString::fromUtf8(bad), &l), bad);
    // The value written for English must be the same word that the parser accepts.
    QCOMPARE(languageSettingValue(Language::English), QStringLiteral("Englisch"));
  }
};
KINSCRIBE_TEST(StringTableTest)

#include "string_table_test.moc"
