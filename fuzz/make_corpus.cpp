// Writes seed inputs for the fuzzers: documents of every version and a few
// layout files, made by the generator and the older-version writers.
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "document/record_codec.h"
#include "files/document_file.h"
#include "genogram_generator.h"
#include "older_writers.h"

namespace {
void save(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) return 2;
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out + "/document");
  QDir().mkpath(out + "/layout");
  for (int persons : {0, 3, 12}) {
    Genogram g;
    generateGenogram(g, persons, unsigned(persons) + 1);
    DocumentData d;
    ReadFailure f;
    const QByteArray current = serializeDocument(g);
    if (!parseDocument(current, g.layout, Language::German, d, f)) return 1;
    save(QStringLiteral("%1/document/v210_%2.kns").arg(out).arg(persons), current);
    for (int v : {101, 102, 104, 105, 150, 200, 202, 203, 204, 209})
      save(QStringLiteral("%1/document/v%2_%3.kns").arg(out).arg(v).arg(persons),
           writeOlderDocument(d, v));
  }
  save(out + "/layout/german.cfg", encodeRecord(LayoutSettings::defaults(Language::German)));
  save(out + "/layout/english.cfg", encodeRecord(LayoutSettings::defaults(Language::English)));
  return 0;
}
