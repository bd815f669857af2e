// The visitor panel's visitor view: the portrait, satisfaction, complaints
// and species seen, the camera buttons, stepping through the visitors and
// the consultant.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/model_human_res.h"
#include "game/people/unit_visitor.h"
#include "game/screens/animal/rename_panel.h"
#include "game/screens/kit/person_preview.h"
#include "game/screens/people/visitor_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

constexpr Color VIEW_WHITE{255, 255, 255, 255};
constexpr Color VIEW_LABEL{232, 216, 78, 255};
constexpr Color VIEW_SECOND{255, 204, 0, 255};
constexpr std::int32_t VISITOR_VIEW_POWER_WIDTH = 69, VISITOR_VIEW_POWER_HEIGHT = 11;
constexpr std::int32_t BIG_HEAD_IDLE = 330;
// The right edge of the labels beside the portrait: "Species seen" needs 100 pixels from x1 + 122.
constexpr std::int32_t LABEL_RIGHT = 224;

void view_label(std::int32_t x, std::int32_t y, const char* text, std::int32_t right) {
  font_verdana10_bold_outline.draw_text(x, y, text, VIEW_LABEL, right, 0, 1, 2, 0, 1.0f, 1.0f, -1, 0, 0, VIEW_SECOND);
}

}  // namespace

// ---- drawing ----

void VisitorPanel::draw_visitor_view() {
  // The title comes before the shown_id test, so it is drawn even when there is no visitor to
  // show.
  font_verdana12_bold_outline.draw_text(x1 + 22, y1 + 8, t_visin.text_2(), VIEW_WHITE, -1, 0, 1, 2, 0, 1.0f, 1.0f,
                                        -1, 0, 0, VIEW_SECOND);
  if (shown_id == 0) return;
  view_2d.draw_frame(x1 + 31, y1 + 67, x1 + 156, y1 + 90, "AdTitle", layout_animalin);
  view_label(x1 + 34, y1 + 68, t_visin.text_22(), -1);
  view_2d.draw_frame(x1 + 32, y1 + 84, x1 + 206, y1 + 102, "TextBg", layout_animalin);
  view_2d.draw_frame(x1 + 28, y1 + 106, x1 + 121, y1 + 226, "PreBg", layout_common);
  view_2d.draw_frame(x1 + 35, y1 + 114, x1 + 114, y1 + 218, "InBg", layout_common);
  view_2d.draw_part(x1 + 39, y1 + 240, "PreTitle", layout_animalin);
  view_2d.draw_frame(x1 + 36, y1 + 238, x1 + 211, y2 - 22, "PreBg", layout_common);
  view_2d.draw_part(x1 + 36, y1 + 116, "SBg", layout_visitin);
  help_text.hover_topic(x1 + PORTRAIT_X1, y1 + PORTRAIT_Y1, x1 + PORTRAIT_X2, y1 + PORTRAIT_Y2, "VFollow");
  // The stored id can outlive its unit, so the pointer may be null here although shown_id is not
  // 0. The frames and the page are still drawn then, species seen reads 0, and the gauges and the
  // name are left out.
  UnitVisitor* visitor = shown_visitor();
  if (visitor) {
    draw_satisfaction(*visitor);
    draw_complaint_icons(*visitor);
  }
  draw_species_seen(visitor);
  switch (page) {
    case PROFILE:
      draw_profile_page();
      break;
    case ACTIVITY:
      draw_activity_page();
      break;
    default:
      draw_complaints_page();
      break;
  }
  // One button per page sits in the array, and visitor_view_input() polls just the one for the
  // current page. The drawn flag of the others is cleared to match.
  for (int p = 0; p < PAGE_COUNT; ++p)
    if (p != page) page_buttons[static_cast<std::size_t>(p)].drawn = 0;
  previous_button.draw();
  next_button.draw();
  // Both camera buttons take their pressed state from the zoo view at each draw, not from the
  // click. A camera let go elsewhere therefore releases the button too. step() reads these flags
  // to decide whether the cameras move on to the next visitor.
  close_view_button.set_pressed(visitor && zoo_view.close_view_target() == visitor);
  follow_button.set_pressed(visitor && zoo_view.followed_target() == visitor);
  if (visitor) font_verdana_10.draw_text_centred(x1 + 42, y1 + 84, x1 + 196, y1 + 102, visitor->display_name());
}

