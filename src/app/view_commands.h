#pragma once
// The filter, data-visibility and layout commands of the main window.
class frmMain;

// Gives "&Autofilter...", "&Daten ein-/ausblenden...", "Layout &bearbeiten..."
// and the toolbar's layout button their commands, and lets a double-click on
// a feature label of the person dialog open the layout dialog.
void connectViewCommands(frmMain& w);
