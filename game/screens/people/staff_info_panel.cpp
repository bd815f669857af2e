/*
 * Shows one staff kind's picture, name and description in a sliding panel with a scroll bar.
 * show_kind chooses the kind and places the panel, and process_derived replaces the kind while the
 * hiring panel is open. draw_derived loads the texture when it is missing, measures the wrapped
 * text, sets the bar's range from the line count and then draws from the bar's value. The close
 * button and the bar hang off x1 and y1, so relayout has to run after either changes.
 */
#include "game/screens/people/staff_info_panel.h"

#include <string>

#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/human_res.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/people/hire_staff_panel.h"

StaffInfoPanel staff_info_panel;

namespace {

constexpr Color INFO_WHITE{255, 255, 255, 255};
constexpr Color INFO_SECOND{255, 204, 0, 255};
constexpr Color INFO_LABEL{232, 216, 78, 255};

// Only the staff kinds have a description here.
bool info_kind_known(std::int16_t kind) { return kind >= 2 && kind <= 11 && kind <= human_res.count(); }

}  // namespace

int StaffInfoPanel::init_derived() {
  x1 = X;
  y1 = Y;
  width = WIDTH;
  height = HEIGHT;
  // The far edges are inclusive: 279 + 515 - 1 = 793 here, and 31 + 315 - 1 = 345 below.
  x2 = static_cast<std::int16_t>(X + WIDTH - 1);
  y2 = static_cast<std::int16_t>(Y + HEIGHT - 1);
  home_x = rest_x = X;
  home_y = rest_y = Y;
  slide_mode = 1;
  layout = &layout_stafinfo;
  close_button.create(0, 0, &layout_common, "closeU", "closeD", "closeO", "closeDi", 1, 0, 0, 1, 1);
  close_button.tooltip_kind = 0;
  close_button.set_tooltip("CloseD");
  description_bar.create_list(0, 0, 0, 0, 2, draw_list_scrollbar, 0, 1, 1);
  description_bar.set_range(0, 0, 0);
  description_bar.enable_wheel(1);
  // The button and the bar were created at 0, 0 and get their places only here.
  relayout();
  return 1;
}

int StaffInfoPanel::deinit_derived() {
  close_button.release();
  description_bar.release();
  return 1;
}

void StaffInfoPanel::relayout() {
  close_button.move(static_cast<std::int16_t>(x1 + 492), static_cast<std::int16_t>(y1 + 4), -1, -1, false);
  description_bar.move(static_cast<std::int16_t>(x1 + 472), static_cast<std::int16_t>(y1 + 67),
                       static_cast<std::int16_t>(x1 + 482), static_cast<std::int16_t>(y1 + 284));
  // Wider than the bar itself: the bounds start at the text's left edge, 241, and end at the bar's
  // right edge.
  description_bar.set_bounds(static_cast<std::int16_t>(x1 + 241), static_cast<std::int16_t>(y1 + 67),
                             static_cast<std::int16_t>(x1 + 482), static_cast<std::int16_t>(y1 + 284));
}

void StaffInfoPanel::show_kind(std::int16_t kind) {
  shown_kind = kind;
  // Just below the hiring panel's applicant list while hiring; at the top otherwise.
  y1 = home_y = rest_y = hire_staff_panel.is_open() ? static_cast<std::int16_t>(hire_staff_panel.hire_list.y2 + 5) : Y;
  // y1 has just changed, so the bottom edge, the button and the bar must follow before the panel
  // shows.
  y2 = static_cast<std::int16_t>(y1 + HEIGHT - 1);
  relayout();
  Panel::show();
}

void StaffInfoPanel::hide() {
  // Does nothing on a closed panel, so the staff panel can call this on each tick.
  if (is_open()) Panel::hide();
}

void StaffInfoPanel::process_derived() {
  // While hiring, the description follows the kind chosen in the applicant list.
  if (hire_staff_panel.is_open()) shown_kind = hire_staff_panel.hire_list.chosen_kind;
}

int StaffInfoPanel::draw_derived() {
  // A kind without a description, such as the initial 0, draws nothing and loads no texture.
  if (!info_kind_known(shown_kind)) return 0;
  if (!texture) texture = texture_manager.load("STAFINFO", TextureManager::LOAD_2D);
  const PersonType& record = human_res.record(shown_kind);
  view_2d.draw_part(x1, y1, "frame", layout_stafinfo);
  // The picture's part is named by the kind's number: kind 2 draws part "2".
  view_2d.draw_part(x1 + 35, y1 + 54, std::to_string(shown_kind).c_str(), layout_stafinfo);
  font_verdana12_bold_outline.draw_text(x1 + 24, y1 + 8, t_stafin.text_48(), INFO_WHITE, -1, 0, 1, 2, 0, 1.0f, 1.0f,
                                        -1, 0, 0, INFO_SECOND);
  font_verdana12_bold_outline.draw_text_centred(x1 + 245, y1 + 40, x1 + 477, y1 + 63, record.name);
  std::int32_t first = 0, lines = 0;
  // Measured in the same rectangle and font as the drawing below, so the line count fits what is
  // drawn.
  font_verdana_12.measure_wrapped(x1 + TEXT_X1, y1 + TEXT_Y1, x1 + TEXT_X2, y1 + TEXT_Y2, record.description, 0,
                                  first, lines);
  // Twenty lines give a maximum of 8, thirteen or fewer give 0.
  description_bar.set_range(0, description_bar_maximum(lines), description_bar.value);
  // The bar counts from 0 and the text's lines from 1, hence value + 1.
  font_verdana_12.draw_text_wrapped(x1 + TEXT_X1, y1 + TEXT_Y1, x1 + TEXT_X2, y1 + TEXT_Y2, record.description,
                                    INFO_WHITE, 0, description_bar.value + 1, 1, 1, 2, 0, 1.0f, 1.0f, 0, -1,
                                    INFO_LABEL);
  close_button.draw();
  description_bar.draw();
  return 1;
}

int StaffInfoPanel::process_input_derived(bool handled) {
  if (!is_open() || handled) return 0;
  if (close_button.process_input() > 0) {
    hide();
    return 1;
  }
  return description_bar.process_input() != 0 ? 1 : 0;
}
