#pragma once
// "&Daten zu Personen drucken": a text listing of the persons' data, one
// block per person between horizontal rules, written straight onto pages.
#include <QString>
#include <QStringList>
#include <functional>

#include "output/printing.h"

class DrawingSurface;
class Genogram;
class QPagedPaintDevice;
class QPrinter;

// The page is laid out as for a main window 9600 twips wide whatever the
// window's size: the printable width measures 9600 units with x = -480 at
// its left edge, so the usable line runs from 0 to 8640.
constexpr double kListingWidth = 9600;
constexpr double kListingLine = kListingWidth - 960;

// Takes the first line off `text` (up to a carriage return or a line feed),
// trimmed of blanks; the line break goes with it.
QString LiesZeile(QString& text);

// One line of the information text broken to the usable width: each piece
// but the last ends after its last blank, or inside a word that is wider
// than the line at the last character that fits.
QStringList wrapInfoLine(const QString& line, double limit,
                         const std::function<double(const QString&)>& width);

// The sex column's text for a symbol.
QString sexText(int symbol);

// Sets up a surface whose device is the page's printable area, in pixels,
// for the listing (see below).
void setListingPage(DrawingSurface& s, double deviceWidth, double deviceHeight);

// The listing on a surface set up for the page (ScaleLeft -480, ScaleWidth
// 9600, ScaleTop 0, ScaleHeight the page's height in the same units).
// `newPage` is called when the next row would pass the bottom of the page;
// when it returns false the listing stops. Returns false when stopped.
bool drawPersonListing(const Genogram& g, DrawingSurface& s, const QString& caption,
                       const std::function<bool()>& newPage);

// The listing on the pages of a paged device (a printer or a PDF writer),
// laid out on the device's page as it stands.
PagesResult paintListingPages(const Genogram& g, QPagedPaintDevice& device, const QString& caption);

// InfosDrucken: the listing as one print job on the printer, in portrait.
// Nothing happens when the document holds no persons. On a printer error the
// job is ended, false is returned and *error says what went wrong, naming
// `printerName` as printSheets does.
bool InfosDrucken(const Genogram& g, QPrinter& printer, const QString& printerName,
                  const QString& caption, QString* error);
