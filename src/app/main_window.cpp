/*
 * Builds the main window and routes every menu item and toolbar button through one command table.
 * buildMenus and buildToolbar create each item disabled and record it by name in actions_,
 * buttons_ and menus_; wiring code later attaches a handler by the same name with setCommand. An
 * item is enabled only when it has a handler and is not in disallowed_, and each trigger goes
 * through runCommand, which wraps the handler in an undo step named after the item's caption. The
 * document drives the window back through callbacks such as layoutApplied, captionChanged and
 * rebuildRecentFiles, which keep check marks, printer state and the recent-file entries in step
 * with g_.
 */
#include "app/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QToolBar>
#include <QUrl>

#include "app/about_box.h"
#include "app/canvas.h"
#include "app/canvas_editing.h"
#include "app/undo_commands.h"
#include "app/clipboard_commands.h"
#include "app/drawing_command_wiring.h"
#include "app/print_commands.h"
#include "app/toolbar_icons.h"
#include "app/view_commands.h"
#include "dialogs/anonymise_dialog.h"
#include "dialogs/help_window.h"
#include "dialogs/language_dialog.h"
#include "dialogs/password_dialog.h"
#include "files/encrypted_document.h"
#include "files/layout_config.h"
#include "platform/paths.h"
#include "platform/qt/qt_prompts.h"
#include "platform/qt/qt_settings_store.h"

// Defined in exchange_wiring.cpp, where it attaches the GEDCOM export and import handlers with
// setCommand; it is called at the end of connectOwnCommands.
void connectExchangeCommands(frmMain& w);  // exchange_wiring.cpp

