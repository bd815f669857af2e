/*
 * Draws one row of a drop-down list from its button's rectangle and caption. The highlight follows
 * the mouse position at drawing time and does not look at the button's pressed state.
 */
#include "game/screens/kit/option_row.h"

#include "engine/app/input.h"
#include "engine/ui/button.h"
#include "engine/ui/font2d.h"
#include "engine/ui/view2d.h"

namespace {

constexpr Color OPTION_HIGHLIGHT{252, 230, 42, 255};
constexpr Color OPTION_LABEL{232, 216, 78, 255};
constexpr Color OPTION_BLACK{0, 0, 0, 255};

}  // namespace

int draw_option_row(Button& button) {
  const bool under_mouse = input.mouse_in_rect(button.x1, button.y1, button.x2, button.y2);
  // The band goes down before the caption, which it would otherwise cover.
  if (under_mouse) view_2d.draw_rect(button.x1, button.y1, button.x2, button.y2, OPTION_HIGHLIGHT);
  font_verdana_10.draw_text_centred(button.x1, button.y1, button.x2, button.y2, button.caption,
                                    under_mouse ? OPTION_BLACK : OPTION_LABEL);
  return 1;
}
