#pragma once
// The scripting options of the command line: --dump, --convert, --help,
// --version, --lang. They run without a window.
#include <QStringList>
#include <QTextStream>

// Returns -1 when the arguments hold none of these options (the editor then
// starts), else the exit code.
int runCommandLineTool(const QStringList& args, QTextStream& out, QTextStream& err);
