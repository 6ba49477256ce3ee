#pragma once
// The program's own copy buffer: the origin of the copied region, the counts
// of each kind and the records in the record encoding.
#include <QByteArray>
#include <vector>

#include "document/records.h"

struct CopyBufferContent {
  qint16 x0 = 0;
  qint16 y0 = 0;
  std::vector<PersonRecord> persons;
  std::vector<PartnershipRecord> partnerships;
  std::vector<ParenthoodRecord> parenthoods;
  std::vector<CommentRecord> comments;
  std::vector<LineRecord> lines;
  bool operator==(const CopyBufferContent&) const = default;
};

QByteArray encodeCopyBuffer(const CopyBufferContent& c);
// A buffer too short for the header (the one made at start-up holds five
// zero integers only) is an empty copy. Returns false on damaged bytes.
bool decodeCopyBuffer(const QByteArray& bytes, CopyBufferContent& out);
