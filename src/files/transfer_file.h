#pragma once
// Transfer files that other programs hand over with "/T": lines of
// KEY=value. Written in the Windows code page, or in UTF-8 by newer callers.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

struct TransferLine {
  QString key;    // text before the first "=", trimmed, in upper case
  QString value;  // the rest, trimmed
};

// UTF-8 when the bytes are valid UTF-8 (a byte-order mark is dropped),
// otherwise the Windows code page.
QString decodeTransferText(const QByteArray& bytes);

// Every line holding "="; other lines are skipped. Any line ending.
QVector<TransferLine> parseTransferLines(const QString& text);

// The ";"-separated fields of a value; fields beyond the end read as empty.
class TransferFields {
 public:
  explicit TransferFields(const QString& value) : fields_(value.split(QLatin1Char(';'))) {}
  QString operator[](int i) const { return i >= 0 && i < fields_.size() ? fields_[i] : QString(); }
  int size() const { return int(fields_.size()); }

 private:
  QStringList fields_;
};

// The numeric value of a text as a conversion to a number reads it: leading
// digits (with sign), 0 when none; clamped to the int range.
int transferNumber(const QString& text);
