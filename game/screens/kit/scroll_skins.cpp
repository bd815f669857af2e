/*
 * Draws list scroll bars from named layout pieces, track first and thumb on top. Each skin picks a
 * layout and a state suffix, then takes the thumb's extent from the bar. A long thumb is two end
 * pieces with a stretched middle; a short one is just the two ends, set around a clamped centre.
 * Both vertical skins share one drawing routine and differ in piece names, fallback layout and
 * state suffixes.
 */
#include "game/screens/kit/scroll_skins.h"

#include <cstdint>
#include <string>

#include "engine/app/input.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/view2d.h"

namespace {

constexpr std::int32_t END = 8;           // the track's and the thumb's end pieces
// Two end pieces of 8 pixels each; at exactly 16 they meet and the middle has no length left.
constexpr std::int32_t SHORT_THUMB = 16;  // below this the thumb has no middle
constexpr std::int32_t HSBAR_CENTRE_COLUMNS = 2;

struct ThumbPieces {
  const char *first, *middle, *last;
};

bool mouse_on(const HScrollBar& bar) { return input.mouse_in_rect(bar.x1, bar.y1, bar.x2, bar.y2) != 0; }

// "d" while dragged, "o" under the mouse, "u" otherwise.
const char* plain_state(const HScrollBar& bar) {
  // Tested before the mouse position, so the thumb keeps its dragged look when the pointer slips
  // off the bar.
  if (bar.dragging) return "d";
  return mouse_on(bar) ? "o" : "u";
}

// The research bar's look, the disabled one first.
const char* research_state(const HScrollBar& bar) {
  if (!bar.enabled) return "Di";
  if (bar.dragging) return "D";
  return mouse_on(bar) ? "O" : "U";
}

const InterfaceLayout& layout_of(const HScrollBar& bar, const InterfaceLayout& fallback) {
  return bar.layout ? *bar.layout : fallback;
}

// The centre of a thumb too short for its middle piece, kept 8 pixels inside
// the track from lo to hi.
std::int32_t short_thumb_centre(std::int32_t s, std::int32_t e, std::int32_t lo, std::int32_t hi) {
  // With a track from 100 to 300, a thumb at 100 to 110 has centre 105, which is moved to 108 so
  // that its first end starts at 100. A thumb at 290 to 300 goes from 295 to 292. The low side is
  // tested first, so it wins on a track too short for both.
  std::int32_t c = (s + e) / 2;
  if (c - END < lo)
    c = lo + END;
  else if (c + END > hi)
    c = hi - END;
  return c;
}

void draw_vertical(const HScrollBar& bar, const InterfaceLayout& layout, const ThumbPieces& pieces,
                   const char* state) {
  view_2d.draw_part(bar.x1, bar.y1, "VSBarBg0", layout);
  // The last argument is where the stretched middle stops: one pixel before the end piece, which
  // starts at y2 - 8.
  view_2d.draw_part(bar.x1, bar.y1 + END, "VSBarBg1", layout, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0, -1,
                    bar.y2 - END - 1);
  view_2d.draw_part(bar.x1, bar.y2 - END, "VSBarBg2", layout);
  // The state is a plain suffix, so "vsbarT" under the mouse becomes "vsbarTo"; a layout needs
  // each piece in each state its skin can ask for.
  const std::string top = std::string(pieces.first) + state, centre = std::string(pieces.middle) + state,
                    bottom = std::string(pieces.last) + state;
  const std::int32_t s = bar.thumb_start(), e = bar.thumb_end();
  if (e - s >= SHORT_THUMB) {
    view_2d.draw_part(bar.x1, s, top.c_str(), layout);
    // The middle runs to the row where the bottom piece starts, so that piece must be drawn after
    // it to cover the seam.
    view_2d.draw_part(bar.x1, s + END, centre.c_str(), layout, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0, -1,
                      e - END);
    view_2d.draw_part(bar.x1, e - END, bottom.c_str(), layout);
    return;
  }
  const std::int32_t c = short_thumb_centre(s, e, bar.y1, bar.y2);
  view_2d.draw_part(bar.x1, c - END, top.c_str(), layout);
  view_2d.draw_part(bar.x1, c, bottom.c_str(), layout);
}

}  // namespace

bool draw_vscroll_skin(HScrollBar& bar) {
  draw_vertical(bar, layout_of(bar, layout_common), {"vsbarT", "vsbarC", "vsbarB"}, plain_state(bar));
  return true;
}

bool draw_research_vscroll_skin(HScrollBar& bar) {
  draw_vertical(bar, layout_of(bar, layout_resecent), {"VSBar0", "VSBar1", "VSBar2"}, research_state(bar));
  return true;
}

bool draw_hscroll_skin(HScrollBar& bar) {
  const InterfaceLayout& layout = layout_of(bar, layout_common);
  view_2d.draw_part(bar.x1, bar.y1, "HSBarBg0", layout);
  // The middle starts one column inside the left end piece, at x1 + 7, and is drawn over it.
  view_2d.draw_part(bar.x1 + END - 1, bar.y1, "HSBarBg1", layout, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0,
                    bar.x2 - END - 1, -1);
  view_2d.draw_part(bar.x2 - END, bar.y1, "HSBarBg2", layout);
  const char* state = plain_state(bar);
  const std::string left = std::string("HSBarL") + state, centre = std::string("HSBarC") + state,
                    right = std::string("HSBarR") + state;
  const std::int32_t y = bar.y1 - 1;
  const std::int32_t s = bar.thumb_start(), e = bar.thumb_end();
  if (e - s >= SHORT_THUMB) {
    view_2d.draw_part(s, y, left.c_str(), layout);
    // Only the picture's two leftmost columns, stretched: its right edge is no end cap.
    view_2d.draw_part(s + END, y, centre.c_str(), layout, OPAQUE_WHITE_COLOUR, 0, 0, 0, 0, 0,
                      HSBAR_CENTRE_COLUMNS - 1, -1, 0, e - END, -1);
    view_2d.draw_part(e - END, y, right.c_str(), layout);
    return true;
  }
  // The same clamp as for the vertical thumb, here along x, with the two ends meeting at the
  // centre.
  const std::int32_t c = short_thumb_centre(s, e, bar.x1, bar.x2);
  view_2d.draw_part(c - END, y, left.c_str(), layout);
  view_2d.draw_part(c, y, right.c_str(), layout);
  return true;
}
