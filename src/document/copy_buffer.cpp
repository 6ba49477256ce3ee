/*
 * Converts copy-buffer content to and from the record stream: two origin integers, five counts,
 * then the records of each kind in a fixed order. encodeCopyBuffer and decodeCopyBuffer must keep
 * the same order of kinds.
 */
#include "document/copy_buffer.h"

#include "document/record_codec.h"
#include "document/record_store.h"

namespace {

template <class R>
void readRecords(RecordReader& r, int count, std::vector<R>& out) {
  // Clears first, so a vector never keeps records from an earlier decode. The count has already
  // been checked against kMaxRecords, which bounds the reserve.
  out.clear();
  out.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) {
    R rec;
    decodeValue(r, rec);
    out.push_back(std::move(rec));
  }
}

}  // namespace

QByteArray encodeCopyBuffer(const CopyBufferContent& c) {
  return writeRecordStream([&](RecordWriter& w) {
    w.integer(c.x0);
    w.integer(c.y0);
    w.integer(qint16(c.persons.size()));
    w.integer(qint16(c.partnerships.size()));
    w.integer(qint16(c.parenthoods.size()));
    w.integer(qint16(c.comments.size()));
    w.integer(qint16(c.lines.size()));
    for (const auto& r : c.persons) encodeValue(w, r);
    for (const auto& r : c.partnerships) encodeValue(w, r);
    for (const auto& r : c.parenthoods) encodeValue(w, r);
    for (const auto& r : c.comments) encodeValue(w, r);
    for (const auto& r : c.lines) encodeValue(w, r);
  });
}

bool decodeCopyBuffer(const QByteArray& bytes, CopyBufferContent& out) {
  CopyBufferContent c;
  // A short buffer is treated as empty content, not as an error.
  if (bytes.size() < 14) {
    out = c;
    return true;
  }
  try {
    RecordReader r(bytes);
    c.x0 = r.integer();
    c.y0 = r.integer();
    int counts[5];
    for (int& n : counts) {
      n = r.integer();
      // A negative or oversized count stops decoding before any record is read.
      if (n < 0 || n > kMaxRecords) return false;
    }
    readRecords(r, counts[0], c.persons);
    readRecords(r, counts[1], c.partnerships);
    readRecords(r, counts[2], c.parenthoods);
    readRecords(r, counts[3], c.comments);
    readRecords(r, counts[4], c.lines);
  } catch (const FormatError&) {
    // Damaged bytes leave out untouched, because records are collected in the local c until the
    // end.
    return false;
  }
  out = std::move(c);
  return true;
}
