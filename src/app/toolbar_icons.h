#pragma once
// The pictures of the toolbar buttons and of the program, drawn here rather
// than loaded, so they scale to any size.
#include <QIcon>
#include <QString>

// Icon of the toolbar button with the given key ("Neu", "Öffnen", …).
QIcon toolbarIcon(const QString& key);
// The program's own icon.
QIcon programIcon();
