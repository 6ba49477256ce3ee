#pragma once
// Synthetic genograms for benchmarks and fuzz seeds: generations of families
// with couples (married, unmarried, separated, divorced), children of every
// parenthood kind including twins, every symbol kind, relationship arrows,
// comments and free lines.
#include "document/genogram.h"

// Fills g (which should be a new document) with about `persons` persons.
// The same seed gives the same document.
void generateGenogram(Genogram& g, int persons, unsigned seed = 1);
