/*
 * Implements the Prompts seam with modal Qt dialogs over the parent_ window. Button labels go
 * through the "Prompts" translation context, so they follow the interface language. Each method
 * builds its dialog on the stack, runs exec() and maps the outcome to a PromptAnswer. A cancel
 * gives an empty string or a false return. nameFilters turns the pipe-separated filter text into
 * Qt name filters for both openFile and saveFile. The passphrase dialog adds a second field and a
 * strength hint for Choose questions, and it empties its fields before the dialog is destroyed.
 */
#include "platform/qt/qt_prompts.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/encrypted_document.h"

namespace {

// Buttons in the interface language rather than the desktop's.
const char* const kOk = QT_TRANSLATE_NOOP("Prompts", "OK");
const char* const kCancel = QT_TRANSLATE_NOOP("Prompts", "Abbrechen");
const char* const kYes = QT_TRANSLATE_NOOP("Prompts", "&Ja");
const char* const kNo = QT_TRANSLATE_NOOP("Prompts", "&Nein");

// QT_TRANSLATE_NOOP above only marks the texts for extraction; the translated label is looked up
// here at run time.
QString button(const char* text) { return QCoreApplication::translate("Prompts", text); }

// An empty caption falls back to defaultCaption(), so no dialog from this file opens untitled,
// except chooseFolder, which passes its caption as given.
QString captionOr(const QString& caption) {
  return caption.isEmpty() ? QtPrompts::defaultCaption() : caption;
}

}  // namespace

// Reads the text as description/pattern pairs; a trailing description with no pattern is dropped
// by the i + 1 < size test. Example: "Drawings (*.kns)|*.kns;*.bak|All (*.*)|*.*" gives "Drawings
// (*.kns *.bak)" and "All (*)".
QStringList QtPrompts::nameFilters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    // The description shows its patterns in parentheses; the dialog takes
    // the patterns from the same place, so they are put there afresh.
    const qsizetype open = description.lastIndexOf(QLatin1Char('('));
    // open > 0 keeps a description that starts with '(' whole, and so is one with text after its
    // closing parenthesis.
    if (open > 0 && description.endsWith(QLatin1Char(')'))) description = description.left(open).trimmed();
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : patterns) {
      p = p.trimmed();
      // A Qt dialog would match "*.*" only against names containing a dot, so "*" is used to
      // include every file.
      if (p == QLatin1String("*.*")) p = QStringLiteral("*");
    }
    out << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return out;
}

// Buttons are added with explicit roles and translated labels, and the clicked button is compared
// with the ones added to choose the answer.
PromptAnswer QtPrompts::message(const PromptMessage& m) {
  QMessageBox box(parent_);
  box.setWindowTitle(captionOr(m.caption));
  box.setText(m.text);
  switch (m.icon) {
    case PromptIcon::Information: box.setIcon(QMessageBox::Information); break;
    case PromptIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case PromptIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case PromptIcon::Question: box.setIcon(QMessageBox::Question); break;
    case PromptIcon::None: box.setIcon(QMessageBox::NoIcon); break;
  }
  QAbstractButton* yes = nullptr;
  QAbstractButton* no = nullptr;
  QAbstractButton* ok = nullptr;
  QAbstractButton* cancel = nullptr;
  switch (m.buttons) {
    case PromptButtons::Ok:
      ok = box.addButton(button(kOk), QMessageBox::AcceptRole);
      // With only OK, Escape presses OK, so closing the box counts as OK.
      box.setEscapeButton(ok);
      break;
    case PromptButtons::OkCancel:
      ok = box.addButton(button(kOk), QMessageBox::AcceptRole);
      cancel = box.addButton(button(kCancel), QMessageBox::RejectRole);
      break;
    case PromptButtons::YesNo:
      yes = box.addButton(button(kYes), QMessageBox::YesRole);
      no = box.addButton(button(kNo), QMessageBox::NoRole);
      // On a Yes/No box, Escape answers No.
      box.setEscapeButton(no);
      break;
    case PromptButtons::YesNoCancel:
      yes = box.addButton(button(kYes), QMessageBox::YesRole);
      no = box.addButton(button(kNo), QMessageBox::NoRole);
      cancel = box.addButton(button(kCancel), QMessageBox::RejectRole);
      break;
  }
  // Yes is the default where present, otherwise OK; every button set has one of them. addButton
  // returns a push button, which setDefaultButton needs back.
  box.setDefaultButton(qobject_cast<QPushButton*>(yes ? yes : ok));
  // Where a Cancel button exists, Escape chooses it.
  if (cancel) box.setEscapeButton(cancel);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  if (clicked && clicked == yes) return PromptAnswer::Yes;
  if (clicked && clicked == no) return PromptAnswer::No;
  if (clicked && clicked == ok) return PromptAnswer::Ok;
  // These fallbacks apply when clickedButton() is none of the added buttons: Ok-only boxes still
  // answer Ok, Yes/No boxes No, and the rest Cancel.
  if (m.buttons == PromptButtons::Ok) return PromptAnswer::Ok;
  if (m.buttons == PromptButtons::YesNo) return PromptAnswer::No;
  return PromptAnswer::Cancel;
}

