#pragma once
// Genogram documents (*.kns): the writer of the current version 2.10 and the
// reader of every version from 1.01 on.
#include <QByteArray>
#include <QString>

#include "document/genogram.h"
#include "platform/prompts.h"

constexpr int kCurrentVersion = 210;
inline constexpr char kFormatTag[] = "Kinscribe";
inline constexpr char kVersionString[] = "Version 2.10";
inline constexpr char kHeader101[] = "Genogrammdatei.   Version 1.01";

// Everything a document file holds, decoded and converted to the current
// record layouts.
struct DocumentData {
  int version = kCurrentVersion;
  QString versionString = QString::fromLatin1(kVersionString);
  TitleBlock Title, Subtitle, DateItem, Author;
  LayoutSettings layout;
  qint16 CentralPerson = 0;
  Variant ZoomSetting;
  Variant SymbolScale;
  RecordStore store;
};

// Why a read failed. Step is the name of the reading step for
// StepFailed; detail the version string for Newer, or the description.
struct ReadFailure {
  enum Kind { None, CannotOpen, BadFormat, Newer, StepFailed };
  Kind kind = None;
  QString step;
  QString detail;
};

// Decodes a document from its bytes. `current` is the layout in force (older
// versions keep it or take defaults from it); `lang` gives the placeholders
// of versions without date and author. Never throws; on failure returns
// false and describes it in `failure`.
bool parseDocument(const QByteArray& bytes, const LayoutSettings& current, Language lang,
                   DocumentData& out, ReadFailure& failure);

// The bytes of version 2.10 for the document; records with Dimmed set are left out.
QByteArray serializeDocument(const Genogram& g);
QByteArray serializeDocument(const DocumentData& d);

// The message the editor shows for a failed read, in the interface language.
PromptMessage readFailureMessage(const ReadFailure& f);

// Replaces the open document by the file's; an encrypted file asks for its
// passphrase (three tries) and the document keeps the key. On failure the user is told why;
// a file that is unreadable or of a wrong kind leaves the open document as it
// was, while a file that breaks off half-way ends in a new document.
bool DateiOeffnen(Genogram& g, const QString& path);

// Puts a decoded document in place of the open one and shows it under
// `path` (a new document's caption when empty); Modified and the history are
// left to the caller.
void adoptDocument(Genogram& g, DocumentData&& d, const QString& path);

// The bytes a save writes: the document's, sealed with its key when it is
// encrypted.
QByteArray documentFileBytes(const Genogram& g);

// Writes the open document. The file is replaced only once the new one is
// complete on disk; on failure the old file is untouched, the user is told,
// and the document stays modified.
bool DateiSpeichern(Genogram& g, const QString& path);

// The message for a write that failed with `error` (errno `errorNumber`).
PromptMessage saveFailureMessage(const QString& error, int errorNumber, const QString& path);

// Writes bytes to path: a new file beside it, flushed to disk, then renamed
// over it. Returns an error text (empty on success).
QString writeFileAtomically(const QString& path, const QByteArray& bytes, int* errorNumber);

// Starts a new document without asking anything: counts, Ids, title, view;
// then the program folder's template "normal.kns" when present.
void startNewDocument(Genogram& g);
