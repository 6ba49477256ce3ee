// Feeds arbitrary bytes to the document reader. Whatever it accepts must
// write out and read back to the same bytes.
#include <cstdint>
#include <cstdlib>

#include "files/document_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LayoutSettings layout = LayoutSettings::defaults(Language::German);
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  DocumentData d;
  ReadFailure failure;
  if (!parseDocument(bytes, layout, Language::German, d, failure)) return 0;
  const QByteArray first = serializeDocument(d);
  DocumentData again;
  if (!parseDocument(first, layout, Language::German, again, failure)) std::abort();
  if (serializeDocument(again) != first) std::abort();
  return 0;
}
