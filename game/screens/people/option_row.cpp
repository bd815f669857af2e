/*
 * Draws a drop-down row straight from its rectangle and caption, working out the hover look afresh
 * at each draw, so no hover state is kept.
 */
#include "game/screens/people/option_row.h"

#include "engine/app/input.h"
#include "engine/ui/button.h"
#include "engine/ui/font2d.h"
#include "engine/ui/view2d.h"

int draw_option_row(Button& row) {
  constexpr Color LIT{252, 230, 42, 255}, INK{0, 0, 0, 255}, LABEL{232, 216, 78, 255};
  const bool over = input.mouse_in_rect(row.x1, row.y1, row.x2, row.y2);
  if (over) view_2d.draw_rect(row.x1, row.y1, row.x2, row.y2, LIT);
  font_verdana_10.draw_text_centred(row.x1, row.y1, row.x2, row.y2, row.caption, over ? INK : LABEL);
  return 1;
}
