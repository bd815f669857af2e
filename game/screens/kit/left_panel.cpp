/*
 * Draws the parts the left-hand panels share and rounds prices for them. The panel's corner is
 * passed to each drawing function and the fixed offsets are counted from it, so a panel can slide
 * by changing that corner. Nothing is kept between calls. The background has to be drawn before
 * the frames, and the frames before the title, since later pieces cover earlier ones.
 */
#include "game/screens/kit/left_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"

namespace {

constexpr Color TITLE_COLOUR{232, 216, 78, 255};
constexpr std::int32_t TEXT_X = 35, TEXT_RIGHT = 190, RULE_Y = 203;

}  // namespace

void draw_left_panel_background(std::int32_t x1, std::int32_t y1, bool large) {
  view_2d.draw_part(x1, y1, "bg01", layout_animalin);
  view_2d.draw_part(x1, y1 + 255, "bgl02a", layout_animalin);
  if (large) {
    // The tall panel puts an extra piece at 372 and moves the closing piece 139 pixels down to
    // 511.
    view_2d.draw_part(x1, y1 + 372, "bgl02b", layout_animalin);
    view_2d.draw_part(x1, y1 + 511, "bgl02c", layout_animalin);
  } else {
    view_2d.draw_part(x1, y1 + 372, "bgl02c", layout_animalin);
  }
  view_2d.draw_part(x1 + 23, y1 + 33, "leaf0", layout_animalin);
}

// The last three arguments are used as they come, without adding the corner, so the caller must
// move them along with a sliding panel.
void draw_preview_frames(std::int32_t x1, std::int32_t y1, std::int32_t frame_bottom, std::int32_t rule_y,
                         std::int32_t rule_right) {
  view_2d.draw_frame(x1 + 32, y1 + 48, x1 + 209, y1 + 76, "PreBg", layout_common);
  view_2d.draw_frame(x1 + 31, y1 + 78, x1 + 208, frame_bottom, "PreBg", layout_common);
  view_2d.draw_frame(x1 + 39, y1 + 85, x1 + 199, y1 + 188, "InBg", layout_common);
  view_2d.draw_line(x1 + 36, rule_y, rule_right, rule_y, OPAQUE_WHITE_COLOUR, OPAQUE_WHITE_COLOUR);
}

void draw_entry_title(std::int32_t x1, std::int32_t y1, const char* title) {
  view_2d.draw_line(x1 + TEXT_X, y1 + RULE_Y, x1 + TEXT_RIGHT, y1 + RULE_Y, OPAQUE_WHITE_COLOUR,
                    OPAQUE_WHITE_COLOUR);
  font_verdana10_bold_outline.draw_text_box(x1 + 42, y1 + 48, x1 + 199, y1 + 74, title, TITLE_COLOUR, 0, 0, 1, 2, 0,
                                            1.0f, 1.0f, 2);
}

// 2.5 gives 3 and -2.5 gives -3. The clamp keeps a large price from wrapping when narrowed: 40000
// shows as 32767.
std::int16_t rounded_price(float price) {
  return static_cast<std::int16_t>(std::clamp<long>(std::lround(price), INT16_MIN, INT16_MAX));
}
