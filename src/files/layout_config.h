#pragma once
// The layout in force and its two copies of kins.cfg: the factory copy in the
// program folder and the user's own copy in the user's configuration folder
// (~/.config/Kinscribe/kins.cfg on Linux).
#include <QByteArray>
#include <QString>

#include "document/layout_settings.h"

class Genogram;

QString factoryLayoutPath(const QString& programFolder);
QString userLayoutPath();

// Factory copy, else the defaults of the interface language; then the user
// copy when it is valid; then the line defaults; then the window follows.
void LayoutInitialisieren(Genogram& g);
// "Layout speichern": the layout in force into the user copy. Errors are
// absorbed.
void layoutSpeichern(const Genogram& g);
// "Layout wiederherstellen": the user copy, when valid, becomes the layout in
// force; the window follows and redraws.
void layoutWiederherstellen(Genogram& g);

// kins.cfg: one layout record at the start of the file, nothing else.
// A read is valid when it decodes and names a title font of non-zero size.
bool readLayoutFile(const QString& path, LayoutSettings& out);
bool decodeLayoutConfig(const QByteArray& bytes, LayoutSettings& out);
// Writes the record over the start of the file, keeping any longer tail.
bool writeLayoutFile(const QString& path, const LayoutSettings& layout);
