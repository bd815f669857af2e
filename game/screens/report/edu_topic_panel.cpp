// The education centre's topic panel: one researched programme's picture,
// name and description, paged through the researched programmes.
#include <cstring>

#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/education_res.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/kit/panel_rect.h"
#include "game/screens/report/edu_center_panel.h"

namespace {

constexpr Color EDU_TOPIC_WHITE{255, 255, 255, 255};
constexpr Color EDU_TOPIC_LABEL{232, 216, 78, 255};

std::int16_t edu_topic_s16(std::int32_t v) { return static_cast<std::int16_t>(v); }

// Each state's picture name is the base plus a suffix, so the base Prev asks the layout for
// Prev_U, Prev_D, Prev_O and Prev_Di. A new base must follow these endings exactly.
void create_topic_button(Button& b, std::int16_t x, std::int16_t y, const char* base, const char* tooltip) {
  const std::string stem(base);
  b.create(x, y, &layout_educenin, (stem + "_U").c_str(), (stem + "_D").c_str(), (stem + "_O").c_str(),
           (stem + "_Di").c_str(), 1, 0, 0, 1, 1);
  b.set_tooltip(tooltip);
}

}  // namespace

int EduTopicPanel::init_derived() {
  // The widgets below are placed from the constants X and Y while draw_derived works from x1 and
  // y1, so the two agree only as long as the panel rests at its home place.
  set_home_rect(*this, X, Y, WIDTH, HEIGHT);
  slide_mode = 0;
  layout = &layout_educenin;
  create_topic_button(close_button, edu_topic_s16(X + 389), edu_topic_s16(Y + 3), "close", "CloseD");
  create_topic_button(previous_button, edu_topic_s16(X + 106), edu_topic_s16(Y + 61), "Prev", "EduPrev");
  create_topic_button(next_button, edu_topic_s16(X + 299), edu_topic_s16(Y + 61), "Next", "EduNext");
  bar.create_list(edu_topic_s16(X + 367), edu_topic_s16(Y + 108), edu_topic_s16(X + 377),
                  edu_topic_s16(Y + 236), 3, draw_vscroll_skin, 0, 1, 1);
  bar.layout = &layout_educenin;
  // First and last position are both 1, so the bar has a single position; draw_derived draws the
  // description without reading it.
  bar.set_range(1, 1, 1);
  return 1;
}

int EduTopicPanel::deinit_derived() {
  close_button.release();
  previous_button.release();
  next_button.release();
  bar.release();
  return 1;
}

// The number is stored unchecked, and before the panel opens. draw_derived tests it against the
// table before it reads a record.
void EduTopicPanel::show(std::int32_t number) {
  programme = number;
  Panel::show();
}

void EduTopicPanel::hide() { Panel::hide(); }

// Tries at most count programmes, testing each after the wrap. With five programmes, a step of 1
// from 5 gives 6, which becomes 1; a step of -1 from 1 gives 0, which becomes 5. The last try
// lands on the starting programme again, so the search ends even when nothing else is researched.
// An empty table skips the loop and returns the current number unchanged.
std::int32_t EduTopicPanel::step_researched(int step) const {
  const std::int32_t count = education_res.count();
  std::int32_t p = programme;
  for (std::int32_t k = 0; k < count; ++k) {
    p += step;
    if (p > count) p = 1;
    if (p < 1) p = count;
    if (EduCenterPanel::researched(item_id, p)) return p;
  }
  return programme;
}

// The first widget that reacts ends the call with 1, so one call never both closes the panel and
// changes the programme. Input already handled elsewhere is ignored.
int EduTopicPanel::process_input_derived(bool handled) {
  if (!is_open() || handled) return 0;
  if (close_button.process_input() > 0) {
    hide();
    return 1;
  }
  if (previous_button.process_input() > 0) {
    programme = step_researched(-1);
    return 1;
  }
  if (next_button.process_input() > 0) {
    programme = step_researched(1);
    return 1;
  }
  return bar.process_input() != 0 ? 1 : 0;
}

int EduTopicPanel::draw_derived() {
  const std::int32_t bottom = y2;
  view_2d.draw_part(x1, y1, "PDBg_0", layout_educenin);
  view_2d.draw_part(x1 + 42, y1, "PDBg_1", layout_educenin, EDU_TOPIC_WHITE, 0, 0, 0, -1, -1, -1, -1, 0,
                    x1 + 305, bottom);
  view_2d.draw_part(x1 + 306, y1, "PDBg_2", layout_educenin);
  view_2d.draw_part(x1 + 346, y1, "PDBg_3", layout_educenin, EDU_TOPIC_WHITE, 0, 0, 0, -1, -1, -1, -1, 0,
                    x1 + 374, bottom);
  view_2d.draw_part(x1 + 375, y1, "PDBg_4", layout_educenin);
  font_verdana12_bold_outline.draw_text(x1 + 23, y1 + 8, t_educen.text_7());
  view_2d.draw_frame(x1 + 31, y1 + 87, x1 + 153, y1 + 244, "PreBg", layout_educenin);
  view_2d.draw_frame(x1 + 154, y1 + 87, x1 + 386, y1 + 244, "PreBg", layout_educenin);
  view_2d.draw_line(x1 + 164, y1 + 105, x1 + 364, y1 + 105, EDU_TOPIC_WHITE, EDU_TOPIC_WHITE);
  font_verdana10_bold_outline.draw_text(x1 + 164, y1 + 89, t_educen.text_8());
  view_2d.draw_frame(x1 + 103, y1 + 59, x1 + 319, y1 + 78, "TxtBgDG", layout_educenin);
  // Records are numbered from 1, so 0 or a number past the table leaves the frames and buttons
  // drawn but no picture, name or description.
  if (programme >= 1 && programme <= education_res.count()) {
    const EducationProgramme& p = education_res.record(static_cast<std::int16_t>(programme));
    // A code as long as its field is no picture name.
    if (strnlen(p.code, sizeof p.code) < sizeof p.code)
      view_2d.draw_part(x1 + 42, y1 + 96, p.code, layout_edures);
    font_verdana_10_bold.draw_text_wrapped(x1 + 164, y1 + 108, x1 + 364, y1 + 236, p.description,
                                           EDU_TOPIC_WHITE);
    font_verdana10_bold_outline.draw_text_centred(x1 + 133, y1 + 59, x1 + 259, y1 + 78, p.name,
                                                  EDU_TOPIC_LABEL);
  }
  close_button.draw();
  previous_button.draw();
  next_button.draw();
  bar.draw();
  return 1;
}
