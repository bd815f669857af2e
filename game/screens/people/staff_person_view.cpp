// The staff panel's person view: the portrait, the header of facts, the
// camera and management buttons, stepping through the staff and dismissal.
#include "engine/app/app.h"
#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "engine/model/actor_pool.h"
#include "engine/render/screen_layout.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/app/input.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/animation_res.h"
#include "game/data/human_res.h"
#include "game/data/model_human_res.h"
#include "game/data/model_res.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/objects/game_object.h"
#include "game/people/unit_staff.h"
#include "game/screens/animal/rename_panel.h"
#include "game/screens/kit/person_preview.h"
#include "game/screens/people/staff_info_panel.h"
#include "game/screens/people/staff_panel.h"
#include "game/units/unit_array.h"
#include "game/view/staff_remove_command.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

// Draws one staff member's details and handles the camera, rename, consult, info, dismissal and
// stepping buttons around them. The member is remembered as shown_id and list_pos; input, drawing
// and the portrait look the unit up again through shown_person() and go without it when that
// returns null. step_person() moves both values together, then points the helper windows, the
// cameras, the work orders and the portrait at the new member. Dismissal is a chain:
// ask_dismissal() checks and opens a popup, confirm_dismissal() receives the answer, and
// dismiss_shown_person() records the undo and fires.
constexpr Color PERSON_WHITE{255, 255, 255, 255};
constexpr Color PERSON_LABEL{232, 216, 78, 255};
constexpr Color PERSON_SECOND{255, 204, 0, 255};
constexpr std::int32_t BIG_HEAD_IDLE = 330;
constexpr std::uint16_t UNDO_TAG_STAFF_DISMISSED = 7;
constexpr std::int32_t DAYS_A_YEAR = 365;

void person_label(std::int32_t x, std::int32_t y, const char* text, std::int32_t right = -1) {
  font_verdana10_bold_outline.draw_text(x, y, text, PERSON_LABEL, right, 0, 1, 2, 0, 1.0f, 1.0f, -1, 0, 0,
                                        PERSON_SECOND);
}

// Kinds count from 1 as the table's records do, so 0, negatives and anything past the count give
// an empty name instead of a read outside the table.
const char* person_kind_name(std::int16_t kind) {
  return kind >= 1 && kind <= human_res.count() ? human_res.record(kind).name : "";
}

// The player character shares the keeper's layout of the activity lines.
bool zoo_keeper_page_kind(std::int16_t kind) {
  return kind == StaffPanel::ZOO_KEEPER || kind == StaffPanel::PLAYER_CHARACTER;
}

}  // namespace

// Integer division drops the part year: 800 days of service give 2, 364 give 0. Leap days are not
// counted.
std::int32_t StaffPanel::years_of_service(std::int32_t today, std::int32_t created) {
  return (today - created) / DAYS_A_YEAR;
}

// ---- drawing ----

void StaffPanel::draw_person_view() {
  font_verdana12_bold_outline.draw_text(x1 + 22, y1 + 8, t_stafin.text_1(), PERSON_WHITE, -1, 0, 1, 2, 0, 1.0f, 1.0f,
                                        -1, 0, 0, PERSON_SECOND);
  help_text.hover_topic(x1 + PORTRAIT_X1, y1 + PORTRAIT_Y1, x1 + PORTRAIT_X2, y1 + PORTRAIT_Y2, "SFollow");
  view_2d.draw_frame(x1 + 31, y1 + 67, x1 + 156, y1 + 90, "AdTitle", layout_animalin);
  person_label(x1 + 34, y1 + 68, t_stafin.text_35());
  view_2d.draw_frame(x1 + 32, y1 + 84, x1 + 206, y1 + 102, "TextBg", layout_animalin);
  view_2d.draw_frame(x1 + 28, y1 + 106, x1 + 121, y1 + 226, "PreBg", layout_common);
  view_2d.draw_frame(x1 + 35, y1 + 114, x1 + 114, y1 + 218, "InBg", layout_common);
  view_2d.draw_part(x1 + 39, y1 + 240, "PreTitle", layout_animalin);
  view_2d.draw_frame(x1 + 36, y1 + 238, x1 + 211, y2 - 22, "PreBg", layout_common);
  view_2d.draw_part(x1 + 36, y1 + 116, "SBg", layout_staffin);
  previous_button.draw();
  next_button.draw();
  person_label(x1 + 122, y1 + 106, t_stafin.text_36());
  person_label(x1 + 122, y1 + 121, t_stafin.text_4());
  person_label(x1 + 122, y1 + 151, t_stafin.text_5());
  const char* service = t_stafin.text_6();
  // 94 pixels is the room between x1 + 122 and x1 + 216. A longer label takes two lines, and
  // draw_header() gets the flag so that it can move the years below them.
  const bool wrapped = font_verdana10_bold_outline.text_width(service) > 94;
  if (wrapped)
    font_verdana10_bold_outline.draw_text_wrapped(x1 + 122, y1 + 166, x1 + 216, y1 + 196, service, PERSON_LABEL);
  else
    person_label(x1 + 122, y1 + 166, service, x1 + 216);
  Zoo* zoo = zoo_view.current_zoo();
  // With no position chosen yet, the first member of the staff list is taken. This has to come
  // before shown_person() below, which depends on shown_id; a null first entry leaves the old id
  // in place.
  if (list_pos == 0 && zoo && zoo->staff_count() > 0) {
    list_pos = 1;
    if (UnitStaff* first = zoo->staff(1)) shown_id = first->id;
  }
  if (UnitStaff* person = shown_person()) draw_header(*person, wrapped);
  draw_page_area();
}

