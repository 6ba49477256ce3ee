#pragma once
// Builders for documents made in code.
#include "document/genogram.h"

// A person at (x, y) with the given Id and names, defaults for the rest.
PersonRecord makePerson(qint32 id, double x, double y, const QString& surname = {},
                        const QString& firstName = {});
// Adds a small family: two parents, a partnership, two children, a comment and a line.
void buildSmallFamily(Genogram& g);
// Path of a fresh temporary folder for one test.
QString tempFolder();