namespace {

// Menu items and their German captions (context "Menu"). Items marked fixed
// keep their German caption in every language.
struct MenuText {
  // The object name the item is registered under in actions_, so StringsEinlesen can find the
  // action by it.
  const char* name;
  // Source text for QCoreApplication::translate in context "Menu"; QT_TRANSLATE_NOOP only marks it
  // for extraction and yields the literal unchanged.
  const char* german;
};

// StringsEinlesen walks this table and looks up each name; a name with no registered action is
// skipped, so the order of entries has no effect.
const MenuText kMenuTexts[] = {
    {"MDatei", QT_TRANSLATE_NOOP("Menu", "&Datei")},
    {"MDNeu", QT_TRANSLATE_NOOP("Menu", "&Neu")},
    {"MDÖffnen", QT_TRANSLATE_NOOP("Menu", "&Öffnen...")},
    {"MDSpeichern", QT_TRANSLATE_NOOP("Menu", "&Speichern")},
    {"MDSpeichernUnter", QT_TRANSLATE_NOOP("Menu", "Speichern &unter...")},
    {"MDVerschlüsseln", QT_TRANSLATE_NOOP("Menu", "&Verschlüsseln...")},
    {"MDExportieren", QT_TRANSLATE_NOOP("Menu", "&Exportieren")},
    {"MDEGedcom", QT_TRANSLATE_NOOP("Menu", "&Gedcom-Datei...")},
    {"MDEMetafile", QT_TRANSLATE_NOOP("Menu", "&Metafile (Grafik)...")},
    {"MDEPdf", QT_TRANSLATE_NOOP("Menu", "&PDF-Dokument...")},
    {"MDEPdfDaten", QT_TRANSLATE_NOOP("Menu", "&Daten zu Personen als PDF...")},
    {"MDEAnonym", QT_TRANSLATE_NOOP("Menu", "&Anonymisierte Kopie...")},
    {"MDImportieren", QT_TRANSLATE_NOOP("Menu", "&Importieren")},
    {"MDIGedcom", QT_TRANSLATE_NOOP("Menu", "&Gedcom-Datei...")},
    {"MDDrucken", QT_TRANSLATE_NOOP("Menu", "&Drucken...")},
    {"MDDatenZuPersonenDrucken", QT_TRANSLATE_NOOP("Menu", "&Daten zu Personen drucken")},
    {"MDSeitenansicht", QT_TRANSLATE_NOOP("Menu", "Seitenansicht...")},
    {"MDSeiteAusrichten", QT_TRANSLATE_NOOP("Menu", "&Seite ausrichten")},
    {"MDSHochformat", QT_TRANSLATE_NOOP("Menu", "&Hochformat")},
    {"MDSQuerformat", QT_TRANSLATE_NOOP("Menu", "&Querformat")},
    {"MDDruckerEinrichten", QT_TRANSLATE_NOOP("Menu", "Drucker &einrichten...")},
    {"MDBeenden", QT_TRANSLATE_NOOP("Menu", "&Beenden")},
    {"MBearbeiten", QT_TRANSLATE_NOOP("Menu", "&Bearbeiten")},
    {"MBPersonEinfügen", QT_TRANSLATE_NOOP("Menu", "Person &einfügen...")},
    {"MBTextEinfügen", QT_TRANSLATE_NOOP("Menu", "Kommentar &einfügen...")},
    {"MBPersonBearbeiten", QT_TRANSLATE_NOOP("Menu", "&Bearbeiten...")},
    {"MBPersonLöschen", QT_TRANSLATE_NOOP("Menu", "&Löschen")},
    {"MBBildausschnittKopieren", QT_TRANSLATE_NOOP("Menu", "&Kopieren")},
    {"MBEinfügen", QT_TRANSLATE_NOOP("Menu", "&Einfügen")},
    {"MBTitel", QT_TRANSLATE_NOOP("Menu", "&Titel")},
    {"MBUntertitel", QT_TRANSLATE_NOOP("Menu", "&Untertitel")},
    {"MBDatum", QT_TRANSLATE_NOOP("Menu", "&Datum")},
    {"MBAutor", QT_TRANSLATE_NOOP("Menu", "&Autor")},
    {"MBAlsZentralFigurMarkieren", QT_TRANSLATE_NOOP("Menu", "Als &Zentralfigur markieren")},
    {"MBInDenVordergrund", QT_TRANSLATE_NOOP("Menu", "In den &Vordergrund")},
    {"MBInDenHintergrund", QT_TRANSLATE_NOOP("Menu", "In den &Hintergrund")},
    {"MBSymboleVergrößern", QT_TRANSLATE_NOOP("Menu", "Symbole ver&größern     >")},
    {"MBSymboleVerkleinern", QT_TRANSLATE_NOOP("Menu", "Symbole ver&kleinern     <")},
    {"MBSchriftVergrößern", QT_TRANSLATE_NOOP("Menu", "Schrift vergrößern")},
    {"MBSchriftVerkleinern", QT_TRANSLATE_NOOP("Menu", "Schrift verkleinern")},
    {"MBAllesAuswählen", QT_TRANSLATE_NOOP("Menu", "&Alles auswählen")},
    {"MBAnordnen", QT_TRANSLATE_NOOP("Menu", "A&nordnen")},
    {"MAnsicht", QT_TRANSLATE_NOOP("Menu", "&Ansicht")},
    {"MADatenEinAus", QT_TRANSLATE_NOOP("Menu", "&Daten ein-/ausblenden...")},
    {"MABeziehungspfeile", QT_TRANSLATE_NOOP("Menu", "&Beziehungspfeile")},
    {"MABPfeileAnzeigen", QT_TRANSLATE_NOOP("Menu", "Pfeile und Beziehungen anzeigen")},
    {"MABAbgeblendet", QT_TRANSLATE_NOOP("Menu", "Pfeile anzeigen, Beziehungen abgeblendet")},
    {"MABPfeileNichtBeziehungen", QT_TRANSLATE_NOOP("Menu", "Nur Pfeile anzeigen")},
    {"MABPfeileNichtAnzeigen", QT_TRANSLATE_NOOP("Menu", "Nur Beziehungen anzeigen")},
    {"MABilder", QT_TRANSLATE_NOOP("Menu", "B&ilder")},
    {"MABBilderAnzeigen", QT_TRANSLATE_NOOP("Menu", "&Bilder anzeigen")},
    {"MABRahmenAnzeigen", QT_TRANSLATE_NOOP("Menu", "&Rahmen anzeigen")},
    {"MABNichtAnzeigen", QT_TRANSLATE_NOOP("Menu", "&Nicht anzeigen")},
    {"MAHinweis", QT_TRANSLATE_NOOP("Menu", "&Hinweis auf weitere Infos")},
    {"MAZentrieren", QT_TRANSLATE_NOOP("Menu", "&Zentrieren")},
    {"MAZoomfaktor", QT_TRANSLATE_NOOP("Menu", "Z&oom...")},
    {"MOptionen", QT_TRANSLATE_NOOP("Menu", "&Optionen")},
    {"MOSchriftart", QT_TRANSLATE_NOOP("Menu", "&Titelschriftart...")},
    {"MOFilter", QT_TRANSLATE_NOOP("Menu", "&Autofilter...")},
    {"MOEinstellungen", QT_TRANSLATE_NOOP("Menu", "Layout &bearbeiten...")},
    {"MOEinstellungenSpeichern", QT_TRANSLATE_NOOP("Menu", "Layout &speichern")},
    {"MOEinstellugenWiederherstellen", QT_TRANSLATE_NOOP("Menu", "Layout &wiederherstellen")},
    {"MOLegende", QT_TRANSLATE_NOOP("Menu", "&Legende drucken")},
    {"MOLegendeEcke", QT_TRANSLATE_NOOP("Menu", "Legende in der &Ecke")},
    {"MOLEObenLinks", QT_TRANSLATE_NOOP("Menu", "oben &links")},
    {"MOLEObenRechts", QT_TRANSLATE_NOOP("Menu", "oben &rechts")},
    {"MOLEUntenLinks", QT_TRANSLATE_NOOP("Menu", "&unten links")},
    {"MOLEUntenRechts", QT_TRANSLATE_NOOP("Menu", "u&nten rechts")},
    {"MOPasswort", QT_TRANSLATE_NOOP("Menu", "&Passwort...")},
    {"MOSprache", QT_TRANSLATE_NOOP("Menu", "Sprache...")},
    {"mnuOptionenKopierenUndEinfügen", QT_TRANSLATE_NOOP("Menu", "&Kopieren und Einfügen")},
    {"mnuOptionenVerzeichnis", QT_TRANSLATE_NOOP("Menu", "&Standardverzeichnis")},
    {"MHilfe", QT_TRANSLATE_NOOP("Menu", "&Hilfe")},
    {"MHHandbuch", QT_TRANSLATE_NOOP("Menu", "Hand&buch...")},
    {"mnuHilfeMailSchreiben", QT_TRANSLATE_NOOP("Menu", "&Mail schicken...")},
    {"mnuHilfeHomepageAnwählen", QT_TRANSLATE_NOOP("Menu", "&Homepage anwählen...")},
    {"MHInfo", QT_TRANSLATE_NOOP("Menu", "&Info")},
};

// Used both as the handler name passed to runCommand and as the suffix of the action's object
// name, which is "tlb" plus the key.
struct ToolText {
  const char* key;
  // Translated in context "Toolbar" and shown as the button's tooltip; runCommand also uses that
  // tooltip as the undo step's name.
  const char* german;
};

// Left to right; an empty key is a gap between groups.
const ToolText kToolTexts[] = {
    {"Neu", QT_TRANSLATE_NOOP("Toolbar", "Neues Genogramm")},
    {"Öffnen", QT_TRANSLATE_NOOP("Toolbar", "Genogramm öffnen")},
    {"Speichern", QT_TRANSLATE_NOOP("Toolbar", "Genogramm speichern")},
    {"Drucken", QT_TRANSLATE_NOOP("Toolbar", "Genogramm drucken")},
    {"", nullptr},
    {"Zentralfigur", QT_TRANSLATE_NOOP("Toolbar", "Als Zentralfigur markieren")},
    {"Zeig", QT_TRANSLATE_NOOP("Toolbar", "Symbol nach Zeigstil")},
    {"", nullptr},
    {"Vergrößern", QT_TRANSLATE_NOOP("Toolbar", "Symbole vergrößern")},
    {"Verkleinern", QT_TRANSLATE_NOOP("Toolbar", "Symbole verkleinern")},
    {"", nullptr},
    {"Zoom", QT_TRANSLATE_NOOP("Toolbar", "Ansicht zoomen")},
    {"", nullptr},
    {"Layout", QT_TRANSLATE_NOOP("Toolbar", "Layout bearbeiten")},
    {"Raster", QT_TRANSLATE_NOOP("Toolbar", "Am Raster ausrichten")},
    {"", nullptr},
    {"Unterhalb", QT_TRANSLATE_NOOP("Toolbar", "Partnerschaftslinie unterhalb der Personsymbole")},
    {"Zwischen", QT_TRANSLATE_NOOP("Toolbar", "Partnerschaftslinie zwischen den Personsymbolen")},
    {"", nullptr},
    {"Text", QT_TRANSLATE_NOOP("Toolbar", "Kommentar hinzufügen")},
    {"Linie", QT_TRANSLATE_NOOP("Toolbar", "Linie zeichnen")},
    {"", nullptr},
    {"Vordergrund", QT_TRANSLATE_NOOP("Toolbar", "Linienfarbe")},
    {"Hintergrund", QT_TRANSLATE_NOOP("Toolbar", "Hintergrundfarbe")},
    {"Dicke", QT_TRANSLATE_NOOP("Toolbar", "Liniendicke")},
};

// Many names carry umlauts, such as "MDÖffnen"; decoding them as UTF-8 gives the same QString
// whether a name is being registered or looked up.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// The four print items: disabled for good when no printer is installed.
const char* const kPrintItems[] = {"MDDrucken", "MDDatenZuPersonenDrucken", "MDDruckerEinrichten",
                                   "MDSeiteAusrichten", "MDSeitenansicht"};

// Arrow modes in menu order, then picture modes.
const char* const kArrowItems[] = {"MABPfeileAnzeigen", "MABAbgeblendet",
                                   "MABPfeileNichtBeziehungen", "MABPfeileNichtAnzeigen"};
// kArrowModes[i] is the layout ArrowMode value that checks kArrowItems[i]; for example, mode 2
// checks "MABPfeileAnzeigen" and mode 0 checks "MABPfeileNichtAnzeigen".
const int kArrowModes[] = {2, 1, 3, 0};
const char* const kPictureItems[] = {"MABBilderAnzeigen", "MABRahmenAnzeigen", "MABNichtAnzeigen"};
// Same pairing for pictures: PictureMode 2 checks "MABBilderAnzeigen", 1 checks
// "MABRahmenAnzeigen" and 0 checks "MABNichtAnzeigen".
const int kPictureModes[] = {2, 1, 0};

// Addresses of the maker, given when the program is built; without them the
// two help items stay disabled.
#ifndef KINSCRIBE_MAIL
#define KINSCRIBE_MAIL ""
#endif
#ifndef KINSCRIBE_HOMEPAGE
// With the empty default, *KINSCRIBE_HOMEPAGE is the terminating character, so connectOwnCommands
// registers no handler and StringsEinlesen sets the explanatory tooltip instead.
#define KINSCRIBE_HOMEPAGE ""
#endif

}  // namespace

