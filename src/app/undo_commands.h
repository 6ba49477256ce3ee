#pragma once
// "Rückgängig" and "Wiederholen" in the "&Bearbeiten" menu, and the steps the
// window opens around every user action: a menu or toolbar command, a mouse
// gesture from press to release, the Delete key.
class frmMain;

// Adds the two items and hooks the canvas; called once the canvas gestures
// are wired.
void installUndoCommands(frmMain& window);
