// Writes a generated genogram of N persons as a document, for timing the
// program from outside:
//   make_document OUT.kns PERSONS [SEED] [unicode] [--light-key PASSFILE]
// ("unicode": every name gets a letter beyond Windows-1252; --light-key
// encrypts it under the passphrase in PASSFILE with the lightest key
// derivation, so the container's own cost can be timed apart from the
// derivation's)
#include <QCoreApplication>
#include <QFile>

#include "files/document_file.h"
#include "files/encrypted_document.h"
#include "genogram_generator.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) {
    fprintf(stderr, "usage: make_document OUT.kns PERSONS [SEED] [unicode] [--light-key PASSFILE]\n");
    return 2;
  }
  QStringList args = app.arguments();
  QString passFile;
  if (const qsizetype at = args.indexOf(QStringLiteral("--light-key")); at > 0 && at + 1 < args.size()) {
    passFile = args[at + 1];
    args.remove(at, 2);
  }
  const int persons = args[2].toInt();
  const unsigned seed = args.size() > 3 ? args[3].toUInt() : 42;
  Genogram g;
  generateGenogram(g, persons, seed);
  if (args.size() > 4 && args[4] == QLatin1String("unicode")) {
    for (int i = 1; i <= g.PersonCount(); ++i) {
      PersonRecord& p = g.store.persons.edit(i);
      p.FirstName.prepend(QChar(0x015E));  // Ş
      p.Surname.append(QChar(0x0142));     // ł
    }
  }
  QFile f(QString::fromLocal8Bit(argv[1]));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
  QByteArray bytes = serializeDocument(g);
  if (!passFile.isEmpty()) {
    QFile pf(passFile);
    if (!pf.open(QIODevice::ReadOnly)) return 1;
    const QString passphrase = QString::fromUtf8(pf.readLine()).remove(QLatin1Char('\n'));
    const auto key = DocumentKey::create(passphrase, {1, 8});
    if (!key) return 1;
    sealDocumentInPlace(bytes, *key);
  }
  return f.write(bytes) == bytes.size() ? 0 : 1;
}