void StaffPanel::draw_header(UnitStaff& person, bool wrapped) {
  const std::int16_t kind = person.human_type();
  font_verdana_10_bold.draw_text_centred(x1 + 52, y1 + 84, x1 + 186, y1 + 102, person.display_name());
  font_verdana10_bold_outline.draw_text(x1 + 28, y1 + 46, person_kind_name(kind), PERSON_WHITE, x1 + 188);
  // The value follows its label, so its x comes from the label's measured width and fits whatever
  // text the table holds.
  const std::int32_t sex_x = x1 + 122 + font_verdana10_bold_outline.text_width(t_stafin.text_36());
  const char sex = person.sex();
  font_verdana10_bold_outline.draw_text(sex_x, y1 + 106, sex == 'm' || sex == 'M' ? t_stafin.text_37()
                                                                                   : t_stafin.text_38());
  // The player character has no salary figure; a text from the table stands in its place. For the
  // others the fraction is cut off by the cast, so 1250.9 is shown as 1250.
  const char* salary = kind == PLAYER_CHARACTER
                           ? t_stafin.text_47()
                           : Util::format_int(static_cast<std::int32_t>(person.salary), 2);
  font_verdana10_bold_outline.draw_text(x1 + 122, y1 + 136, salary);
  const std::int32_t morale_x = x1 + 127 + font_verdana10_bold_outline.text_width(t_stafin.text_5());
  font_verdana10_bold_outline.draw_text(morale_x, y1 + 151,
                                        Util::format_int(static_cast<std::int32_t>(person.morale), 1));
  // The years go under the service label: 15 pixels below its top when it fits on one line, 25
  // when it was wrapped.
  font_verdana10_bold_outline.draw_text(x1 + 122, wrapped ? y1 + 191 : y1 + 181,
                                        t_stafin.text_43(years_of_service(calendar.date, person.created_date)));
  if (page == SKILLS) draw_activity(person);
  // The camera buttons are set from the zoo view's real targets at each draw, so they come up
  // again when the camera is turned elsewhere. step_person() reads these pressed states to decide
  // whether the cameras go along.
  close_view_button.set_pressed(zoo_view.close_view_target() == &person);
  follow_button.set_pressed(zoo_view.followed_target() == &person);
}

// Shows what the person is doing at the foot of the skills page. Most kinds have the label at 476
// with the order below it; keepers and the player character have the label 15 pixels lower.
void StaffPanel::draw_activity(UnitStaff& person) {
  const std::int16_t kind = person.human_type();
  const char* order = person.current_order_text();
  const char* label = t_stafin.text_33();
  if (!zoo_keeper_page_kind(kind)) {
    font_verdana_10.draw_text(x1 + 46, y1 + 476, label);
    font_verdana_10.draw_text(x1 + 46, y1 + 491, order, PERSON_WHITE, x1 + 201);
    return;
  }
  font_verdana_10.draw_text(x1 + 46, y1 + 491, label);
  // In layout mode 0 the order stands beside the label, starting 5 pixels after it and limited to
  // 77 pixels of width. In the other modes it gets its own line below.
  if (screen_layout.mode() == 0) {
    const std::int32_t w = font_verdana_10.text_width(label);
    font_verdana_10.draw_text(x1 + 51 + w, y1 + 491, order, PERSON_WHITE, x1 + 128 + w);
  } else {
    font_verdana_10.draw_text(x1 + 46, y1 + 506, order, PERSON_WHITE, x1 + 201);
  }
}

