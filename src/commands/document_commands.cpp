/*
 * Runs the life of the one open Genogram. Form_Load performs program start in a set order:
 * language, password, temporary file, window, recent list, recovery, then the command line. The
 * Datei menu handlers open, save, encrypt and close the document, and the DocumentWindow callbacks
 * pass document events on to the window when one is set. Questions go through Prompts and window
 * steps through the StartupHost, which falls back to a built-in do-nothing host when none is
 * given. Commands that replace or close the document first pass unsavedChangesPrompt, and
 * recentFileUsed is how a finished open or save is noticed.
 */
#include "commands/document_commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstring>

#include "commands/recovery_keeper.h"
#include "document/helpers.h"
#include "files/document_file.h"
#include "files/encrypted_document.h"
#include "files/layout_config.h"
#include "platform/prompts.h"
#include "platform/settings_store.h"

namespace {

// Looks the German literal up in the "Strings" context; without a translation Qt returns the
// literal itself.
QString str(const char* text) { return QCoreApplication::translate("Strings", text); }
QString msg(const char* text) { return QCoreApplication::translate("Messages", text); }

// Texts that stay German in every interface language.
const char kCallerNoNew[] =
    QT_TRANSLATE_NOOP("Fixed",
                      "Der Kinscribe wurde aus einer anderen Anwendung heraus gestartet. In diesem "
                      "Modus ist die Funktion zum Öffnen eines neuen Genogramms deaktiviert.");
const char kCallerNoOpen[] =
    QT_TRANSLATE_NOOP("Fixed",
                      "Der Kinscribe wurde aus einer anderen Anwendung heraus gestartet. In diesem "
                      "Modus ist die Funktion zum Öffnen eines anderen Genogramms deaktiviert.");

// Uses the same "Fixed" context that the QT_TRANSLATE_NOOP marks use, so the translation tools
// collect these texts under it.
QString fixed(const char* text) { return QCoreApplication::translate("Fixed", text); }

// The file name after the last separator.
QString fileNameOfPath(const QString& path) {
  // Takes the later of the last '/' and the last '\\', so both separators work: "C:\\a/b.kns"
  // gives "b.kns". With neither present the index is -1 and mid(0) returns the whole path.
  const qsizetype at = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(at + 1);
}

bool isSwitch(const QString& s, QChar letter) {
  // The letter is compared in upper case, so "/t x" matches 'T', while "/tmp/x" fails because its
  // third character is not a space.
  if (s.size() < 2 || s[0] != QLatin1Char('/') || s[1].toUpper() != letter) return false;
  // On this system paths begin with "/" as well ("/tmp/…", "/data/…"), so a
  // switch must stand on its own.
  return s.size() == 2 || s[2].isSpace();
}

}  // namespace

DocumentCommands::DocumentCommands(Genogram& g, Prompts& prompts, SettingsStore& settings,
                                   StartupHost* host)
    : g_(g), prompts_(prompts), settings_(settings), host_(host ? host : &defaultHost_) {
  // The document's callbacks now reach this object. Its own prompts are installed only when the
  // document has none yet.
  g_.setWindow(this);
  if (!g_.prompts()) g_.setPrompts(&prompts_);
}

DocumentCommands::~DocumentCommands() {
  // The recovery keeper is released while the document still names this object as its window. Only
  // then is the document detached, so no callback reaches a destroyed object.
  recovery_.reset();
  g_.setWindow(nullptr);
}

void DocumentCommands::enableRecovery(const QString& folder) {
  // Replaces any keeper made by an earlier call.
  recovery_ = std::make_unique<RecoveryKeeper>(g_, folder);
}

void DocumentCommands::setWindow(DocumentWindow* window) { window_ = window; }
// A null host restores the built-in host, so host_ is never null.
void DocumentCommands::setHost(StartupHost* host) { host_ = host ? host : &defaultHost_; }

// ---------------------------------------------------------------- start

QString DocumentCommands::argumentString(const QStringList& arguments) {
  // Joined with spaces, so a path split into several arguments at its spaces becomes whole again
  // for evaluateCommandLine, which takes everything after a switch as one path.
  return arguments.join(QLatin1Char(' '));
}

