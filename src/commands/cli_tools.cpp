#include "commands/cli_tools.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <memory>

#include "commands/gedcom_import.h"
#include "files/document_file.h"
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
      "        kinscribe --export AUS.pdf EIN --sheets 1,2,… [--paper A4|A3|Letter] [--landscape|--portrait]\n"
      "                  [--legend]               Blätter als PDF-Seiten (ohne Drucker), mit Legende\n"
      "        kinscribe --listing AUS.pdf EIN [--paper A4|A3|Letter]\n"
      "                                           Daten zu Personen als PDF\n"
      "        kinscribe --print DATEI [--printer NAME] [--sheets 1,2,…]\n"
      "                                           Blätter drucken (Voreinstellung: die mit Personen)\n"
      "        kinscribe --lang de|en             Sprache der Meldungen\n"
      "        kinscribe --help | --version\n");
}

}  // namespace

int runCommandLineTool(const QStringList& argsIn, QTextStream& out, QTextStream& err,
                       bool processEnds) {
  QStringList args = argsIn;
  bool any = false;
  // --lang first: it decides the language of every later message.
  for (int i = 0; i < args.size(); ++i) {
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
  if (!op.startsWith(QLatin1String("--"))) return -1;

  StreamPrompts prompts(err);
  auto owned = std::make_unique<Genogram>(&prompts);
  Genogram& g = *owned;
  // A process about to end has no use for taking the document apart record
  // by record; the system takes back its memory at once.
  struct Release {
    std::unique_ptr<Genogram>& doc;
    bool on;
    ~Release() {
      if (on) (void)doc.release();
    }
  } release{owned, processEnds};
  g.programFolder = programFolder();
  LayoutInitialisieren(g);

  if (op == QLatin1String("--dump") && args.size() == 2) {
    // Opened as "&Öffnen..." opens it, so the dump shows what the editor holds.
    if (!DateiOeffnen(g, args[1])) return 1;
    const QByteArray json = documentToJson(g);
    out.flush();
    if (QIODevice* device = out.device()) {
      device->write(json);
      if (auto* file = qobject_cast<QFileDevice*>(device)) file->flush();
    } else {
      std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
      std::fflush(stdout);
    }
    return 0;
  }
  if (op == QLatin1String("--export") && args.size() == 3) {
    if (!DateiOeffnen(g, args[2])) return 1;
    if (args[1].endsWith(QLatin1String(".ged"), Qt::CaseInsensitive)) return GedcomSchreiben(g, args[1]) ? 0 : 1;
    QString error;
    if (!exportDrawing(g, args[1], &error)) {
      err << error << Qt::endl;
      return 1;
    }
    return 0;
  }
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
        const QStringList parts = args[++i].split(QLatin1Char(','));
        bool ok1 = false, ok2 = false;
        if (parts.size() == 2) {
          auto number = [](const QString& t, bool* ok) {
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
    scope.indexXref = xref;
    if (!GedcomImportieren(g, args[1], {}, scope)) return 1;
    return DateiSpeichern(g, args[2]) ? 0 : 1;
  }
  if (op == QLatin1String("--convert") && args.size() == 3) {
    if (!DateiOeffnen(g, args[1])) return 1;
    return DateiSpeichern(g, args[2]) ? 0 : 1;
  }
  err << usage();
  return 2;
}
