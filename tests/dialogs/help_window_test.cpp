// The manual in both languages: found beside the program, rendered from its
// Markdown with its pictures, and searchable.
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include "dialogs/help_window.h"
#include "test_registry.h"

Q_DECLARE_METATYPE(Language)

class HelpWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void opensInEachLanguage_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("pdfItem");
    QTest::addColumn<QString>("word");  // found at least twice
    QTest::newRow("German") << Language::German << "Kinscribe – Handbuch" << "PDF-Dokument..." << "Legende";
    QTest::newRow("English") << Language::English << "Kinscribe – Manual" << "PDF Document..." << "Legend";
  }
  void opensInEachLanguage() {
    QFETCH(Language, language);
    QFETCH(QString, heading);
    QFETCH(QString, pdfItem);
    QFETCH(QString, word);
    const QString source = qEnvironmentVariable("KINSCRIBE_SOURCE_DIR");
    if (source.isEmpty()) QSKIP("KINSCRIBE_SOURCE_DIR not set");
    const QString file = manualFile(source, language);
    QVERIFY2(!file.isEmpty(), qPrintable(source));
    QVERIFY(manualFile(QStringLiteral("/nonexistent"), language).isEmpty());
    HelpWindow w(file);
    w.show();
    QTextDocument* doc = w.browser()->document();
    QCOMPARE(doc->firstBlock().text(), heading);
    QVERIFY(doc->toPlainText().contains(pdfItem));
    // Every picture of the manual is found and loads.
    int pictures = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        if (!f.isImageFormat()) continue;
        ++pictures;
        const QString name = f.toImageFormat().name();
        // Through the document, as the window draws it.
        const QVariant image = doc->resource(QTextDocument::ImageResource, QUrl(name));
        // Loaded once, the document keeps it as an image.
        const bool loaded = image.typeId() == QMetaType::QByteArray
                                ? !QImage::fromData(image.toByteArray()).isNull()
                                : image.typeId() == QMetaType::QImage ? !image.value<QImage>().isNull()
                                : image.typeId() == QMetaType::QPixmap && !image.value<QPixmap>().isNull();
        QVERIFY2(loaded, qPrintable(name + QLatin1Char(' ') + QString::fromLatin1(image.typeName())));
      }
    QVERIFY(pictures >= 2);
    // Searching finds the next place, from the top again at the end.
    w.searchField()->setText(word);
    QVERIFY(w.findNext());
    QCOMPARE(w.browser()->textCursor().selectedText(), word);
    const int first = w.browser()->textCursor().position();
    QVERIFY(w.findNext());
    QVERIFY(w.browser()->textCursor().position() != first);
    w.searchField()->setText(QStringLiteral("Xylophonkonzert"));
    QVERIFY(!w.findNext());
  }
};
KINSCRIBE_TEST(HelpWindowTest)

#include "help_window_test.moc"