bool DocumentCommands::Form_Load(const QStringList& arguments) {
  g_.setCaption(designCaption());
  host_->allowScrollRedraw();
  // Replaces the 2.0 default with the stored factor.
  correctionFactor_ = readCorrectionFactor(settings_);
  tempFolder_ = temporaryFolder(g_.programFolder);

  // The interface language; the first start (or a broken setting) asks.
  Language lang = Language::German;
  // When no valid language is stored, the host asks with German preselected. The answer is stored,
  // so the next start does not ask again.
  if (!readLanguage(settings_, &lang)) {
    lang = host_->chooseLanguage(Language::German);
    storeLanguage(settings_, lang);
  }
  setLanguage(lang);
  // The document made with the window still holds the placeholders of the
  // source language; the window shows it before anything is opened.
  g_.fillTitlePlaceholders();
  host_->applyInterfaceTexts();

  host_->showStartScreen();

  // When the stored check fails, the password dialog decides. The default host's askPassword
  // returns false, so without a real host the start ends here.
  if (!PasswortGueltig(settings_, QString()) && !host_->askPassword()) return false;

  int error = 0;
  // Without the temporary file the program cannot run: the error code is shown and false ends the
  // start.
  if (!temp_.create(tempFolder_, &error)) {
    PromptMessage m;
    m.text = msg("Fehler beim Anlegen der temporären Datei.") + QLatin1Char('\n') +
             QString::number(error) + QLatin1Char('!');
    m.caption = str("Achtung:");
    m.icon = PromptIcon::Error;
    prompts_.message(m);
    return false;
  }

  host_->sizeWindow();
  printerAvailable_ = host_->detectPrinter();
  // The list is read before showWindow, so the menu entries are built before the window appears.
  recent_.read(settings_);
  host_->recentFilesChanged();
  host_->showWindow();
  LayoutInitialisieren(g_);
  // Work left by an editor that ended without saving comes first.
  if (!recovery_ || !recovery_->offerLeftovers()) {
    evaluateCommandLine(argumentString(arguments));
    // Nothing opened (a missing file, or no argument): a new document. In
    // caller mode too, where the menu command would refuse.
    if (g_.caption == designCaption()) newDocument();
  }
  if (recovery_) recovery_->start();
  // Taken from the layout after any open, so an opened document's defaults apply.
  g_.CurrentParenthood.ForeColor = g_.layout.DefaultChildLineColor;
  g_.CurrentParenthood.LineWidth = g_.layout.DefaultChildLineWidth;
  return true;
}

void DocumentCommands::evaluateCommandLine(const QString& commandLine) {
  // Only one quote at each end is removed. For example, "\"/D C:\\a b\\x.kns\"" becomes "/D C:\\a
  // b\\x.kns", and the /D branch then receives the path "C:\\a b\\x.kns".
  QString s = commandLine.trimmed();
  if (s.startsWith(QLatin1Char('"'))) s.remove(0, 1);
  if (s.endsWith(QLatin1Char('"'))) s.chop(1);
  s = s.trimmed();
  if (s.isEmpty()) return;
  if (isSwitch(s, QLatin1Char('T'))) {
    const QString path = s.mid(2).trimmed();
    // The empty document comes first, so the transfer builds the family into it.
    newDocument();
    host_->runTransfer(path);
  } else if (isSwitch(s, QLatin1Char('D'))) {
    const QString path = s.mid(2).trimmed();
    DateiOeffnen(g_, path);
    // The folder and name are kept, and save() later writes back to exactly this file without
    // asking.
    g_.CallerFolder = FolderOfPath(path);
    g_.CallerFileName = fileNameOfPath(path);
  } else {
    // Any other text is taken as a file path to open.
    DateiOeffnen(g_, s);
  }
}

// ---------------------------------------------------------------- prompts

bool DocumentCommands::unsavedChangesPrompt() {
  if (!g_.Modified) return true;
  PromptMessage m;
  m.text = g_.captionName() + msg(" wurde geändert.") + QLatin1Char('\n') +
           msg("Möchten Sie die Änderungen speichern?");
  m.caption = str("Achtung:");
  m.icon = PromptIcon::Warning;
  m.buttons = PromptButtons::YesNoCancel;
  switch (prompts_.message(m)) {
    case PromptAnswer::Yes:
      // Yes saves and then reports whether the save really cleared Modified, so a cancelled save
      // dialog stops the command too.
      MDSpeichern_Click();
      return !g_.Modified;
    case PromptAnswer::No:
      return true;
    default:
      return false;
  }
}

void DocumentCommands::refuseInCallerMode(const char* text) {
  PromptMessage m;
  m.text = fixed(text);
  prompts_.message(m);
}

