#include "dialogs/dialog_support.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolTip>
#include <memory>

#include "document/encoding.h"

#include "render/drawing_surface.h"

std::function<std::optional<qint32>(qint32)> colorDialogHook;
std::function<bool(FontSpec&)> fontDialogHook;

std::optional<qint32> FarbeWaehlen(QWidget* parent, qint32 initial) {
  if (colorDialogHook) return colorDialogHook(initial);
  const QColor c = QColorDialog::getColor(toQColor(initial), parent);
  if (!c.isValid()) return std::nullopt;
  return fromQColor(c);
}

bool chooseFont(QWidget* parent, FontSpec& font) {
  if (fontDialogHook) return fontDialogHook(font);
  QFont f;
  // The stored name even when the system lacks it: the dialog then shows its
  // nearest match, and the name is kept unless the user picks another.
  f.setFamily(font.Name);
  if (font.Size > 0) f.setPointSizeF(font.Size);
  f.setBold(font.Bold != 0);
  f.setItalic(font.Italic != 0);
  f.setUnderline(font.Underline != 0);
  f.setStrikeOut(font.Strikethrough != 0);
  QFontDialog dialog(f, parent);
  // What the dialog shows before the user touches it: a part the user left
  // as shown keeps its stored value (a missing family, a size with fractions).
  const QFont shown = dialog.currentFont();
  if (dialog.exec() != QDialog::Accepted) return false;
  const QFont chosen = dialog.selectedFont();
  if (chosen.family() != shown.family()) font.Name = chosen.family();
  if (chosen.pointSizeF() != shown.pointSizeF()) font.Size = chosen.pointSizeF();
  if (chosen.bold() != shown.bold()) font.Bold = chosen.bold() ? kTrue : kFalse;
  if (chosen.italic() != shown.italic()) font.Italic = chosen.italic() ? kTrue : kFalse;
  font.Underline = chosen.underline() ? kTrue : kFalse;
  font.Strikethrough = chosen.strikeOut() ? kTrue : kFalse;
  // The colour is the effects part of the font dialog: the colour dialog here.
  if (auto c = FarbeWaehlen(parent, font.Color)) font.Color = *c;
  return true;
}

QComboBox* numberList(int from, int to, QWidget* parent) {
  auto* c = new QComboBox(parent);
  for (int i = from; i <= to; ++i) c->addItem(QString::number(i));
  return c;
}

QString storedTextLimitMessage() {
  return QCoreApplication::translate("Strings", "Der Text ist zu lang: ein Feld fasst höchstens %1 Zeichen, und ein Zeichen außerhalb "
                                     "der westeuropäischen Schrift zählt dabei mehrfach.")
      .arg(kMaxStoredText);
}

namespace {

// Remembers the last text within the limit and puts it back when an edit
// overshoots, keeping the cursor where it was before the edit.
template <class Box, class Get, class Set, class Cursor, class SetCursor>
void keepWithinLimit(Box* box, std::function<qsizetype()> stored, Get get, Set set, Cursor cursor,
                     SetCursor setCursor) {
  struct Last {
    QString text;
    int cursor = 0;
  };
  auto last = std::make_shared<Last>(Last{get(box), cursor(box)});
  auto check = [=] {
    if (stored() <= kMaxStoredText) {
      last->text = get(box);
      last->cursor = cursor(box);
      return;
    }
    const QSignalBlocker block(box);
    set(box, last->text);
    setCursor(box, std::min(last->cursor, int(last->text.size())));
    QToolTip::showText(box->mapToGlobal(QPoint(0, 0)), storedTextLimitMessage(), box);
  };
  QObject::connect(box, &Box::textChanged, box, check);
  if constexpr (std::is_same_v<Box, QLineEdit>) {
    QObject::connect(box, &QLineEdit::cursorPositionChanged, box, [=](int, int now) {
      if (stored() <= kMaxStoredText) last->cursor = now;
    });
  } else {
    QObject::connect(box, &QPlainTextEdit::cursorPositionChanged, box, [=] {
      if (stored() <= kMaxStoredText) last->cursor = cursor(box);
    });
  }
}

}  // namespace

void limitStoredText(QPlainTextEdit* box, std::function<qsizetype()> stored) {
  keepWithinLimit(
      box, std::move(stored), [](QPlainTextEdit* b) { return b->toPlainText(); },
      [](QPlainTextEdit* b, const QString& t) { b->setPlainText(t); },
      [](QPlainTextEdit* b) { return b->textCursor().position(); },
      [](QPlainTextEdit* b, int at) {
        QTextCursor c = b->textCursor();
        c.setPosition(at);
        b->setTextCursor(c);
      });
}

void limitStoredText(QLineEdit* box, std::function<qsizetype()> stored) {
  box->setMaxLength(int(std::min<qsizetype>(kMaxStoredText, 32767)));
  keepWithinLimit(
      box, std::move(stored), [](QLineEdit* b) { return b->text(); },
      [](QLineEdit* b, const QString& t) { b->setText(t); },
      [](QLineEdit* b) { return b->cursorPosition(); },
      [](QLineEdit* b, int at) { b->setCursorPosition(at); });
}