frmMain::frmMain() : frmMain(Options{}) {}

// Settings and prompts passed in the options are borrowed and must outlive the window; only when
// they are absent does the window create and own the Qt implementations through ownSettings_ and
// ownPrompts_.
frmMain::frmMain(Options options) : options_(std::move(options)) {
  setObjectName(QStringLiteral("frmMain"));
  if (options_.settings) {
    settings_ = options_.settings;
  } else {
    ownSettings_ = std::make_unique<QtSettingsStore>();
    settings_ = ownSettings_.get();
  }
  if (options_.prompts) {
    prompts_ = options_.prompts;
  } else {
    ownPrompts_ = std::make_unique<QtPrompts>(this);
    prompts_ = ownPrompts_.get();
  }
  // g_ gets its prompts before DocumentCommands is built on top of it.
  g_.setPrompts(prompts_);
  // An empty programFolder in the options means the platform's own program folder is used.
  g_.programFolder = options_.programFolder.isEmpty() ? programFolder() : options_.programFolder;
  commands_ = std::make_unique<DocumentCommands>(g_, *prompts_, *settings_, this);
  // options_.printerInstalled is optional; preferActualSize also checks whether it has a value.
  printer_ = std::make_unique<PrinterChoice>(printerCatalog(options_.printerInstalled));

  setWindowTitle(DocumentCommands::designCaption());
  setWindowIcon(programIcon());
  // Menus and toolbar must exist before any setCommand call: updateEnabled only affects registered
  // actions, and addItem creates items disabled without looking for a handler, so an item added
  // after its command was set would stay disabled.
  buildMenus();
  buildToolbar();
  // The canvas is created before connectOwnCommands, whose lambdas call canvas_ and whose
  // titleEditing connection needs the object to exist.
  canvas_ = new Canvas(g_, this);
  canvas_->setObjectName(QStringLiteral("Canvas"));
  setCentralWidget(canvas_);
  // The document reaches the window only once the window is complete.
  commands_->setWindow(this);
  connectOwnCommands();
  // Mouse gestures, focus markers and the edit commands on the canvas.
  new CanvasEditing(*this);
  connectViewCommands(*this);
  connectClipboardCommands(*this);
  // The reference is kept for the window's lifetime; the drawing commands live as long as the
  // window.
  drawing_ = &installDrawingCommands(*this);
  installPrintCommands(*this);
  // Last, so a gesture's step closes after every handler of the release.
  installUndoCommands(*this);
  // Runs after all wiring modules, so items they added that appear in kMenuTexts get their
  // captions too; until then every caption is empty.
  StringsEinlesen();
}

