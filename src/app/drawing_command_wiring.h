#pragma once
// Gives the menu items, toolbar buttons and canvas keys of the drawing
// commands (colours, widths, nose and index person, display modes, sizing,
// arranging, select all, paste) their commands in the main window.
class frmMain;
class DrawingCommands;

// Called once the canvas editing is in place. The commands live as long as
// the window.
DrawingCommands& installDrawingCommands(frmMain& window);