bool DocumentCommands::askFilterQuestion() {
  if (!g_.filterActive) return true;
  PromptMessage m;
  m.text = msg(
      "Sie haben eine Filteroption gewählt. Dies führt dazu, daß nur die ausgewählten Daten "
      "gespeichert werden. Möchten Sie den Speichervorgang fortsetzen?");
  m.caption = str("Achtung:");
  m.icon = PromptIcon::Question;
  m.buttons = PromptButtons::YesNo;
  return prompts_.message(m) == PromptAnswer::Yes;
}

QString DocumentCommands::saveFilter() const {
  return msg("Genogramm-Dateien (*.kns)|*.kns|Alle Dateien (*.*)|*.*");
}

// ---------------------------------------------------------------- commands

void DocumentCommands::newDocument() {
  // recentFileUsed sets opened_. When starting the document reports a file through it, the zoom
  // below is skipped.
  opened_ = false;
  startNewDocument(g_);
  // The template brings its own zoom; without one the window may ask for 100 %.
  if (!opened_ && printerAvailable_ && host_->preferActualSize()) {
    g_.ZoomSetting = Variant::real(0.8333333333333334);
    // viewReset and then redraw make the new zoom visible.
    viewReset();
    redraw();
  }
  // Cleared last, so nothing done while starting the document can be undone.
  g_.history.clear(g_);
}

void DocumentCommands::MDNeu_Click() {
  if (g_.callerMode()) return refuseInCallerMode(kCallerNoNew);
  if (!unsavedChangesPrompt()) return;
  newDocument();
}

void DocumentCommands::MDOeffnen_Click() {
  if (g_.callerMode()) return refuseInCallerMode(kCallerNoOpen);
  if (!unsavedChangesPrompt()) return;
  const QString path = prompts_.openFile(QCoreApplication::translate("Toolbar", "Genogramm öffnen"),
                                         saveFilter(), StandardVerzeichnis(settings_));
  if (path.isEmpty()) return;
  DateiOeffnen(g_, path);
}

void DocumentCommands::mnuDateiListe_Click(int index) {
  if (index < 0 || index >= recent_.size()) return;
  // Taken before the prompt: saving there reorders the list.
  const QString path = recent_.entries()[index];
  if (!unsavedChangesPrompt()) return;
  DateiOeffnen(g_, path);
}

void DocumentCommands::saveWithDialog() {
  if (!askFilterQuestion()) return;
  const QString folder = StandardVerzeichnis(settings_);
  const QString proposal =
      folder.isEmpty() ? QStringLiteral("*.kns") : QDir(folder).filePath(QStringLiteral("*.kns"));
  const QString path = prompts_.saveFile(
      QCoreApplication::translate("Toolbar", "Genogramm speichern"), saveFilter(), proposal);
  if (path.isEmpty()) return;
  DateiSpeichern(g_, path);
}

void DocumentCommands::save() {
  // Cases are tried in order. A known path without an active filter is written in place. A caller
  // folder with a file name is written there without a question. A caller folder alone asks for a
  // name. Anything else goes to the save dialog.
  if (!g_.neverSaved() && !g_.filterActive) {
    DateiSpeichern(g_, documentFile());
    return;
  }
  if (!g_.CallerFolder.isEmpty() && !g_.CallerFileName.isEmpty()) {
    DateiSpeichern(g_, QDir(g_.CallerFolder).filePath(g_.CallerFileName));
    return;
  }
  if (!g_.CallerFolder.isEmpty()) {
    QString name;
    if (!prompts_.input(fixed(QT_TRANSLATE_NOOP("Fixed", "Bitte Dokumentbezeichnung angeben:")),
                        QString(), g_.Title.Text, &name))
      name.clear();
    if (!name.endsWith(QLatin1String(".kns"), Qt::CaseInsensitive)) name += QStringLiteral(".kns");
    if (name == QLatin1String(".kns")) return;
    const QString path = QDir(g_.CallerFolder).filePath(name);
    if (QFileInfo::exists(path)) {
      PromptMessage m;
      m.text = fixed(QT_TRANSLATE_NOOP("Fixed", "Vorhandene Datei überschreiben?"));
      m.buttons = PromptButtons::YesNo;
      if (prompts_.message(m) != PromptAnswer::Yes) return;
    }
    DateiSpeichern(g_, path);
    return;
  }
  saveWithDialog();
}

void DocumentCommands::MDSpeichern_Click() { save(); }

void DocumentCommands::MDSpeichernUnter_Click() {
  // In caller mode the file stays in the caller's folder, so Save As behaves like Save.
  if (g_.callerMode()) return save();
  saveWithDialog();
}

