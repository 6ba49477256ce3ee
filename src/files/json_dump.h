#pragma once
// The document as JSON for `kinscribe --dump`: every record and layout field
// under its own name, in record order.
#include <QByteArray>

struct DocumentData;
class Genogram;

// The open document, as the editor holds it.
QByteArray documentToJson(const Genogram& g);
// A document as it was decoded from a file.
QByteArray documentToJson(const DocumentData& d);