frmMain::~frmMain() {
  // The document must not call back into a half-destroyed window.
  commands_->setWindow(nullptr);
  commands_->setHost(nullptr);
}

// ---------------------------------------------------------------- building

QMenu* frmMain::addMenu(QMenu* parent, const QString& name) {
  // Submenus are created without text; StringsEinlesen fills it in later from kMenuTexts.
  QMenu* m = parent ? parent->addMenu(QString()) : menuBar()->addMenu(QString());
  m->setObjectName(name);
  m->menuAction()->setObjectName(name);
  menus_.insert(name, m);
  // The submenu's action is registered like an item, so setItemAllowed and updateEnabled can
  // disable the whole submenu and StringsEinlesen can set its caption.
  actions_.insert(name, m->menuAction());
  return m;
}

QAction* frmMain::addItem(QMenu* menu, const QString& name, const QKeySequence& shortcut) {
  QAction* a = menu->addAction(QString());
  a->setObjectName(name);
  if (!shortcut.isEmpty()) a->setShortcut(shortcut);
  actions_.insert(name, a);
  // The name is captured by value, so the lambda does not refer to the caller's string after
  // addItem returns.
  connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
  // Stays disabled until setCommand gives the item a handler; see updateEnabled.
  a->setEnabled(false);
  return a;
}

