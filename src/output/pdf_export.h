#pragma once
// The sheets and the person listing as PDF documents without a printer:
// the print path's drawing, written by our own PDF surface, so the pages are
// the printed pages, with their text as text (every letter, whether or not
// a font here has it). The file is replaced only when complete.
#include <QMarginsF>
#include <QPageSize>
#include <QString>

#include "output/printing.h"

class Genogram;
struct ViewState;

// The paper of a PDF, its orientation (1 portrait, 2 landscape) and the
// margin around the printable area, in points. The sheet is drawn into the
// printable area as on a printer; 10 pt is the margin Qt gives a printer
// whose driver names none (the CUPS PDF printer), so such a printer's pages
// and the PDF's are the same.
struct PdfPaper {
  QPageSize size{QPageSize::A4};
  int orientation = 1;
  QMarginsF margins{10, 10, 10, 10};
};

// Writes the chosen sheets of the six-sheet view `v` (laid out on `paper`)
// as the pages of one PDF. On failure returns false with a message in *error.
bool writeSheetsPdf(Genogram& g, const ViewState& v, const PdfPaper& paper,
                    const SheetChoice& chosen, const QString& path, QString* error,
                    const LegendOptions& legend = {});

// Writes "&Daten zu Personen drucken" as a PDF on portrait pages of `paper`.
bool writeListingPdf(const Genogram& g, const QPageSize& paper, const QString& caption,
                     const QString& path, QString* error);

// Title and author for the PDF's metadata: the title block's items, unless
// they still hold their placeholder.
QString pdfTitle(const Genogram& g, const QString& fallback);
QString pdfAuthor(const Genogram& g);