void DocumentCommands::MDVerschluesseln_Click() {
  PassphraseQuestion q;
  q.kind = PassphraseQuestion::Choose;
  q.caption = QCoreApplication::translate("Encryption", "Verschlüsseln");
  q.text = g_.encrypted()
               ? QCoreApplication::translate("Encryption", "Neue Passphrase für dieses Dokument (leer lassen, um die Verschlüsselung "
                    "aufzuheben):")
               : QCoreApplication::translate("Encryption", "Passphrase für dieses Dokument. Ohne sie lässt es sich nicht mehr öffnen: "
                    "bewahren Sie sie sicher auf.");
  QString answer;
  if (!prompts_.passphrase(q, &answer)) return;
  // An empty passphrase on an unencrypted document does nothing. On an encrypted one it removes
  // the key, but only after a Yes.
  if (answer.isEmpty()) {
    if (!g_.encrypted()) return;
    PromptMessage m;
    m.caption = q.caption;
    m.icon = PromptIcon::Question;
    m.buttons = PromptButtons::YesNo;
    m.text = QCoreApplication::translate("Encryption", "Soll die Verschlüsselung aufgehoben werden? Das Dokument wird beim nächsten "
                "Speichern unverschlüsselt geschrieben.");
    if (prompts_.message(m) != PromptAnswer::Yes) return;
    g_.key.reset();
  } else {
    std::shared_ptr<const DocumentKey> key = DocumentKey::create(answer);
    // The answer string is overwritten once the key exists, so this copy no longer holds the
    // passphrase text.
    answer.fill(QChar(u' '));
    // A null key leaves the document's key as it was.
    if (!key) {
      PromptMessage m;
      m.caption = QCoreApplication::translate("Strings", "Achtung:");
      m.icon = PromptIcon::Error;
      m.text = QCoreApplication::translate("Messages", "Nicht genügend Arbeitsspeicher.");
      prompts_.message(m);
      return;
    }
    g_.key = std::move(key);
  }
  g_.plainExportNoted = false;
  // The file on disk is not what the next save writes, whatever undo does.
  g_.history.markFileDiffers(g_);
  g_.setCaption(g_.caption);
}

bool DocumentCommands::Form_QueryUnload() { return unsavedChangesPrompt(); }

void DocumentCommands::Form_Unload() {
  // The recovery keeper finishes first, then the recent list is stored and the temporary file is
  // removed.
  if (recovery_) recovery_->finish();
  recent_.save(settings_);
  temp_.closeAndDelete();
}

void DocumentCommands::mnuOptionenVerzeichnis_Click() {
  QString folder = StandardVerzeichnis(settings_);
  const QString chosen = prompts_.chooseFolder(
      fixed(QT_TRANSLATE_NOOP("Fixed", "Wählen Sie das Verzeichnis:")), folder);
  // A cancelled chooser keeps the old folder, which is stored again unchanged.
  if (!chosen.isEmpty()) folder = chosen;
  storeStandardVerzeichnis(settings_, folder);
}

void DocumentCommands::changeLanguage(Language lang) {
  // A new document's caption follows the language.
  storeLanguage(settings_, lang);
  setLanguage(lang);
  // Only a never-saved document that already has its own caption is renamed in the new language.
  if (g_.neverSaved() && g_.caption != designCaption()) g_.setNewDocumentCaption();
  host_->applyInterfaceTexts();
}

QString DocumentCommands::documentFile() const { return g_.documentPath(); }

// ---------------------------------------------------------------- window

void DocumentCommands::captionChanged(const QString& caption) {
  // Without a window, the forwarded calls are dropped.
  if (window_) window_->captionChanged(caption);
}

void DocumentCommands::autofilterEnabled(bool enabled) {
  if (window_) window_->autofilterEnabled(enabled);
}
void DocumentCommands::layoutApplied() {
  if (window_) window_->layoutApplied();
}
void DocumentCommands::viewReset() {
  if (window_) window_->viewReset();
}
void DocumentCommands::viewRescaled() {
  if (window_) window_->viewRescaled();
}
void DocumentCommands::redraw() {
  if (window_) window_->redraw();
}

void DocumentCommands::recentFileUsed(const QString& path) {
  // Marks that a file was opened or saved, which newDocument reads, and rebuilds the menu's recent
  // entries through the host.
  opened_ = true;
  recent_.update(path);
  host_->recentFilesChanged();
  if (window_) window_->recentFileUsed(path);
}