void frmMain::buildMenus() {
  // Datei
  QMenu* d = addMenu(nullptr, u("MDatei"));
  addItem(d, u("MDNeu"));
  addItem(d, u("MDÖffnen"), QKeySequence(Qt::Key_F3));
  addItem(d, u("MDSpeichern"), QKeySequence(Qt::Key_F2));
  addItem(d, u("MDSpeichernUnter"));
  addItem(d, u("MDVerschlüsseln"));
  d->addSeparator();
  QMenu* ex = addMenu(d, u("MDExportieren"));
  addItem(ex, u("MDEGedcom"));
  addItem(ex, u("MDEMetafile"));
  addItem(ex, u("MDEPdf"));
  addItem(ex, u("MDEPdfDaten"));
  addItem(ex, u("MDEAnonym"));
  // The import submenu holds a single item, MDIGedcom.
  addItem(addMenu(d, u("MDImportieren")), u("MDIGedcom"));
  d->addSeparator();
  addItem(d, u("MDDrucken"), QKeySequence(Qt::Key_F5));
  addItem(d, u("MDDatenZuPersonenDrucken"));
  addItem(d, u("MDSeitenansicht"));
  d->addSeparator();
  QMenu* page = addMenu(d, u("MDSeiteAusrichten"));
  addItem(page, u("MDSHochformat"))->setCheckable(true);
  addItem(page, u("MDSQuerformat"))->setCheckable(true);
  // Portrait is checked until layoutApplied sets both orientation items from the layout.
  action(u("MDSHochformat"))->setChecked(true);
  addItem(d, u("MDDruckerEinrichten"));
  // Hidden by rebuildRecentFiles while the recent-file list is empty.
  recentSeparator_ = d->addSeparator();
  recentSeparator_->setObjectName(QStringLiteral("mnuDateiListe0"));
  // Entries are numbered from 1 and created hidden; rebuildRecentFiles shows the first list.size()
  // of them, and their handlers pass i - 1 as the list index.
  for (int i = 1; i <= RecentFiles::kCapacity; ++i) {
    QAction* a = addItem(d, QStringLiteral("mnuDateiListe%1").arg(i));
    a->setVisible(false);
  }
  d->addSeparator();
  addItem(d, u("MDBeenden"));

  // Bearbeiten (also the context menu of the canvas)
  QMenu* b = addMenu(nullptr, u("MBearbeiten"));
  addItem(b, u("MBPersonEinfügen"))->setVisible(false);
  addItem(b, u("MBTextEinfügen"))->setVisible(false);
  addItem(b, u("MBPersonBearbeiten"));
  addItem(b, u("MBPersonLöschen"));
  addItem(b, u("MBBildausschnittKopieren"), QKeySequence(Qt::CTRL | Qt::Key_C));
  addItem(b, u("MBEinfügen"), QKeySequence(Qt::SHIFT | Qt::Key_Insert));
  b->addSeparator();
  addItem(b, u("MBTitel"), QKeySequence(Qt::CTRL | Qt::Key_T));
  addItem(b, u("MBUntertitel"), QKeySequence(Qt::CTRL | Qt::Key_U));
  addItem(b, u("MBDatum"));
  addItem(b, u("MBAutor"));
  b->addSeparator();
  addItem(b, u("MBAlsZentralFigurMarkieren"));
  b->addSeparator();
  addItem(b, u("MBInDenVordergrund"));
  addItem(b, u("MBInDenHintergrund"));
  b->addSeparator();
  addItem(b, u("MBSymboleVergrößern"));
  addItem(b, u("MBSymboleVerkleinern"));
  b->addSeparator();
  addItem(b, u("MBSchriftVergrößern"));
  addItem(b, u("MBSchriftVerkleinern"));
  b->addSeparator();
  addItem(b, u("MBAllesAuswählen"), QKeySequence(Qt::CTRL | Qt::Key_A));
  addItem(b, u("MBAnordnen"));

  // Ansicht
  QMenu* a = addMenu(nullptr, u("MAnsicht"));
  addItem(a, u("MADatenEinAus"), QKeySequence(Qt::CTRL | Qt::Key_D));
  QMenu* arrows = addMenu(a, u("MABeziehungspfeile"));
  // The menu itself does not make these items exclusive; layoutApplied checks exactly one of them
  // from the layout's ArrowMode.
  for (const char* name : kArrowItems) addItem(arrows, u(name))->setCheckable(true);
  QMenu* pictures = addMenu(a, u("MABilder"));
  for (const char* name : kPictureItems) addItem(pictures, u(name))->setCheckable(true);
  addItem(a, u("MAHinweis"))->setCheckable(true);
  a->addSeparator();
  addItem(a, u("MAZentrieren"), QKeySequence(Qt::CTRL | Qt::Key_Z));
  a->addSeparator();
  addItem(a, u("MAZoomfaktor"), QKeySequence(Qt::CTRL | Qt::Key_O));

  // Optionen
  QMenu* o = addMenu(nullptr, u("MOptionen"));
  addItem(o, u("MOSchriftart"));
  o->addSeparator();
  addItem(o, u("MOFilter"), QKeySequence(Qt::CTRL | Qt::Key_F))->setCheckable(true);
  o->addSeparator();
  addItem(o, u("MOEinstellungen"), QKeySequence(Qt::Key_F12));
  addItem(o, u("MOEinstellungenSpeichern"));
  addItem(o, u("MOEinstellugenWiederherstellen"));
  o->addSeparator();
  addItem(o, u("MOLegende"))->setCheckable(true);
  QMenu* corner = addMenu(o, u("MOLegendeEcke"));
  for (const char* name : {"MOLEObenLinks", "MOLEObenRechts", "MOLEUntenLinks", "MOLEUntenRechts"})
    addItem(corner, u(name))->setCheckable(true);
  o->addSeparator();
  addItem(o, u("MOPasswort"));
  addItem(o, u("MOSprache"));
  o->addSeparator();
  addItem(o, u("mnuOptionenKopierenUndEinfügen"));
  addItem(o, u("mnuOptionenVerzeichnis"));

  // Hilfe
  QMenu* h = addMenu(nullptr, u("MHilfe"));
  h->setToolTipsVisible(true);
  addItem(h, u("MHHandbuch"));
  h->addSeparator();
  addItem(h, u("mnuHilfeMailSchreiben"));
  addItem(h, u("mnuHilfeHomepageAnwählen"));
  h->addSeparator();
  addItem(h, u("MHInfo"));

  // The autofilter needs an index person first.
  disallowed_.insert(u("MOFilter"));
}

void frmMain::buildToolbar() {
  toolbar_ = addToolBar(QStringLiteral("tlbMenü"));
  toolbar_->setObjectName(QStringLiteral("tlbMenü"));
  toolbar_->setMovable(false);
  toolbar_->setIconSize(QSize(24, 24));
  for (const ToolText& t : kToolTexts) {
    // An empty key marks a separator and creates no button.
    if (!*t.key) {
      toolbar_->addSeparator();
      continue;
    }
    const QString key = u(t.key);
    QAction* b = toolbar_->addAction(toolbarIcon(key), QString());
    b->setObjectName(QStringLiteral("tlb") + key);
    b->setEnabled(false);
    // Keys are stored without the "tlb" prefix and share the handler table with menu names, so a
    // button such as "Drucken" needs its own setCommand even when it does the same as "MDDrucken".
    buttons_.insert(key, b);
    connect(b, &QAction::triggered, this, [this, key] { runCommand(key); });
  }
  // These five keys are all present in kToolTexts, so the lookups find a button; layoutApplied
  // sets Raster, Unterhalb and Zwischen from the layout.
  for (const char* key : {"Zentralfigur", "Zeig", "Raster", "Unterhalb", "Zwischen"})
    buttons_.value(u(key))->setCheckable(true);
}

