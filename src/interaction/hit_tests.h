#pragma once
// What lies under a point of the canvas, one test per object kind. Each
// returns the 1-based slot of the hit record (0 for none) and copies the
// record into `out` when given. Comments and persons are visited from the
// last to the first (the one drawn on top wins), the others from the first.
#include "document/genogram.h"

// Tolerance around lines and anchors, in document units.
constexpr double kHitTolerance = 60;

int TextFinden(const Genogram& g, double x, double y, CommentRecord* out = nullptr);
int LinieFinden(const Genogram& g, double x, double y, LineRecord* out = nullptr);
int KnotenFinden(const Genogram& g, double x, double y, PartnershipRecord* out = nullptr);
int PersonFinden(const Genogram& g, double x, double y, PersonRecord* out = nullptr);
int BeziehungFinden(const Genogram& g, double x, double y, PartnershipRecord* out = nullptr);
int ElternschaftFinden(const Genogram& g, double x, double y, ParenthoodRecord* out = nullptr);
// The title item (1 Title, 2 Subtitle, 3 DateItem, 4 Author) whose last drawn
// box holds the point, 0 for none.
int titleItemAt(const Genogram& g, double x, double y);
