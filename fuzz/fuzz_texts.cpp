// The stored form of texts. The input is taken twice: as UTF-16 text, which
// must come back from a record stream exactly (as far as a field holds it),
// and as the bytes of a referencing stream of texts, whose decoded texts
// must survive writing and reading again.
#include <QStringList>
#include <cstdint>
#include <cstdlib>

#include "document/encoding.h"

namespace {

QStringList readTexts(const QByteArray& bytes) {
  QStringList out;
  RecordReader r(bytes);
  try {
    while (!r.atEnd()) out << r.string();
  } catch (const FormatError&) {
  }
  return out;
}

QByteArray writeTexts(const QStringList& texts) {
  return writeRecordStream([&](RecordWriter& w) {
    for (const QString& t : texts) w.string(t);
  });
}

// What a field gives back of `text`: all of it when its stored form fits,
// else a start of it.
bool keeps(const QString& back, const QString& text) {
  return storedTextLength(text) <= kMaxStoredText ? back == text : text.startsWith(back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
  const QStringList one{text, QStringLiteral("&#38;")};
  const QStringList back = readTexts(writeTexts(one));
  if (back.size() != 2 || !keeps(back[0], text) || back[1] != one[1]) std::abort();

  const QByteArray stream = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)) +
                            QByteArray(kTextMarker, kTextMarkerSize);
  const QStringList decoded = readTexts(stream);
  for (const QString& t : decoded)
    if (storedTextLength(t) > kMaxStoredText && fitStoredText(t) == t) std::abort();
  const QStringList again = readTexts(writeTexts(decoded));
  if (again.size() != decoded.size()) std::abort();
  for (qsizetype i = 0; i < decoded.size(); ++i)
    if (!keeps(again[i], decoded[i])) std::abort();
  return 0;
}