void frmMain::connectOwnCommands() {
  DocumentCommands* c = commands_.get();
  setCommand(u("MDNeu"), [c] { c->MDNeu_Click(); });
  setCommand(u("MDÖffnen"), [c] { c->MDOeffnen_Click(); });
  setCommand(u("MDSpeichern"), [c] { c->MDSpeichern_Click(); });
  setCommand(u("MDSpeichernUnter"), [c] { c->MDSpeichernUnter_Click(); });
  setCommand(u("MDVerschlüsseln"), [c] { c->MDVerschluesseln_Click(); });
  // A copy is written only when the dialog is accepted; cancelling does nothing.
  setCommand(u("MDEAnonym"), [this] {
    AnonymiseDialog dialog(g_, this);
    if (dialog.exec() == QDialog::Accepted) saveAnonymisedCopy(g_, *prompts_, dialog.options());
  });
  setCommand(u("MDBeenden"), [this] { MDBeenden_Click(); });
  for (int i = 1; i <= RecentFiles::kCapacity; ++i)
    setCommand(QStringLiteral("mnuDateiListe%1").arg(i), [c, i] { c->mnuDateiListe_Click(i - 1); });
  // Toolbar keys get their own entries in the handler table, pointing at the same document
  // commands as the menu items.
  setCommand(u("Neu"), [c] { c->MDNeu_Click(); });
  setCommand(u("Öffnen"), [c] { c->MDOeffnen_Click(); });
  setCommand(u("Speichern"), [c] { c->MDSpeichern_Click(); });

  // Page orientation, display modes, grid and line placement: installDrawingCommands.

  // The view and the title block live in the canvas.
  setCommand(u("MAZentrieren"), [this] { canvas_->MAZentrieren_Click(); });
  setCommand(u("MAZoomfaktor"), [this] { canvas_->MAZoomFaktor_Click(); });
  setCommand(u("Zoom"), [this] { canvas_->MAZoomFaktor_Click(); });
  setCommand(u("MBTitel"), [this] { canvas_->TitelBearbeiten(); });
  setCommand(u("MBUntertitel"), [this] { canvas_->UntertitelBearbeiten(); });
  setCommand(u("MBDatum"), [this] { canvas_->DatumBearbeiten(); });
  setCommand(u("MBAutor"), [this] { canvas_->AutorBearbeiten(); });
  setCommand(u("MOSchriftart"), [this] { canvas_->MOSchriftart_Click(); });
  // Menus and toolbar rest while a title item is edited in place.
  connect(canvas_, &Canvas::titleEditing, this, [this](bool active) {
    menuBar()->setEnabled(!active);
    toolbar_->setEnabled(!active);
  });

  setCommand(u("MOEinstellungenSpeichern"), [this] { layoutSpeichern(g_); });
  setCommand(u("MOPasswort"), [this] { MOPasswort_Click(); });
  setCommand(u("MOSprache"), [this] { MOSprache_Click(); });
  setCommand(u("mnuOptionenVerzeichnis"), [c] { c->mnuOptionenVerzeichnis_Click(); });

  // The manual is offered when it was installed with the program.
  if (!manualFile(g_.programFolder, Language::German).isEmpty() ||
      !manualFile(g_.programFolder, Language::English).isEmpty())
    setCommand(u("MHHandbuch"), [this] { MHHandbuch_Click(); });
  // The mail and homepage items get handlers only when an address was compiled in.
  if (*KINSCRIBE_MAIL)
    setCommand(u("mnuHilfeMailSchreiben"), [] {
      QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + QStringLiteral(KINSCRIBE_MAIL)));
    });
  if (*KINSCRIBE_HOMEPAGE)
    setCommand(u("mnuHilfeHomepageAnwählen"), [] {
      QDesktopServices::openUrl(QUrl(QStringLiteral(KINSCRIBE_HOMEPAGE)));
    });
  setCommand(u("MHInfo"), [this] { MHInfo_Click(); });
  connectExchangeCommands(*this);
}

// ---------------------------------------------------------------- enabling

// Every command is one undo step, named after its item unless it names itself.
void frmMain::runCommand(const QString& name) {
  // A name without a handler gives an empty std::function, so nothing runs and no undo step is
  // opened.
  const auto h = handlers_.value(name);
  if (!h) return;
  const QAction* a = actions_.value(name);
  // The step name comes from the menu caption; for a toolbar-only name it comes from the button's
  // tooltip, otherwise it is empty.
  const QString caption = a ? a->text() : buttons_.contains(name) ? buttons_.value(name)->toolTip() : QString();
  // The step object lives until runCommand returns, so everything the handler changes falls into
  // this one step.
  UndoStep step = UndoStep::fallback(g_, stepName(caption));
  // What leaves the program through these is written as the user sees it.
  static const QStringList plainExports = {u("MDEGedcom"), u("MDEMetafile"), u("MDEPdf"), u("MDEPdfDaten"), u("MDDrucken"),
                                           u("Drucken"), u("MDDatenZuPersonenDrucken")};
  // Marked before the handler runs, for the exports and print commands in the list; both
  // "MDDrucken" and the toolbar's "Drucken" are listed because they are separate names.
  if (plainExports.contains(name)) notePlainExport(g_);
  h();
}

// Turns a caption into an undo step name; for example "Speichern &unter..." loses its single & and
// then its trailing dots, giving "Speichern unter".
QString frmMain::stepName(QString caption) {
  // The regex removes each & not followed by another &, so "A&&B" becomes "A&B".
  caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
  if (caption.endsWith(QStringLiteral("..."))) caption.chop(3);
  return caption.trimmed();
}

// For wiring code that adds items with several shortcuts; like addItem, the item is disabled until
// a command is set for it.
QAction* frmMain::addMenuItem(QMenu* menu, const QString& name, const QList<QKeySequence>& shortcuts) {
  QAction* a = addItem(menu, name);
  a->setShortcuts(shortcuts);
  return a;
}

// A second call with the same name replaces the earlier handler; setting a command for a name that
// has no item yet only stores it.
void frmMain::setCommand(const QString& name, std::function<void()> command) {
  handlers_.insert(name, std::move(command));
  updateEnabled(name);
}

// Blocks or allows an item independently of its handler; both conditions are combined in
// updateEnabled.
void frmMain::setItemAllowed(const QString& name, bool allowed) {
  if (allowed)
    disallowed_.remove(name);
  else
    disallowed_.insert(name);
  updateEnabled(name);
}