// On cancel the answer is also cleared, so a caller never keeps a value from before the question.
bool QtPrompts::input(const QString& prompt, const QString& caption, const QString& proposal,
                      QString* answer) {
  QInputDialog dialog(parent_);
  dialog.setWindowTitle(captionOr(caption));
  dialog.setLabelText(prompt);
  dialog.setTextValue(proposal);
  dialog.setOkButtonText(button(kOk));
  dialog.setCancelButtonText(button(kCancel));
  if (dialog.exec() != QDialog::Accepted) {
    answer->clear();
    return false;
  }
  *answer = dialog.textValue();
  return true;
}

// The dialog is built by hand so that Choose questions get a repeat field and a strength hint; its
// widgets carry object names, so they can be found by name.
bool QtPrompts::passphrase(const PassphraseQuestion& q, QString* answer) {
  QDialog dialog(parent_);
  dialog.setObjectName(QStringLiteral("dlgPassphrase"));
  dialog.setWindowTitle(captionOr(q.caption));
  auto* layout = new QVBoxLayout(&dialog);
  auto* text = new QLabel(q.text, &dialog);
  text->setWordWrap(true);
  layout->addWidget(text);
  // Each field masks its input and is a child of the dialog, which deletes it.
  auto field = [&](const QString& name) {
    auto* e = new QLineEdit(&dialog);
    e->setObjectName(name);
    e->setEchoMode(QLineEdit::Password);
    layout->addWidget(e);
    return e;
  };
  QLineEdit* first = field(QStringLiteral("txtPassphrase"));
  QLineEdit* repeat = nullptr;
  QLabel* hint = nullptr;
  // Created before the Choose branch because its update lambda enables the OK button, but added to
  // the layout only at the end so it sits below the fields and the hint.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(button(kOk));
  buttons->button(QDialogButtonBox::Cancel)->setText(button(kCancel));
  if (q.kind == PassphraseQuestion::Choose) {
    layout->addWidget(new QLabel(QCoreApplication::translate("Encryption", "Wiederholen:"), &dialog));
    repeat = field(QStringLiteral("txtRepeat"));
    hint = new QLabel(&dialog);
    hint->setObjectName(QStringLiteral("lblStrength"));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    // OK only when both entries agree; the hint follows the first.
    auto update = [=] {
      const bool same = first->text() == repeat->text();
      hint->setText(same ? passphraseStrengthHint(first->text())
                         : QCoreApplication::translate("Encryption", "Die beiden Eingaben stimmen nicht überein."));
      buttons->button(QDialogButtonBox::Ok)->setEnabled(same);
    };
    // Edits in either field rerun the check; with the dialog as context, the connections end when
    // the dialog goes.
    QObject::connect(first, &QLineEdit::textChanged, &dialog, update);
    QObject::connect(repeat, &QLineEdit::textChanged, &dialog, update);
    // Run once for the initial state: both fields are empty and therefore equal, so OK starts
    // enabled, and an empty passphrase, meaning no encryption, can be accepted.
    update();
  }
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  dialog.setMinimumWidth(420);
  const bool ok = dialog.exec() == QDialog::Accepted;
  *answer = ok ? first->text() : QString();
  // The fields' copies go with the dialog; clear what they show first.
  first->clear();
  if (repeat) repeat->clear();
  return ok;
}

// ExistingFile allows a single file that already exists; a cancel or an empty selection gives the
// empty string.
QString QtPrompts::openFile(const QString& caption, const QString& filter, const QString& dir) {
  QFileDialog dialog(parent_, captionOr(caption), dir);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(nameFilters(filter));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

QString QtPrompts::saveFile(const QString& caption, const QString& filter,
                            const QString& proposal) {
  // A proposal such as "folder/*.kns" names the folder and, in the name
  // field, the kind of file; a plain path names the folder and the file.
  QString dir = proposal;
  QString name;
  const QFileInfo info(proposal);
  if (!proposal.isEmpty()) {
    dir = info.path();
    name = info.fileName();
  }
  QFileDialog dialog(parent_, captionOr(caption), dir);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = nameFilters(filter);
  dialog.setNameFilters(filters);
  // The first kind's extension is added to a name typed without one.
  const QStringList parts = filter.split(QLatin1Char('|'));
  // Example: for the filter "Drawings|*.kns|All|*.*", parts[1] is "*.kns", so "tree" is saved as
  // "tree.kns"; a first pattern of "*.*" sets no suffix.
  if (parts.size() > 1 && parts[1].startsWith(QLatin1String("*.")) && parts[1] != QLatin1String("*.*"))
    dialog.setDefaultSuffix(parts[1].mid(2));
  if (!name.isEmpty()) dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

// Only folders are listed, and the caption is passed as given, without the default caption.
QString QtPrompts::chooseFolder(const QString& caption, const QString& start) {
  return QFileDialog::getExistingDirectory(parent_, caption, start,
                                           QFileDialog::ShowDirsOnly);
}

// Colours are 0x00BBGGRR: 0x00336699 gives red 0x99, green 0x66 and blue 0x33, and the chosen
// colour is packed back the same way. An invalid colour from the dialog means it was cancelled.
std::optional<qint32> QtPrompts::chooseColor(qint32 initial) {
  const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
  const QColor c = QColorDialog::getColor(start, parent_);
  if (!c.isValid()) return std::nullopt;
  return qint32(c.red() | (c.green() << 8) | (c.blue() << 16));
}
