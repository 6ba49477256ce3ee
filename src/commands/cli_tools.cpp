/*
 * Runs the program's command-line commands. It first takes --lang and --passphrase-file out of the
 * arguments wherever they stand, then dispatches on the first argument that remains. --encrypt and
 * --decrypt work on the file's raw bytes. Every other command gets a fresh Genogram that is handed
 * the passphrase prompts, opens its input through DateiOeffnen or the GEDCOM import, and writes
 * through the matching writer. Return values: 0 for success, 1 when the operation fails, 2 for a
 * wrong call (after printing the usage), and −1 when the arguments name no command at all.
 */
#include "commands/cli_tools.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "commands/anonymise.h"
#include "commands/gedcom_import.h"
#include "files/document_file.h"
#include "files/encrypted_document.h"
#include "files/gedcom_writer.h"
#include "files/json_dump.h"
#include "files/layout_config.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "render/export.h"

namespace {

QString usage() {
  return QCoreApplication::translate(
      "CommandLine",
      "Aufruf: kinscribe [Datei.kns | /D Datei.kns | /T Übergabedatei]\n"
      "        kinscribe --dump DATEI            Dokument als JSON ausgeben\n"
      "        kinscribe --convert EIN AUS        in die aktuelle Version umwandeln (EIN auch .ged)\n"
      "        kinscribe --convert EIN.ged AUS.kns [--index XREF] [--generations O,U | --whole]\n"
      "                                           Genogramm einer Person (Voreinstellung: die erste,\n"
      "                                           2 Generationen nach oben und unten) oder die ganze Datei\n"
      "        kinscribe --export AUS EIN         als .png, .pdf, .svg, .emf oder .ged ausgeben\n"
      "                  [--legend]               .png, .svg, .emf: mit Legende unter der Zeichnung\n"
      "        kinscribe --export AUS.pdf EIN --sheets 1,2,… [--paper A4|A3|Letter] [--landscape|--portrait]\n"
      "                  [--legend]               Blätter als PDF-Seiten (ohne Drucker), mit Legende\n"
      "        kinscribe --listing AUS.pdf EIN [--paper A4|A3|Letter]\n"
      "                                           Daten zu Personen als PDF\n"
      "        kinscribe --print DATEI [--printer NAME] [--sheets 1,2,…]\n"
      "                                           Blätter drucken (Voreinstellung: die mit Personen)\n"
      "        kinscribe --encrypt EIN AUS --passphrase-file PDATEI\n"
      "                                           Dokument verschlüsselt schreiben\n"
      "        kinscribe --decrypt EIN AUS --passphrase-file PDATEI\n"
      "                                           Dokument unverschlüsselt schreiben\n"
      "        --passphrase-file PDATEI           Passphrase verschlüsselter Dokumente (erste Zeile)\n"
      "        kinscribe --anonymise EIN AUS [--names initials|roles|numbers]\n"
      "                  [--dates years|ages|none] [--keep-comments]\n"
      "                                           anonymisierte Kopie für die Supervision schreiben\n"
      "        kinscribe --lang de|en             Sprache der Meldungen\n"
      "        kinscribe --help | --version\n");
}

// Shortens translations in the "CommandLine" context, which is the context the usage text uses.
QString tr(const char* text) { return QCoreApplication::translate("CommandLine", text); }

// --encrypt and --decrypt: the document's bytes as they are, sealed or
// opened, so a round trip gives back the very same file.
int convertEncryption(bool encrypt, const QString& in, const QString& out,
                      PassphraseFilePrompts& prompts, QTextStream& err) {
  // The file is read whole. Nothing is parsed apart from the check before sealing.
  QFile f(in);
  if (!f.open(QIODevice::ReadOnly)) {
    // The message for CannotOpen carries no file name here.
    err << readFailureMessage({ReadFailure::CannotOpen, {}, {}}).text << Qt::endl;
    return 1;
  }
  QByteArray bytes = f.readAll();
  if (encrypt) {
    // Sealing a sealed file again is refused, so a file never carries two layers of sealing.
    if (isSealedDocument(bytes)) {
      err << tr("%1 ist bereits verschlüsselt.").arg(in) << Qt::endl;
      return 1;
    }
    // Only a document is sealed: anything else would become a file that
    // looks like one and never opens.
    DocumentData d;
    ReadFailure failure;
    // The parse is only a test. Its result d is not used further, and the bytes written stay the
    // bytes read.
    if (!parseDocument(bytes, LayoutSettings::defaults(currentLanguage()), currentLanguage(), d,
                       failure)) {
      err << readFailureMessage(failure).text << Qt::endl;
      return 1;
    }
    // A missing or empty passphrase is a wrong call (2), not a failed operation.
    if (!prompts.hasPassphrase() || prompts.passphraseText().isEmpty()) {
      err << tr("--encrypt braucht mit --passphrase-file DATEI eine nicht leere Passphrase.")
          << Qt::endl;
      return 2;
    }
    const std::shared_ptr<const DocumentKey> key = DocumentKey::create(prompts.passphraseText());
    // A null key is reported as lack of memory.
    if (!key) {
      err << QCoreApplication::translate("Messages", "Nicht genügend Arbeitsspeicher.") << Qt::endl;
      return 1;
    }
    sealDocumentInPlace(bytes, *key);
  } else {
    if (!isSealedDocument(bytes)) {
      err << tr("%1 ist nicht verschlüsselt.").arg(in) << Qt::endl;
      return 1;
    }
    std::shared_ptr<const DocumentKey> key;
    // Any status but Ok ends with 1. On Ok, the bytes that follow are the ones written out.
    if (unsealWithPrompts(&prompts, bytes, in, nullptr, &key) != SealStatus::Ok) return 1;
  }
  int errorNumber = 0;
  const QString error = writeFileAtomically(out, bytes, &errorNumber);
  // The buffer is overwritten after writing, so the document's bytes do not linger in freed
  // memory.
  bytes.fill('\0');
  if (!error.isEmpty()) {
    // Message, system error number, then the output path.
    err << QStringLiteral("%1 (%2): %3").arg(error).arg(errorNumber).arg(out) << Qt::endl;
    return 1;
  }
  return 0;
}

}  // namespace

