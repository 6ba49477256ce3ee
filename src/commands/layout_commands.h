#pragma once
// Commands of the layout and visibility dialogs that need no window: taking
// edited layout settings into the document, the five autoformats, the grid
// spacing text and the filter command.
#include <QString>
#include <functional>
#include <optional>

#include "document/genogram.h"

class Prompts;

// The document's layout becomes `edited`. The layout is saved with the
// document, so a change sets Modified; taking the same values does not.
void takeLayout(Genogram& g, const LayoutSettings& edited);

// Every record of one kind gets the given width and colours, written back
// into its own slot; each sets Modified. Dimmed records are formatted too.
void SymboleAutoformat(Genogram& g, quint8 width, qint32 fore, qint32 fill, qint32 second);
void BeziehungenAutoformat(Genogram& g, quint8 width, qint32 color);
void PfeilAutoformat(Genogram& g, quint8 width, qint32 color);
void KinderAutoformat(Genogram& g, quint8 width, qint32 color);
void LinieAutoformat(Genogram& g, quint8 width, qint32 color);

enum class AutoformatKind { Symbols, Partnerships, Arrows, ChildLines, FreeLines };
// Asks the kind's yes/no question; on yes formats every record of the kind
// with the defaults of `values` (the dialog's copy, applied or not) and
// redraws. Returns whether it formatted.
bool autoformat(Genogram& g, Prompts& prompts, AutoformatKind kind, const LayoutSettings& values);
// The German question of a kind (context "LayoutDialog").
const char* autoformatQuestion(AutoformatKind kind);

// The grid spacing as the layout dialog shows it: GridSize × 5 / 3.
QString gridSpacingText(double gridSize);
// The GridSize of a typed spacing: its value v from 1 to 2000 gives v × 3 / 5;
// anything else (letters, empty, out of range) gives nothing.
std::optional<double> gridSizeFromText(const QString& text);

// "&Autofilter...": without an index person the warning; otherwise the
// filter dialog (`dialog` gets the person label and returns it as the dialog
// left it: unchanged for OK, "Aufheben" for "Filter aufheben", empty for
// "Abbrechen"), then the filter is set or removed, applied and redrawn.
void MOFilter_Click(Genogram& g, Prompts& prompts,
                    const std::function<QString(const QString& label)>& dialog);
// The marker text "Filter aufheben" leaves in the person label.
inline QString filterRemovedMarker() { return QStringLiteral("Aufheben"); }
