#pragma once
// The interface texts that change with the language. German is the source
// text; translations/kinscribe_<lang>.qm supplies the others, so a further
// language needs a new .ts file and nothing else.
//
// Read a text with QCoreApplication::translate(context, german) (or tr() in a
// class whose context matches). The contexts:
//   "Strings"        general words: "Achtung:", "Neues Dokument", "OK", "Abbrechen",
//                    "Titel", "Untertitel", "Datum", "Autor", "Liniendicke:" …
//   "Messages"       message boxes, file type filters, the unsaved-changes question
//   "Menu"           main menu captions;  "Toolbar"  toolbar tooltips
//   "PasswordDialog", "ZoomList", "FilterDialog", "DataDialog",
//   "PartnershipDialog", "LineDialog", "CommentDialog", "ParenthoodDialog",
//   "PersonDialog", "LayoutDialog", "LayoutPreview", "Printout", "HelpFile"
//   "Fixed"          texts that stay German in every language
// Two texts of the layout dialog need a comment to tell their uses apart:
//   translate("LayoutDialog", "Rasterabstand:", "display" | "grid tab")
//   translate("LayoutDialog", "nur Jahreszahlen anzeigen", "partnership dates" | "person dates")
#include <QString>
#include <span>

struct StringSlot {
  const char* context;
  struct {
    const char* source;
    const char* comment;
  } text;
};

// Every slot, in the order of its group.
std::span<const StringSlot> stringTable();
// The German-only texts.
std::span<const char* const> fixedTexts();

QString slotText(const StringSlot& slot);
QString fixedText(const char* german);

// True when `text` is the title-block placeholder `german` ("Titel",
// "Untertitel", "Datum", "Autor") in any interface language: a document keeps
// the words of the language it was written in.
bool isTitlePlaceholder(const QString& text, const char* german);
