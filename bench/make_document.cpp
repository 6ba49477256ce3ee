// Writes a generated genogram of N persons as a document, for timing the
// program from outside: make_document OUT.kns PERSONS [SEED] [unicode]
// ("unicode": every name gets a letter beyond Windows-1252)
#include <QCoreApplication>
#include <QFile>

#include "files/document_file.h"
#include "genogram_generator.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) {
    fprintf(stderr, "usage: make_document OUT.kns PERSONS [SEED] [unicode]\n");
    return 2;
  }
  const int persons = atoi(argv[2]);
  const unsigned seed = argc > 3 ? unsigned(atoi(argv[3])) : 42;
  Genogram g;
  generateGenogram(g, persons, seed);
  if (argc > 4 && QByteArray(argv[4]) == "unicode") {
    for (int i = 1; i <= g.PersonCount(); ++i) {
      PersonRecord& p = g.store.persons.edit(i);
      p.FirstName.prepend(QChar(0x015E));  // Ş
      p.Surname.append(QChar(0x0142));     // ł
    }
  }
  QFile f(QString::fromLocal8Bit(argv[1]));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
  const QByteArray bytes = serializeDocument(g);
  return f.write(bytes) == bytes.size() ? 0 : 1;
}
