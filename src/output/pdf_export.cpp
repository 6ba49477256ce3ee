#include "output/pdf_export.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPageLayout>
#include <QSaveFile>

#include "document/genogram.h"
#include "output/pdf_surface.h"
#include "output/person_listing.h"
#include "output/printer_choice.h"
#include "strings/string_table.h"

namespace {

QString cannotWrite(const QString& path) {
  return QCoreApplication::translate("CommandLine", "Die Datei kann nicht geschrieben werden: %1").arg(path);
}

// The document information holds only title and creator; the author goes
// into the XMP metadata, which viewers show as well.
QByteArray xmpMetadata(const QString& title, const QString& author) {
  const QString now = QDateTime::currentDateTime().toOffsetFromUtc(
      QDateTime::currentDateTime().offsetFromUtc()).toString(Qt::ISODate);
  QString x = QStringLiteral(
      "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
      "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
      "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
      "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n");
  x += QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n")
           .arg(title.toHtmlEscaped());
  if (!author.isEmpty())
    x += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n")
             .arg(author.toHtmlEscaped());
  x += QStringLiteral(
           "<xmp:CreatorTool>Kinscribe</xmp:CreatorTool>\n"
           "<xmp:CreateDate>%1</xmp:CreateDate>\n"
           "<pdf:Producer>Kinscribe</pdf:Producer>\n"
           "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>")
           .arg(now);
  return x.toUtf8();
}

// Opens the target through a save file, lets `write` fill it and replaces
// the target only when everything was written.
template <typename Write>
bool saveAtomically(const QString& path, QString* error, Write write) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = cannotWrite(path);
    return false;
  }
  if (!write(file) || !file.commit()) {
    file.cancelWriting();
    if (error) *error = cannotWrite(path);
    return false;
  }
  return true;
}

}  // namespace

QString pdfTitle(const Genogram& g, const QString& fallback) {
  const QString t = g.Title.Text.trimmed();
  return t.isEmpty() || isTitlePlaceholder(t, "Titel") ? fallback : t;
}

QString pdfAuthor(const Genogram& g) {
  const QString a = g.Author.Text.trimmed();
  return a.isEmpty() || isTitlePlaceholder(a, "Autor") ? QString() : a;
}

namespace {

// The pages of our PDF surface. One surface writes the whole document, so
// each drawing gets it back in the initial drawing state it was made with.
class PdfPages final : public SheetPageTarget {
 public:
  explicit PdfPages(PdfSurface& s) : s_(s) { static_cast<DrawingSurface&>(initial_) = s; }
  double pageWidth() const override { return s_.deviceWidth(); }
  double pageHeight() const override { return s_.deviceHeight(); }
  void drawOnPage(const std::function<void(DrawingSurface&)>& draw) override {
    static_cast<DrawingSurface&>(s_) = initial_;
    draw(s_);
  }
  bool newPage() override { return s_.newPage(); }

 private:
  PdfSurface& s_;
  RecordingSurface initial_;  // holds only the state; draws nothing
};

}  // namespace

bool writeSheetsPdf(Genogram& g, const ViewState& v, const PdfPaper& paper,
                    const SheetChoice& chosen, const QString& path, QString* error,
                    const LegendOptions& legend) {
  const QPageLayout layout(paper.size,
                           paper.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                           paper.margins, QPageLayout::Point);
  const bool imprint = imprintWanted(g.programFolder);
  const QString title = pdfTitle(g, QStringLiteral("Genogramm"));
  return saveAtomically(path, error, [&](QIODevice& file) {
    // Pens are measured in device pixels, as on the printer.
    PdfSurface s(&file, layout, 600, 1.0);
    s.setDocumentInfo(title, QStringLiteral("Kinscribe"), xmpMetadata(title, pdfAuthor(g)));
    PdfPages pages(s);
    const bool painted = paintSheetPages(g, v, pages, chosen, imprint, legend) == PagesResult::Done;
    return s.finish() && painted;
  });
}

bool writeListingPdf(const Genogram& g, const QPageSize& paper, const QString& caption,
                     const QString& path, QString* error) {
  // A printer's page keeps a margin; the PDF page gets one of its own.
  const QPageLayout layout(paper, QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                           QPageLayout::Millimeter);
  const QString title = pdfTitle(g, caption);
  // Thousands of pages of text: written by our own PDF surface, which lays
  // out each distinct text once, rather than glyph by glyph through Qt's.
  return saveAtomically(path, error, [&](QIODevice& file) {
    PdfSurface s(&file, layout, 600);
    s.setDocumentInfo(title, QStringLiteral("Kinscribe"), xmpMetadata(title, pdfAuthor(g)));
    setListingPage(s, s.deviceWidth(), s.deviceHeight());
    drawPersonListing(g, s, caption, [&s] { return s.newPage(); });
    return s.finish();
  });
}
