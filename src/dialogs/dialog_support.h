#pragma once
// What the object dialogs share: the system colour and font dialogs (tests
// replace them with scripted answers), number lists and colour conversions.
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <functional>
#include <optional>

#include "document/records.h"

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The colour dialog preset with `initial`; nothing when cancelled.
std::optional<qint32> FarbeWaehlen(QWidget* parent, qint32 initial);
// The font dialog with effects, preset with `font`; false when cancelled.
bool chooseFont(QWidget* parent, FontSpec& font);

// Scripted answers for tests; when set they replace the system dialogs.
extern std::function<std::optional<qint32>(qint32 initial)> colorDialogHook;
extern std::function<bool(FontSpec& font)> fontDialogHook;

// Keeps what a text box would store within what one field of a document
// holds (`stored` gives that length for the box's current text): an edit that
// goes beyond it is taken back and a tip beside the box says why.
void limitStoredText(QPlainTextEdit* box, std::function<qsizetype()> stored);
void limitStoredText(QLineEdit* box, std::function<qsizetype()> stored);
// The tip shown when an edit is taken back.
QString storedTextLimitMessage();

// A drop-down list of the numbers from..to.
QComboBox* numberList(int from, int to, QWidget* parent = nullptr);

inline QColor toQColor(qint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline qint32 fromQColor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

// Text of the string table.
inline QString text(const char* context, const char* german) {
  return QCoreApplication::translate(context, german);
}
