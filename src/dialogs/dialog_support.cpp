#include "dialogs/dialog_support.h"

#include <QColorDialog>
#include <QFontDialog>

#include "render/drawing_surface.h"

std::function<std::optional<qint32>(qint32)> colorDialogHook;
std::function<bool(FontSpec&)> fontDialogHook;

std::optional<qint32> FarbeWählen(QWidget* parent, qint32 initial) {
  if (colorDialogHook) return colorDialogHook(initial);
  const QColor c = QColorDialog::getColor(toQColor(initial), parent);
  if (!c.isValid()) return std::nullopt;
  return fromQColor(c);
}

bool chooseFont(QWidget* parent, FontSpec& font) {
  if (fontDialogHook) return fontDialogHook(font);
  QFont f;
  // A name the system lacks is not offered; the dialog starts on its own.
  if (isKnownFontFamily(font.Name)) f.setFamily(font.Name);
  if (font.Size > 0) f.setPointSizeF(font.Size);
  f.setBold(font.Bold != 0);
  f.setItalic(font.Italic != 0);
  f.setUnderline(font.Underline != 0);
  f.setStrikeOut(font.Strikethrough != 0);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, f, parent);
  if (!ok) return false;
  font.Name = chosen.family();
  font.Size = chosen.pointSizeF();
  font.Bold = chosen.bold() ? kTrue : kFalse;
  font.Italic = chosen.italic() ? kTrue : kFalse;
  font.Underline = chosen.underline() ? kTrue : kFalse;
  font.Strikethrough = chosen.strikeOut() ? kTrue : kFalse;
  // The colour is the effects part of the font dialog: the colour dialog here.
  if (auto c = FarbeWählen(parent, font.Color)) font.Color = *c;
  return true;
}

QComboBox* numberList(int from, int to, QWidget* parent) {
  auto* c = new QComboBox(parent);
  for (int i = from; i <= to; ++i) c->addItem(QString::number(i));
  return c;
}
