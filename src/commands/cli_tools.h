#pragma once
// The scripting options of the command line: --dump, --convert, --help,
// --version, --lang. They run without a window.
#include <QStringList>
#include <QTextStream>

// Returns -1 when the arguments hold none of these options (the editor then
// starts), else the exit code. With `processEnds` the document read is left
// for the system to take back when the process ends right afterwards.
int runCommandLineTool(const QStringList& args, QTextStream& out, QTextStream& err,
                       bool processEnds = false);