void VisitorPanel::draw_satisfaction(UnitVisitor& visitor) {
  view_label(x1 + 122, y1 + 110, t_visin.text_24(), x1 + LABEL_RIGHT);
  const float satisfaction = visitor.satisfaction();
  const float v = std::clamp(satisfaction / 100.0f, 0.0f, 1.0f);
  view_2d.draw_frame(x1 + 122, y1 + 124, x1 + 196, y1 + 136, "PowerBg", layout_animalin);
  // The bar is cut from the left of its picture. A satisfaction of 50 gives v = 0.5 and 69 * 0.5 =
  // 34.5, so width is 34 and the source columns are 0 to 33. A value of 1 gives 0.69, hence width
  // 0, and nothing is drawn because the last column would be -1.
  const auto width = static_cast<std::int32_t>(VISITOR_VIEW_POWER_WIDTH * v);
  if (width > 0)
    view_2d.draw_part(x1 + 123, y1 + 125, "Power", layout_animalin, OPAQUE_WHITE_COLOUR, 0, 0, 0, 0, 0,
                      width - 1, VISITOR_VIEW_POWER_HEIGHT - 1, 0,
                      static_cast<std::int32_t>(x1 + 123 + VISITOR_VIEW_POWER_WIDTH * v + 1.0f), y1 + 136);
  // The tooltip takes the value before clamping, with its fraction cut off: 120 would fill the bar
  // and still read 120.
  const auto whole = static_cast<std::int32_t>(std::trunc(satisfaction));
  const std::string title = Util::format_int(whole, 1);
  help_text.hover_text(x1 + 122, y1 + 124, x1 + 196, y1 + 136, title.c_str(), t_visin.text_33(whole));
}

void VisitorPanel::draw_complaint_icons(UnitVisitor& visitor) {
  const std::string label = std::string(t_visin.text_21()) + ":";
  view_label(x1 + 122, y1 + 139, label.c_str(), x1 + LABEL_RIGHT);
  const std::int32_t c = visitor.opinion_count(OPINION_LIST_COMPLAINTS);
  const std::int32_t n = complaint_icons(c);
  // Icons stand 12 pixels apart. With n = 3 they start at x1 + 122, 134 and 146, and the hover
  // area below ends at x1 + 170. The tooltip text has its own count, separate from the number of
  // icons.
  for (std::int32_t k = 0; k < n; ++k) view_2d.draw_part(x1 + 122 + 12 * k, y1 + 152, "serious", layout_visitin);
  const std::int32_t named = complaint_tooltip_count(c);
  if (named > 0) {
    const std::string title = t_visin.text_21();
    help_text.hover_text(x1 + 122, y1 + 152, x1 + 134 + 12 * n, y1 + 167, title.c_str(), t_visin.text_34(named));
  }
}

void VisitorPanel::draw_species_seen(UnitVisitor* visitor) {
  view_label(x1 + 122, y1 + 164, t_visin.text_25(), x1 + LABEL_RIGHT);
  const std::int32_t seen = visitor ? species_seen(*visitor) : 0;
  const std::string number = Util::format_int(seen, 1);
  font_verdana10_bold_outline.draw_text_wrapped(x1 + 122, y1 + 174, x1 + 207, y1 + 232, number.c_str(), VIEW_WHITE,
                                                0, 1, 1, 1, 2, 0, 1.0f, 1.0f, 0, -1, VIEW_SECOND);
  const std::string title = t_visin.text_25();
  help_text.hover_text(x1 + 122, y1 + 174, x1 + 207, y1 + 232, title.c_str(), t_visin.text_35(seen));
}

// ---- input ----

int VisitorPanel::visitor_view_input() {
  if (view != VISITOR_VIEW) return 0;
  if (list_button.process_input() > 0) {
    open_list_view();
    return 1;
  }
  // Pages run 0, 1, 2 and back to 0. The index is the page itself, so page has to stay below
  // PAGE_COUNT.
  if (page_buttons[page].process_input() > 0) {
    page = static_cast<std::uint8_t>((page + 1) % PAGE_COUNT);
    return 1;
  }
  // Polled before the consultant window, so that a press here can close the window while it is
  // open.
  if (consult_button.process_input() > 0) {
    toggle_consultant();
    return 1;
  }
  if (consult_window.process_input(false)) return 1;
  if (previous_button.process_input() > 0) {
    step(-1);
    return 1;
  }
  if (next_button.process_input() > 0) {
    step(+1);
    return 1;
  }
  // Looked up after the step buttons, which change shown_id and return. The pointer and shown_id
  // therefore name the same visitor in the camera code below. A press is still consumed when the
  // visitor is gone, but no camera moves.
  UnitVisitor* visitor = shown_visitor();
  if (close_view_button.process_input() > 0) {
    if (visitor)
      zoo_view.follow_unit(zoo_view.close_view_target() == visitor ? 0u : static_cast<std::uint32_t>(shown_id));
    return 1;
  }
  if (follow_button.process_input() > 0) {
    if (visitor)
      zoo_view.set_follow(zoo_view.followed_target() == visitor ? 0u : static_cast<std::uint32_t>(shown_id),
                          FOLLOW_DISTANCE, FOLLOW_PITCH);
    return 1;
  }
  if (page_area_input()) return 1;
  if (visitor && input.double_clicked_in(x1 + PORTRAIT_X1, y1 + PORTRAIT_Y1, x1 + PORTRAIT_X2, y1 + PORTRAIT_Y2, 1)) {
    zoo_view.look_at_unit(*visitor, true, false);
    return 1;
  }
  // Nothing acted: the event belongs to whoever is under the mouse.
  return 0;
}