// The page area's frame and title; what each page shows comes with its page.
void StaffPanel::draw_page_area() {
  page_buttons[page].draw();
  // Clears the drawn flag of the other pages' buttons, so that none keeps the flag from when its
  // page was last shown.
  for (int p = 0; p < PAGE_COUNT; ++p)
    if (p != page) page_buttons[static_cast<std::size_t>(p)].drawn = 0;
}

// ---- input ----

int StaffPanel::person_input() {
  if (view != PERSON_VIEW) return 0;
  UnitStaff* person = shown_person();
  if (person && input.double_clicked_in(x1 + PORTRAIT_X1, y1 + PORTRAIT_Y1, x1 + PORTRAIT_X2, y1 + PORTRAIT_Y2, 1)) {
    zoo_view.look_at_unit(*person, true, false);
    return 1;
  }
  if (previous_button.process_input() > 0) {
    step_person(-1);
    return 1;
  }
  if (next_button.process_input() > 0) {
    step_person(+1);
    return 1;
  }
  if (close_view_button.process_input() > 0) {
    if (person)
      zoo_view.follow_unit(zoo_view.close_view_target() == person ? 0u : static_cast<std::uint32_t>(shown_id));
    return 1;
  }
  if (rename_button.process_input() > 0) {
    if (person) {
      // The button is a toggle and has already changed state here. Opening the rename panel closes
      // the consultant and info windows, and those two do the same in their turn, so these buttons
      // leave one of the three open.
      if (rename_button.pressed) {
        rename_panel.open(RenamePanel::STAFF, shown_id);
        consult_window.hide();
        staff_info_panel.hide();
      } else {
        rename_panel.hide();
      }
    }
    return 1;
  }
  if (consult_button.process_input() > 0) {
    if (consult_window.is_open()) {
      consult_window.hide();
    } else {
      staff_info_panel.hide();
      rename_panel.hide();
      consult_window.show(shown_id, 0);
    }
    return 1;
  }
  if (dismiss_button.process_input() > 0) {
    if (person) ask_dismissal(*person);
    return 1;
  }
  if (info_button.process_input() > 0) {
    if (staff_info_panel.is_open()) {
      staff_info_panel.hide();
    } else if (person) {
      rename_panel.hide();
      consult_window.hide();
      staff_info_panel.show_kind(person->human_type());
    }
    return 1;
  }
  // The consultant window gets its input after the buttons above but before the follow and list
  // buttons, which do not see a click it has used.
  if (consult_window.process_input(false)) return 1;
  if (follow_button.process_input() > 0) {
    if (person)
      zoo_view.set_follow(zoo_view.followed_target() == person ? 0u : static_cast<std::uint32_t>(shown_id),
                          FOLLOW_DISTANCE, FOLLOW_PITCH);
    return 1;
  }
  if (list_button.process_input() > 0) {
    view = LIST_VIEW;
    page = SKILLS;
    // Going back to the list ends the close view only if it was on this person; a view of some
    // other unit stays.
    if (person && zoo_view.close_view_target() == person) zoo_view.follow_unit(0);
    if (rename_panel.is_open()) rename_panel.hide();
    if (staff_info_panel.is_open()) staff_info_panel.hide();
    return 1;
  }
  return 0;
}

// ---- dismissal ----

