#pragma once
#include <QString>

// The folder holding normal.kns, kins.cfg, Symbole/ and the manuals: the
// executable's own folder in a build tree, <prefix>/share/kinscribe when
// installed.
QString programFolder();