// Menu names are looked up first, then toolbar keys, so a name present in both tables only updates
// the menu action.
void frmMain::updateEnabled(const QString& name) {
  QAction* a = actions_.value(name);
  if (!a) a = buttons_.value(name);
  if (!a) return;
  // A submenu opens as long as it is allowed; an item needs its command too.
  const bool isMenu = menus_.contains(name);
  // For example, MOFilter with a handler but still in disallowed_ stays disabled, while an allowed
  // submenu is enabled without a handler.
  a->setEnabled(!disallowed_.contains(name) && (isMenu || handlers_.contains(name)));
}

// ---------------------------------------------------------------- texts

void frmMain::StringsEinlesen() {
  // Called at the end of construction, so these lookups find every button; StringsEinlesen sets
  // tooltips and captions from the two tables using the current translation.
  for (const ToolText& t : kToolTexts)
    if (*t.key) buttons_.value(u(t.key))->setToolTip(QCoreApplication::translate("Toolbar", t.german));
  for (const MenuText& m : kMenuTexts)
    if (QAction* a = actions_.value(u(m.name))) a->setText(QCoreApplication::translate("Menu", m.german));
  actions_.value(u("MOSprache"))->setVisible(true);
  // Without addresses given to the build the two items stay disabled; the
  // tooltip says why.
  const QString noAddress = QCoreApplication::translate(
      "Menu", "Nur verfügbar, wenn das Programm mit einer Adresse gebaut wurde.");
  // An empty tooltip when an address is present removes the explanation.
  actions_.value(u("mnuHilfeMailSchreiben"))->setToolTip(*KINSCRIBE_MAIL ? QString() : noAddress);
  actions_.value(u("mnuHilfeHomepageAnwählen"))->setToolTip(*KINSCRIBE_HOMEPAGE ? QString() : noAddress);
  // The help file name is translated, so each language can have its own file; a leading backslash
  // is removed so that filePath joins it to the program folder, as in "\kins.hlp" giving
  // "kins.hlp" inside programFolder.
  QString help = QCoreApplication::translate("HelpFile", "\\kins.hlp");
  if (help.startsWith(QLatin1Char('\\'))) help.remove(0, 1);
  helpFile_ = QDir(g_.programFolder).filePath(help);
}

// ---------------------------------------------------------------- start

bool frmMain::start(const QStringList& arguments) { return commands_->Form_Load(arguments); }

// Options can replace the dialogs here and in askPassword; otherwise the dialog opens with no
// parent window.
Language frmMain::chooseLanguage(Language proposed) {
  if (options_.chooseLanguage) return options_.chooseLanguage(proposed);
  return frmSprache::ask(proposed, nullptr);
}

void frmMain::showStartScreen() {
  if (options_.startScreen) frmInfo::showStartScreen(nullptr);
}

bool frmMain::askPassword() {
  if (options_.askPassword) return options_.askPassword(*this);
  // The start-up password dialog has no parent, unlike MOPasswort_Click, which opens it over the
  // window in change mode.
  frmPasswort dialog(*settings_, *prompts_, nullptr);
  return dialog.exec() == QDialog::Accepted;
}

void frmMain::sizeWindow() {
  if (!options_.sizeToScreen) return;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect s = screen->geometry();
  // The window fills about 91% of the primary screen and is centred; a 1920×1080 screen gives
  // 1745×981, moved 87 and 49 pixels in from its corner.
  const QSize size(int(s.width() / 1.1), int(s.height() / 1.1));
  resize(size);
  move(s.x() + (s.width() - size.width()) / 2, s.y() + (s.height() - size.height()) / 2);
}

bool frmMain::detectPrinter() {
  // refresh reports whether a printer is available now; every print item and the toolbar print
  // button are then allowed or blocked together.
  const bool installed = printer_->refresh();
  for (const char* name : kPrintItems) setItemAllowed(u(name), installed);
  // The toolbar's print button runs the same command.
  setItemAllowed(u("Drucken"), installed);
  // Must be set before applyPrinterPage, which reads it.
  printerInstalled_ = installed;
  applyPrinterPage();
  return installed;
}

void frmMain::applyPrinterPage() {
  // Returns when there is no canvas to take the page size yet.
  if (!canvas_) return;
  if (!printerInstalled_) {
    canvas_->setPrinterPage(false);
    return;
  }
  // Page size in twips, 1440 to the inch, passed on to the canvas.
  const QSizeF page = printer_->pageTwips();
  canvas_->setPrinterPage(true, page.width(), page.height());
}

void frmMain::showWindow() {
  show();
  redraw();
}

bool frmMain::preferActualSize() {
  // When the options fix printer availability, no real printer is queried and the answer is false.
  if (options_.printerInstalled.has_value()) return false;
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return false;
  QPrinter printer(info);
  // Printable width converted from inches to twips.
  const double printableTwips = printer.pageLayout().paintRect(QPageLayout::Inch).width() * 1440.0;
  // The canvas width in pixels is converted to twips through its logical DPI; std::max guards
  // against a reported DPI of 0. A 1200 px canvas at 96 DPI is 18000 twips, wider than a 7.5 inch
  // printable width of 10800, so the answer is true.
  const double windowTwips = canvas_->width() * 1440.0 / std::max(1, canvas_->logicalDpiX());
  return windowTwips > printableTwips;
}

// ---------------------------------------------------------------- DocumentWindow

// An encrypted document shows a lock after its name.
void frmMain::captionChanged(const QString& caption) {
  // The lock is appended only while g_ reports the document as encrypted, so the title follows
  // each change of caption.
  setWindowTitle(g_.encrypted() ? caption + QStringLiteral(" \U0001F512") : caption);
}