bool VisitorPanel::page_area_input() {
  if (page == ACTIVITY) return activity_input() != 0;
  if (page == COMPLAINTS) return complaints_input() != 0;
  return false;
}

// Leaves shown_id and list_pos as they are. The close view is dropped when it is on the visitor
// shown; a close view of some other unit is kept, and the follow camera is not touched.
void VisitorPanel::open_list_view() {
  list_button.disable();
  view = LIST_VIEW;
  if (rename_panel.is_open()) rename_panel.hide();
  if (shown_id != 0 && zoo_view.close_view_unit == static_cast<std::uint32_t>(shown_id)) zoo_view.follow_unit(0);
}

void VisitorPanel::toggle_consultant() {
  if (consult_window.is_open()) {
    consult_window.hide();
    return;
  }
  rename_panel.hide();
  consult_window.show(shown_id, 0);
}

// ---- stepping ----

void VisitorPanel::step(int d) {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo || zoo->visitor_count() == 0) return;
  const std::int32_t count = zoo->visitor_count();
  // Positions are 1-based and wrap at both ends: with 5 visitors, +1 from 5 gives 6 and then 1,
  // and -1 from 1 gives 0 and then 5.
  std::int32_t i = list_pos;
  // At most every position once and back to the start: a list of empty
  // slots cannot hold the frame up.
  for (std::int32_t tries = 0; tries <= count; ++tries) {
    i += d;
    if (i < 1) i = count;
    if (i > count) i = 1;
    // Back at the start means there is no other visitor, and the selection stays. When list_pos
    // lies outside 1 to count this test cannot match, and the tries counter ends the loop.
    if (i == list_pos) break;
    UnitVisitor* visitor = zoo->visitor(i);
    if (!visitor) continue;
    list_pos = static_cast<std::int16_t>(i);
    shown_id = visitor->id;
    // The rename panel keeps its own id, so it has to move along or it would still refer to the
    // previous visitor.
    rename_panel.subject_id = shown_id;
    // The pressed flags are those of the last draw. A held camera button carries its camera to the
    // new visitor. The follow camera is released only when neither button is held, so a close view
    // just set above is not followed by a set_follow(0).
    if (close_view_button.pressed)
      zoo_view.follow_unit(static_cast<std::uint32_t>(shown_id));
    else
      zoo_view.follow_unit(0);
    if (follow_button.pressed)
      zoo_view.set_follow(static_cast<std::uint32_t>(shown_id), FOLLOW_DISTANCE, FOLLOW_PITCH);
    else if (!close_view_button.pressed)
      zoo_view.set_follow(0, FOLLOW_DISTANCE, FOLLOW_PITCH);
    break;
  }
  build_preview();
}

// ---- the portrait ----

void VisitorPanel::build_preview() {
  // The old model goes first, so each early return below leaves an empty portrait and not the
  // previous visitor's.
  if (portrait.model) portrait.release_model();
  UnitVisitor* visitor = shown_visitor();
  if (!is_open() || view != VISITOR_VIEW || !visitor) return;
  const std::int16_t look = visitor->look.model;
  // Model numbers count from 1, and a number outside the table gives no record and so no model.
  const HumanModelRecord* record =
      look >= 1 && look <= model_human_res.count() ? &model_human_res.record(look) : nullptr;
  Model* model = record ? record->model() : nullptr;
  // Set before the model test, so a portrait without a model has the plain camera and not the
  // framing of the last one.
  portrait.set_camera(preview_camera);
  if (!model) return;
  // Framed to the model's own height, as every person's portrait is: a
  // child's head sits lower than a grown-up's.
  portrait.set_camera(frame_portrait(preview_camera, *model));
  portrait.set_lights(PanelPreview::AMBIENT_ONLY);  // the release emptied the scene
  Actor* actor = show_person_model(portrait, *record, BIG_HEAD_IDLE);
  if (actor) visitor->apply_skin(*actor);
}
