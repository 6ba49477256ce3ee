// Feeds arbitrary bytes to the reader of encrypted documents. A header is
// refused or read within its limits; whatever opens under the fuzzer's key
// seals and opens again to the same plaintext, and is read as a document.
#include <cstdint>
#include <cstdlib>

#include "files/document_file.h"
#include "files/encrypted_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::shared_ptr<const DocumentKey> key = fuzzingKey();
  static const LayoutSettings layout = LayoutSettings::defaults(Language::German);
  if (!key) std::abort();
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  SealedHeader h;
  if (readSealedHeader(bytes, &h) == SealStatus::Ok &&
      (h.kdf.opsLimit > sealed::kKdfCeiling.opsLimit || h.kdf.memLimitKiB > sealed::kKdfCeiling.memLimitKiB))
    std::abort();
  QByteArray plain;
  if (openSealedBytes(bytes, *key, &plain) != SealStatus::Ok) {
    if (!plain.isEmpty()) std::abort();  // nothing is given out of a refused file
    return 0;
  }
  QByteArray again;
  if (openSealedBytes(sealDocumentBytes(plain, *key), *key, &again) != SealStatus::Ok || again != plain)
    std::abort();
  DocumentData d;
  ReadFailure failure;
  parseDocument(plain, layout, Language::German, d, failure);
  return 0;
}
