/*
 * Bundles a genogram with the German default layout, a view and a recording surface that shares
 * the view's scale box. Renderer tests use it to build persons and get a RenderContext for window,
 * metafile or printer rules. The reference date is 01.01.1985 and ViewFactor is 1.5, matching the
 * surface's own 1.5.
 */
#pragma once
// A document, a view and a recording surface for renderer tests.
#include "document/genogram.h"
#include "fixtures.h"
#include "render/drawing_surface.h"
#include "render/render_context.h"
#include "render/renderers.h"
#include "render/scene.h"
#include "render/view_state.h"

struct RenderFixture {
  Genogram g;
  ViewState v;
  RecordingSurface s{1.5};

  RenderFixture() {
    g.layout = LayoutSettings::defaults(Language::German);
    v.ViewFactor = 1.5;
    v.ScaleLeft = -10000;
    v.ScaleTop = -2000;
    v.ScaleWidth = 20000;
    v.ScaleHeight = 15000;
    // 0.1 pixel per unit, document (0, 0) at pixel (1000, 200).
    v.PixelsPerUnit = 0.1;
    v.PixelOffsetX = 1000;
    v.PixelOffsetY = 200;
    v.TitleTop = 400 / 1.8;
    s.ScaleLeft = v.ScaleLeft;
    s.ScaleTop = v.ScaleTop;
    s.ScaleWidth = v.ScaleWidth;
    s.ScaleHeight = v.ScaleHeight;
    g.DateItem.Text = QStringLiteral("01.01.1985");
  }

  RenderContext context(Target t = Target::Window) {
    // Any target other than Window first gets metafile rules. Printer rules then replace them with
    // printer scale 1.8, the value the printer expectations use.
    TargetRules r = t == Target::Window ? windowRules(v) : metafileRules(v);
    if (t == Target::Printer) r = printerRules(v, 1.8, 0.2, 0.2, 0, 0);
    return makeContext(g, v, s, r);
  }

  PersonRecord person(double x = 0, double y = 0, quint8 symbol = 1) {
    PersonRecord p = makePerson(1, x, y);
    p.Symbol = symbol;
    // Names are cleared, so a test sees only the labels it sets itself.
    p.FirstName.clear();
    p.Surname.clear();
    return p;
  }

  void addPerson(const PersonRecord& p) {
    g.CurrentPerson = p;
    // The slot one past PersonCount() appends the person.
    g.PersonUebertragen(g.PersonCount() + 1);
  }
};
