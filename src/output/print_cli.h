#pragma once
// "kinscribe --print FILE [--printer NAME] [--sheets 1,2,…]": prints a
// document without a window as "&Drucken..." would, on the default printer
// or the named one, with the pre-selected sheets or the given ones.
#include <QStringList>
#include <QTextStream>

// True when the arguments ask for printing.
bool isPrintCommand(const QStringList& args);
// Returns the exit code: 0 printed, 1 failed, 2 bad arguments.
int runPrintCommand(const QStringList& args, QTextStream& out, QTextStream& err);
// Reads "1,2,5" into a sheet choice; false for anything but numbers 1..6.
bool parseSheetList(const QString& text, std::array<bool, 6>* chosen);
