// Writes seed inputs for the fuzzers: documents of every version and a few
// layout files, made by the generator and the older-version writers.
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "document/record_codec.h"
#include "files/document_file.h"
#include "files/encrypted_document.h"
#include "files/gedcom_writer.h"
#include "genogram_generator.h"
#include "older_writers.h"

namespace {
// Opens the path truncated; a file that fails to open is skipped without any report, so the other
// seeds are still written.
void save(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Exactly one argument, the output directory, is expected; any other count returns 2 before
  // anything is created.
  if (argc != 2) return 2;
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out + "/document");
  QDir().mkpath(out + "/layout");
  // Each size gets its own seed, persons + 1 (13 for 12 persons), so the three documents differ in
  // more than their count.
  for (int persons : {0, 3, 12}) {
    Genogram g;
    generateGenogram(g, persons, unsigned(persons) + 1);
    DocumentData d;
    ReadFailure f;
    const QByteArray current = serializeDocument(g);
    // The current bytes are read back into DocumentData because writeOlderDocument takes that
    // parsed form; a failed read ends the run with 1, leaving earlier files in place.
    if (!parseDocument(current, g.layout, Language::German, d, f)) return 1;
    save(QStringLiteral("%1/document/v210_%2.kns").arg(out).arg(persons), current);
    // One file per listed version and size, named v<version>_<persons>.kns, beside the v210 file
    // holding the current bytes.
    for (int v : {101, 102, 104, 105, 150, 200, 202, 203, 204, 209})
      save(QStringLiteral("%1/document/v%2_%3.kns").arg(out).arg(v).arg(persons),
           writeOlderDocument(d, v));
  }
  // Transfer files: the examples of a calling application.
  QDir().mkpath(out + "/transfer");
  save(out + "/transfer/child.txt", "PERSON=K;w;Nachname;Vorname\r\n");
  // The literals are split after hex escapes so that the letters that follow are not taken as more
  // hex digits of the escape.
  save(out + "/transfer/family.txt",
       "PFAD=/tmp\r\nDATEINAME=akte.kns\r\nDATEI\xC3\x9C" "BERNAHME=0\r\nTITEL=Familie M\xFC" "ller\r\n"
       "AUTOBEZUG=0\r\nBEZIEHUNGEN=1\r\nMERKMALE=Beruf;B;Ort;O\r\nPERSONI=K;m;M\xFC" "ller;Jan;;1.2.2010\r\n"
       "PERSON=V;m;M\xFC" "ller;Jens;;;;Arzt\r\nPERSON=M;w;M\xFC" "ller;Eva;Schmidt\r\nPERSON=MST;w\r\n"
       "PERSON=VAD;m\r\nPERSON=MAD;w\r\nPERSON=VPF;m\r\nPERSON=MPF;w\r\nPERSON=K;w\r\nPERSON=U;u\r\n"
       "BEZIEHUNG=1;2;<X;Streit\r\nBEZIEHUNG=2;3;>2-/O;kalt\r\n");
  // GEDCOM files: the export of generated genograms and a small ANSEL file.
  QDir().mkpath(out + "/gedcom");
  // Seeds here are persons + 7, so these genograms differ from the document seeds above.
  for (int persons : {3, 12, 40}) {
    Genogram g;
    generateGenogram(g, persons, unsigned(persons) + 7);
    save(QStringLiteral("%1/gedcom/generated_%2.ged").arg(out).arg(persons), gedcomBytes(g));
  }
  save(out + "/gedcom/ansel.ged",
       "0 HEAD\n1 CHAR ANSEL\n0 @N1@ NOTE eins\n1 CONC zwei\n0 @I1@ INDI\n1 NAME Otto /M\xE8uller/\n1 SEX M\n"
       "1 BIRT\n2 DATE 12 MAR 1950\n1 NOTE @N1@\n1 FAMS @F1@\n0 @I2@ INDI\n1 NAME Eva /Stra\xC7" "e/\n"
       "2 TYPE birth\n1 SEX F\n1 DEAT Y\n1 FAMS @F1@\n0 @I3@ INDI\n1 NAME Kim //\n1 FAMC @F1@\n"
       "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 MARR\n2 DATE ABT 1975\n1 DIV\n0 TRLR\n");
  // Encrypted documents under the fuzzer's key: whole, and cut after a chunk.
  QDir().mkpath(out + "/sealed");
  // The same key fuzz_sealed opens with; without one the run returns 1.
  const auto key = fuzzingKey();
  if (!key) return 1;
  for (int persons : {0, 3, 400}) {
    Genogram g;
    generateGenogram(g, persons, unsigned(persons) + 3);
    const QByteArray sealedBytes = sealDocumentBytes(serializeDocument(g), *key);
    save(QStringLiteral("%1/sealed/doc_%2.kns").arg(out).arg(persons), sealedBytes);
    // The cut copy is written only when the sealed bytes are longer than the cut length, so it is
    // always a strict prefix.
    if (sealedBytes.size() > sealed::kHeaderSize + qsizetype(sealed::kChunkSize) + 17)
      save(QStringLiteral("%1/sealed/cut_%2.kns").arg(out).arg(persons),
           sealedBytes.left(sealed::kHeaderSize + sealed::kChunkSize + 17));
  }
  // Default layouts encoded with encodeRecord, the form decodeLayoutConfig reads in fuzz_layout.
  save(out + "/layout/german.cfg", encodeRecord(LayoutSettings::defaults(Language::German)));
  save(out + "/layout/english.cfg", encodeRecord(LayoutSettings::defaults(Language::English)));
  return 0;
}
