/*
 * Turns the bytes of a transfer file into text, splits the text into key/value lines and reads
 * numbers from values. Decoding tries UTF-8 and falls back to the Windows code page, and parsing
 * works on the decoded text.
 */
#include "files/transfer_file.h"

#include <QStringDecoder>
#include <climits>

#include "document/encoding.h"

QString decodeTransferText(const QByteArray& bytesIn) {
  QByteArray bytes = bytesIn;
  // The mark is removed before decoding so that the first key cannot begin with it.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = d.decode(bytes);
  // A single invalid sequence anywhere sends the whole text to the Windows code page.
  if (!d.hasError()) return text;
  return fromWindows1252(bytes.constData(), bytes.size());
}

QVector<TransferLine> parseTransferLines(const QString& text) {
  QVector<TransferLine> out;
  const qsizetype n = text.size();
  qsizetype pos = 0;
  while (pos < n) {
    qsizetype end = pos;
    while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n')) ++end;
    const QStringView line = QStringView(text).mid(pos, end - pos);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq >= 0)
      out.push_back({line.left(eq).trimmed().toString().toUpper(), line.mid(eq + 1).trimmed().toString()});
    pos = end + 1;
  }
  return out;
}

int transferNumber(const QString& textIn) {
  const QString text = textIn.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  qint64 v = 0;
  bool any = false;
  for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
    any = true;
    // Digits after v reaches 2^40 are ignored. This keeps v far from qint64 overflow but above
    // INT_MAX, so "99999999999999" clamps to INT_MAX and "-99999999999999" to INT_MIN. "12abc"
    // gives 12 and "-" gives 0.
    if (v < qint64(1) << 40) v = v * 10 + (text[i].unicode() - '0');
  }
  if (!any) return 0;
  if (negative) v = -v;
  return int(qBound(qint64(INT_MIN), v, qint64(INT_MAX)));
}
