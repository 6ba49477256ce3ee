#pragma once
// PDF pages from the command line, without a printer:
//   kinscribe --export OUT.pdf IN --sheets 1,2,… [--paper A4|A3|Letter] [--landscape|--portrait]
//   kinscribe --listing OUT.pdf IN [--paper A4|A3|Letter]
// (a bare "--export OUT.pdf IN" stays the one-page whole drawing).
#include <QPageSize>
#include <QStringList>
#include <QTextStream>

// True when the arguments ask for sheets or the listing as PDF.
bool isPdfCommand(const QStringList& args);
// Returns the exit code: 0 written, 1 failed, 2 bad arguments.
int runPdfCommand(const QStringList& args, QTextStream& out, QTextStream& err);
// "A4", "A3" or "Letter" (any case); false for other names.
bool parsePaperName(const QString& name, QPageSize* paper);