int runCommandLineTool(const QStringList& argsIn, QTextStream& out, QTextStream& err,
                       bool processEnds) {
  QStringList args = argsIn;
  bool any = false;
  // --lang first: it decides the language of every later message.
  for (int i = 0; i < args.size(); ++i) {
    // Each pair is removed and the index steps back, so an option repeated or standing anywhere is
    // still found. The last --lang wins.
    if (args[i] == QLatin1String("--lang")) {
      any = true;
      if (i + 1 >= args.size() ||
          (args[i + 1] != QLatin1String("de") && args[i + 1] != QLatin1String("en"))) {
        err << usage();
        return 2;
      }
      setLanguage(args[i + 1] == QLatin1String("en") ? Language::English : Language::German);
      args.remove(i, 2);
      --i;
    }
  }
  // Errors from the passphrase file go to err. The prompts are later handed to the Genogram and to
  // the unsealing.
  PassphraseFilePrompts prompts(err);
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] != QLatin1String("--passphrase-file")) continue;
    if (i + 1 >= args.size()) {
      err << usage();
      return 2;
    }
    any = true;
    // A passphrase file that cannot be loaded ends the call as a wrong call.
    if (!prompts.loadPassphraseFile(args[i + 1])) return 2;
    args.remove(i, 2);
    --i;
  }
  // Only options and nothing else, such as "--lang en", counts as done (0). No arguments at all
  // gives −1.
  if (args.isEmpty()) return any ? 0 : -1;
  const QString& op = args[0];
  if (op == QLatin1String("--help") || op == QLatin1String("-h")) {
    out << usage();
    return 0;
  }
  if (op == QLatin1String("--version")) {
    out << "Kinscribe " << KINSCRIBE_VERSION << ", " << kVersionString << Qt::endl;
    return 0;
  }
  // A file name first with an option beside it (`--lang en a.kns`) names
  // no command: say how to call the program instead of ending silently.
  if (!op.startsWith(QLatin1String("--"))) {
    // Example: "a.kns" alone or "/D a.kns" return −1. "--lang en a.kns" or "a.kns --dump" print
    // the usage instead.
    const bool option = any || std::any_of(args.cbegin(), args.cend(), [](const QString& a) {
                          return a.startsWith(QLatin1String("--"));
                        });
    if (!option) return -1;
    err << usage();
    return 2;
  }

  // The passphrase option is already gone here, so "--encrypt a b --passphrase-file p" arrives as
  // three arguments.
  if ((op == QLatin1String("--encrypt") || op == QLatin1String("--decrypt")) && args.size() == 3)
    return convertEncryption(op == QLatin1String("--encrypt"), args[1], args[2], prompts, err);
  // Built only for the commands below. Encryption never creates a document.
  auto owned = std::make_unique<Genogram>(&prompts);
  Genogram& g = *owned;
  // A process about to end has no use for taking the document apart record
  // by record; the system takes back its memory at once.
  struct Release {
    // Declared after `owned`, so the destructor runs first on every return. Releasing the pointer
    // then leaves nothing for the unique_ptr to delete.
    std::unique_ptr<Genogram>& doc;
    bool on;
    ~Release() {
      if (on) (void)doc.release();
    }
  } release{owned, processEnds};
  // Done before every command below, so each command works on a document set up the same way.
  g.programFolder = programFolder();
  LayoutInitialisieren(g);

  if (op == QLatin1String("--dump") && args.size() == 2) {
    // Opened as "&Öffnen..." opens it, so the dump shows what the editor holds.
    if (!DateiOeffnen(g, args[1])) return 1;
    const QByteArray json = documentToJson(g);
    // The JSON bytes go straight to the device. Flushing first keeps any text already buffered in
    // `out` ahead of them.
    out.flush();
    if (QIODevice* device = out.device()) {
      device->write(json);
      if (auto* file = qobject_cast<QFileDevice*>(device)) file->flush();
    } else {
      // A stream without a device, for example one on a string, sends the dump to standard output.
      std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
      std::fflush(stdout);
    }
    return 0;
  }
  if (op == QLatin1String("--anonymise") && args.size() >= 3) {
    AnonymiseOptions o;
    o.language = currentLanguage();
    // The options follow the input and output paths. --names and --dates take the next argument as
    // their value. An unknown value or option is a wrong call.
    for (int i = 3; i < args.size(); ++i) {
      const QString value = i + 1 < args.size() ? args[i + 1] : QString();
      if (args[i] == QLatin1String("--keep-comments")) {
        o.keepComments = true;
      } else if (args[i] == QLatin1String("--names") && !value.isEmpty()) {
        ++i;
        if (value == QLatin1String("initials")) o.names = AnonymiseOptions::Names::Initials;
        else if (value == QLatin1String("roles")) o.names = AnonymiseOptions::Names::Roles;
        else if (value == QLatin1String("numbers")) o.names = AnonymiseOptions::Names::Numbers;
        else return err << usage(), 2;
      } else if (args[i] == QLatin1String("--dates") && !value.isEmpty()) {
        ++i;
        if (value == QLatin1String("years")) o.dates = AnonymiseOptions::Dates::Years;
        else if (value == QLatin1String("ages")) o.dates = AnonymiseOptions::Dates::Ages;
        else if (value == QLatin1String("none")) o.dates = AnonymiseOptions::Dates::Removed;
        else return err << usage(), 2;
      } else {
        err << usage();
        return 2;
      }
    }
    // The document is opened only after all options are accepted, so a wrong call fails before any
    // reading.
    if (!DateiOeffnen(g, args[1])) return 1;
    // Names by role need a central person. A document without one fails before anything is
    // written.
    if (o.names == AnonymiseOptions::Names::Roles && g.CentralPerson <= 0) {
      err << tr("Rollen brauchen eine Zentralfigur: das Dokument hat keine.") << Qt::endl;
      return 1;
    }
    return writeAnonymisedCopy(g, args[2], o) ? 0 : 1;
  }
  // The legend is accepted only as the fourth argument, "--export AUS EIN --legend".
  const bool withLegend = args.size() == 4 && args[3] == QLatin1String("--legend");
  if (op == QLatin1String("--export") && (args.size() == 3 || withLegend)) {
    if (!DateiOeffnen(g, args[2])) return 1;
    // The output file's extension picks GEDCOM, matched case-insensitively. The legend does not
    // apply there.
    if (args[1].endsWith(QLatin1String(".ged"), Qt::CaseInsensitive)) return GedcomSchreiben(g, args[1]) ? 0 : 1;
    QString error;
    std::optional<LegendCorner> legend;
    if (withLegend) legend = LegendCorner::BottomLeft;
    if (!exportDrawing(g, args[1], &error, legend)) {
      err << error << Qt::endl;
      return 1;
    }
    return 0;
  }
  // This branch comes before the plain conversion, so a .ged input is always imported rather than
  // opened.
  if (op == QLatin1String("--convert") && args.size() >= 3 &&
      args[1].endsWith(QLatin1String(".ged"), Qt::CaseInsensitive)) {
    // A family from a genealogy program becomes a laid-out genogram.
    GedcomScope scope;
    QString xref;
    for (int i = 3; i < args.size(); ++i) {
      if (args[i] == QLatin1String("--whole")) {
        scope.whole = true;
      } else if (args[i] == QLatin1String("--index") && i + 1 < args.size()) {
        xref = args[++i];
      } else if (args[i] == QLatin1String("--generations") && i + 1 < args.size()) {
        // Two values "O,U", each a non-negative number or "all" (−1). Example: "2,all" gives up =
        // 2 and down = −1. "-1,2" or "2" print the usage.
        const QStringList parts = args[++i].split(QLatin1Char(','));
        bool ok1 = false, ok2 = false;
        if (parts.size() == 2) {
          auto number = [](const QString& t, bool* ok) {
            // The comma operator sets ok and returns −1 for "all".
            if (t == QLatin1String("all")) return *ok = true, -1;
            const int v = t.toInt(ok);
            *ok = *ok && v >= 0;
            return v;
          };
          scope.up = number(parts[0], &ok1);
          scope.down = number(parts[1], &ok2);
        }
        if (!ok1 || !ok2) {
          err << usage();
          return 2;
        }
      } else {
        err << usage();
        return 2;
      }
    }
    // An empty xref is passed when --index is not given.
    scope.indexXref = xref;
    if (!GedcomImportieren(g, args[1], {}, scope)) return 1;
    return DateiSpeichern(g, args[2]) ? 0 : 1;
  }
  // Any other input is opened as a document and saved in the current version.
  if (op == QLatin1String("--convert") && args.size() == 3) {
    if (!DateiOeffnen(g, args[1])) return 1;
    return DateiSpeichern(g, args[2]) ? 0 : 1;
  }
  err << usage();
  return 2;
}
