#pragma once
// The sample genogram shipped in data/samples/: three generations with every
// symbol kind, twins, foster and adoptive children, arrows of every style,
// comments, a household line and a title block.
#include "document/genogram.h"

void buildSampleGenogram(Genogram& g);
