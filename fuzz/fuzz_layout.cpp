// Feeds arbitrary bytes to the kins.cfg reader. A valid read must survive a
// write and a second read unchanged.
#include <cstdint>
#include <cstdlib>

#include "document/record_codec.h"
#include "files/layout_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  LayoutSettings layout;
  if (!decodeLayoutConfig(bytes, layout)) return 0;
  LayoutSettings again;
  if (!decodeLayoutConfig(encodeRecord(layout), again)) std::abort();
  if (encodeRecord(again) != encodeRecord(layout)) std::abort();
  return 0;
}
