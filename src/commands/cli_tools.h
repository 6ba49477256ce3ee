#pragma once
// The scripting options of the command line: --dump, --convert, --help,
// --version, --lang. They run without a window.
#include <QStringList>
#include <QTextStream>

// Returns -1 when the arguments hold no option at all (the editor then
// starts), else the exit code; an option that names no command is a usage
// error (exit code 2). With `processEnds` the document read is left
// for the system to take back when the process ends right afterwards.
int runCommandLineTool(const QStringList& args, QTextStream& out, QTextStream& err,
                       bool processEnds = false);