void StaffPanel::ask_dismissal(UnitStaff& person) {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  // The old flag is saved and put back after the check, so a call from inside another handler does
  // not clear that handler's flag.
  const std::uint8_t saved = zoo_view.in_handler;
  zoo_view.in_handler = 1;  // the check leaves its reason as the hint
  const bool allowed = zoo->can_remove_unit(person, false);
  if (!allowed) {
    // The refusal reason left in the hint goes into the popup, and then the hint is emptied so the
    // same text does not also remain as the zoo view's hint.
    popup_box.open(&font_verdana_10, zoo_view.hint, nullptr, 1, 0, 0, PERSON_WHITE);
    zoo_view.set_hint("");
  }
  zoo_view.in_handler = saved;
  if (!allowed) return;
  // The player character is refused here with a message of its own, even when the zoo's check
  // would allow the removal.
  if (person.human_type() == PLAYER_CHARACTER) {
    popup_box.open(&font_verdana_10, t_basic.text_50(), nullptr, 1, 0, 0, PERSON_WHITE);
    return;
  }
  // The callback captures nothing. The person is looked up again through shown_person() when the
  // answer arrives, not held as a pointer while the popup is open.
  popup_box.open(&font_verdana_10, t_basic.zooview_1(person_kind_name(person.human_type()), person.display_name()),
                 [](std::uint8_t answer) { StaffPanel::confirm_dismissal(answer); }, 2, 0, 0, PERSON_WHITE);
}

int StaffPanel::confirm_dismissal(std::uint8_t answer) {
  if (answer != PopupBox::OK) return 1;
  staff_panel.dismiss_shown_person();
  return 1;
}

void StaffPanel::dismiss_shown_person() {
  UnitStaff* person = shown_person();
  Zoo* zoo = zoo_view.current_zoo();
  Firm* firm = zoo ? zoo->firm() : nullptr;
  if (!person || !firm) return;
  // The undo command is built from the person, so it must come before fire(), after which the
  // reference should not be relied on.
  zoo_view.set_undo_command(new StaffRemoveCommand(*person), UNDO_TAG_STAFF_DISMISSED);
  firm->fire(*person, false);
  view = LIST_VIEW;
}

// ---- stepping ----

void StaffPanel::step_person(int step) {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo || zoo->staff_count() == 0) return;
  const std::int32_t count = zoo->staff_count();
  std::int32_t i = list_pos + step;
  // At most every position once, and the one we started from.
  for (std::int32_t tries = 0; i != list_pos && tries <= count; ++tries) {
    if (i < 1) i = count;
    if (i > count) i = 1;
    if (UnitStaff* member = zoo->staff(i)) {
      list_pos = static_cast<std::int16_t>(i);
      shown_id = member->id;
      // Windows that may be open on the former person are pointed at the new one, so they do not
      // go on acting on the old id.
      consult_window.subject_unit = shown_id;
      rename_panel.subject_id = shown_id;
      if (close_view_button.pressed)
        zoo_view.follow_unit(static_cast<std::uint32_t>(shown_id));
      else
        zoo_view.follow_unit(0);
      if (follow_button.pressed)
        zoo_view.set_follow(static_cast<std::uint32_t>(shown_id), FOLLOW_DISTANCE, FOLLOW_PITCH);
      else if (!close_view_button.pressed)
        zoo_view.set_follow(0, FOLLOW_DISTANCE, FOLLOW_PITCH);
      if (member->human_type() == ZOO_KEEPER && page == EXHIBITS) rebuild_exhibit_rows();
      // 0 means no order chosen, so the rebuild picks the first order of the new member's kind. It
      // reads the person through shown_id, which therefore has to be set before.
      chosen_option = 0;
      rebuild_work_options();
      if (staff_info_panel.is_open()) staff_info_panel.shown_kind = member->human_type();
      break;
    }
    i += step;
  }
  build_preview();
}

// ---- the portrait ----

void StaffPanel::build_preview() {
  // The old model goes first, ahead of the early returns, so a closed panel, the list view or a
  // missing person leaves an empty portrait and not the previous face.
  if (portrait.model) portrait.release_model();
  UnitStaff* person = shown_person();
  if (!is_open() || view != PERSON_VIEW || !person) return;
  const std::int16_t look = person->look.model;
  // Looks count from 1; a value outside the table leaves the portrait empty.
  if (look < 1 || look > model_human_res.count()) return;
  const HumanModelRecord& record = model_human_res.record(look);
  Model* model = record.model();
  portrait.set_camera(preview_camera);
  if (!model) return;
  portrait.set_lights(PanelPreview::AMBIENT_ONLY);
  // The skin variants are applied to the actor just created, so they are skipped when none could
  // be made.
  if (Actor* actor = show_person_model(portrait, record, BIG_HEAD_IDLE))
    apply_human_skin(actor, look, person->look.variant1, person->look.variant2);
}
