#pragma once
// Writers for the older document layouts (versions 1.01 to 2.09), used to
// make fixtures of every version the reader accepts.
#include <QByteArray>

#include "files/document_file.h"

// Writes d in the layout of version v (101..209); fields that the older
// layouts lack are dropped, and single dates are taken from the newer pairs.
QByteArray writeOlderDocument(const DocumentData& d, int v);
