#pragma once
// "&Metafile (Grafik)...", "&Kopieren" and "&Kopieren und Einfügen" in the
// main window: the window's view, focus and copy buffer handed to the
// metafile commands, the clipboard of the desktop as their receiver.
class frmMain;

void connectClipboardCommands(frmMain& window);
