// Writes a generated genogram of N persons as a document, for timing the
// program from outside: make_document OUT.kns PERSONS [SEED]
#include <QCoreApplication>
#include <QFile>

#include "files/document_file.h"
#include "genogram_generator.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) {
    fprintf(stderr, "usage: make_document OUT.kns PERSONS [SEED]\n");
    return 2;
  }
  const int persons = atoi(argv[2]);
  const unsigned seed = argc > 3 ? unsigned(atoi(argv[3])) : 42;
  Genogram g;
  generateGenogram(g, persons, seed);
  QFile f(QString::fromLocal8Bit(argv[1]));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
  const QByteArray bytes = serializeDocument(g);
  return f.write(bytes) == bytes.size() ? 0 : 1;
}