void frmMain::autofilterEnabled(bool enabled) {
  setItemAllowed(u("MOFilter"), enabled);
  // The check mark follows g_.filterActive whether or not the item is allowed.
  actions_.value(u("MOFilter"))->setChecked(g_.filterActive);
}

void frmMain::layoutApplied() {
  const LayoutSettings& l = g_.layout;
  actions_.value(u("MAHinweis"))->setChecked(l.ShowHint != 0);
  // Orientation 1 checks portrait and 2 checks landscape; any other value checks neither.
  actions_.value(u("MDSHochformat"))->setChecked(l.Orientation == 1);
  actions_.value(u("MDSQuerformat"))->setChecked(l.Orientation == 2);
  // The printer's orientation changes first, so applyPrinterPage reads the page size for the new
  // orientation.
  printer_->setOrientation(l.Orientation);
  applyPrinterPage();
  // Modes above 3 are shown as 2, so mode 7 checks "MABPfeileAnzeigen".
  const int arrow = (l.ArrowMode <= 3) ? l.ArrowMode : 2;
  for (int i = 0; i < 4; ++i) actions_.value(u(kArrowItems[i]))->setChecked(kArrowModes[i] == arrow);
  checkPictureMode(l.PictureMode);
  buttons_.value(u("Raster"))->setChecked(l.SnapToGrid != 0);
  buttons_.value(u("Unterhalb"))->setChecked(l.PartnerLineBelow != 0);
  // PartnerLineBelow checks exactly one of the two line-placement buttons.
  buttons_.value(u("Zwischen"))->setChecked(l.PartnerLineBelow == 0);
}

void frmMain::viewReset() {
  if (canvas_) canvas_->resetView();
  // The editing helper is looked up as a child of the window; if none is found, no focus is
  // cleared.
  if (auto* editing = findChild<CanvasEditing*>()) editing->editing().FokusLoeschen();
}

void frmMain::viewRescaled() {
  if (canvas_) canvas_->rescale();
}

void frmMain::redraw() {
  if (canvas_) canvas_->redraw();
}

// The path is ignored; the entries are always rebuilt from the whole list.
void frmMain::recentFileUsed(const QString&) { rebuildRecentFiles(); }

void frmMain::rebuildRecentFiles() {
  const RecentFiles& list = commands_->recentFiles();
  for (int i = 1; i <= RecentFiles::kCapacity; ++i) {
    QAction* a = actions_.value(QStringLiteral("mnuDateiListe%1").arg(i));
    // Entries past the end of the list are hidden, so a shorter list leaves no stale captions
    // showing.
    if (i <= list.size()) {
      a->setText(list.menuCaption(i - 1));
      a->setVisible(true);
    } else {
      a->setVisible(false);
    }
  }
  recentSeparator_->setVisible(list.size() > 0);
}

// ---------------------------------------------------------------- commands

void frmMain::MOPasswort_Click() {
  // Opens over the window in change mode; the result is not checked here.
  frmPasswort dialog(*settings_, *prompts_, this);
  dialog.startInChangeMode();
  dialog.exec();
}

void frmMain::MOSprache_Click() {
  // The dialog is offered the current language as its starting choice.
  commands_->changeLanguage(chooseLanguage(currentLanguage()));
}

void frmMain::MHInfo_Click() {
  frmInfo box(this);
  box.exec();
}

void frmMain::MHHandbuch_Click() {
  // Uses the manual in the current language, or the other one when that is missing; the handler
  // exists only when at least one of them is installed.
  QString file = manualFile(g_.programFolder, currentLanguage());
  if (file.isEmpty())
    file = manualFile(g_.programFolder, currentLanguage() == Language::German ? Language::English
                                                                              : Language::German);
  // One window, in the language chosen when it was opened last.
  if (helpWindow_ && helpWindow_->property("manual").toString() != file) {
    // The old window is closed and deleted so a new one opens for the other file.
    helpWindow_->close();
    helpWindow_->deleteLater();
    helpWindow_ = nullptr;
  }
  if (!helpWindow_) {
    helpWindow_ = new HelpWindow(file, this);
    // The window deletes itself when the user closes it.
    helpWindow_->setAttribute(Qt::WA_DeleteOnClose);
    helpWindow_->setProperty("manual", file);
  }
  helpWindow_->show();
  helpWindow_->raise();
  helpWindow_->activateWindow();
}

void frmMain::checkPictureMode(int mode) {
  // Modes other than 0 and 1 show the pictures.
  const int shown = (mode == 0 || mode == 1) ? mode : 2;
  for (int i = 0; i < 3; ++i) actions_.value(u(kPictureItems[i]))->setChecked(kPictureModes[i] == shown);
}

// ---------------------------------------------------------------- closing

void frmMain::closeEvent(QCloseEvent* e) {
  // Once closing_ is set, later close events are accepted right away without asking again,
  // including any that arrive while Form_Unload runs.
  if (closing_) {
    e->accept();
    return;
  }
  // A title being edited in place is committed first, so the question about
  // unsaved changes sees it.
  if (canvas_ && canvas_->titleEditActive()) canvas_->commitTitleEdit();
  // If the document refuses to close, such as when the user cancels the question about unsaved
  // changes, the window stays open.
  if (!commands_->Form_QueryUnload()) {
    e->ignore();
    return;
  }
  // Set before Form_Unload, so a close triggered during unloading does not run the query again.
  closing_ = true;
  commands_->Form_Unload();
  e->accept();
}
