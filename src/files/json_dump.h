#pragma once
// The document as JSON for `kinscribe --dump`: every record and layout field
// under its own name, in record order.
#include <QByteArray>

struct DocumentData;

QByteArray documentToJson(const DocumentData& d);
