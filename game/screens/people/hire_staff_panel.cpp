/*
 * Shows one job applicant and turns the panel's buttons into zoo view modes. The choice is kept as
 * three numbers, kind, applicant and firm, and looked up again in the firm's pool for each use, so
 * drawing and the portrait cope with an applicant that has gone. Opening runs in a fixed order:
 * the other panels close, the list opens, the panel itself opens, then the portrait is built from
 * the choice. Each tick passes on to the list, and input goes to it after the panel's own buttons.
 * Textures are loaded on drawing and given back by a timer or at release.
 */
#include "game/screens/people/hire_staff_panel.h"

#include <string>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/human_res.h"
#include "game/data/job_applicant.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/people/job_applicants.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/kit/panel_rect.h"
#include "game/screens/kit/person_panel.h"
#include "game/screens/people/staff_info_panel.h"
#include "game/view/zoo_view.h"

HireStaffPanel hire_staff_panel;

namespace {

constexpr Color HIRE_WHITE{255, 255, 255, 255};
constexpr Color HIRE_LABEL{232, 216, 78, 255};
constexpr Color HIRE_SECOND{255, 204, 0, 255};
constexpr std::int16_t HIRE_BUTTON_X = 225, HIRE_BUTTON_Y = 91, HIRE_BUTTON_STEP = 35;
// Rows of the skills box are 36 pixels apart: the two general rows start at 270 and 306 below the
// panel's top, and the kind's own rows carry on from 342.
constexpr std::int32_t POWER_WIDTH = 69, POWER_HEIGHT = 11, ROW_STEP = 36;

// A skill row of the box: its label, its tooltip and which skill it shows.
struct HireSkillRow {
  // A pointer to member lets the tables below be constants while the text itself is fetched from
  // t_stafin at each draw.
  const char* (TStafin::*text)() const;
  const char* topic;
  // Index into the applicant's skills array.
  int skill;
};

// The order here is the order on screen, from the top down. A row added to one of these tables
// also needs the count in hire_skill_rows raised, since that is written by hand.
constexpr HireSkillRow KEEPER_ROWS[] = {{&TStafin::text_20, "SSubd", SKILL_SUBDUE},
                                        {&TStafin::text_21, "SCare", SKILL_ANIMAL_CARE},
                                        {&TStafin::text_22, "SFeed", SKILL_FEED},
                                        {&TStafin::text_23, "SCure", SKILL_CURE}};
constexpr HireSkillRow GROUNDS_ROWS[] = {{&TStafin::text_26, "SClea", SKILL_CLEANING}};
constexpr HireSkillRow MAINTENANCE_ROWS[] = {{&TStafin::text_25, "STech", SKILL_TECHNICAL}};
constexpr HireSkillRow GUIDE_ROWS[] = {{&TStafin::text_24, "SComm", SKILL_COMMUNICATION}};
constexpr HireSkillRow MANAGER_ROWS[] = {{&TStafin::text_18, "SMana", SKILL_MANAGEMENT},
                                         {&TStafin::text_19, "SKnow", SKILL_KNOWLEDGE}};

// Borrows one of the constant tables above, so there is nothing to free. rows is null only
// together with a count of 0.
struct HireSkillRows {
  const HireSkillRow* rows;
  int count;
};

// The rows of a staff kind, as the staff panel's skills page shows them.
HireSkillRows hire_skill_rows(std::int16_t kind) {
  switch (kind) {
    case PERSON_ZOO_KEEPER:
    case PERSON_PLAYER:
      return {KEEPER_ROWS, 4};
    case PERSON_GROUNDS_KEEPER:
      return {GROUNDS_ROWS, 1};
    case PERSON_MAINTENANCE:
      return {MAINTENANCE_ROWS, 1};
    case PERSON_TOUR_GUIDE:
      return {GUIDE_ROWS, 1};
    case PERSON_FACILITY_MANAGER:
    case PERSON_CURATOR:
    case PERSON_VETERINARIAN:
    case PERSON_SERVICE_MANAGER:
    case PERSON_EDUCATION_DIRECTOR:
      return {MANAGER_ROWS, 2};
    // A kind without a table gets no rows of its own; the count of 0 keeps the drawing loop away
    // from the null pointer.
    default:
      return {nullptr, 0};
  }
}

void hire_label(std::int32_t x, std::int32_t y, const char* text, std::int32_t right = -1) {
  font_verdana10_bold_outline.draw_text(x, y, text, HIRE_LABEL, right, 0, 1, 2, 0, 1.0f, 1.0f, -1, 0, 0, HIRE_SECOND);
}

// A label in white with its help topic over its extent.
void hire_row_label(std::int32_t x, std::int32_t y, const char* text, const char* topic) {
  font_verdana_10.draw_text(x, y, text, HIRE_WHITE);
  const std::int32_t w = font_verdana_10.text_width(text);
  const std::int32_t h = font_verdana_10.text_height();
  help_text.hover_topic(x, y, x + w, y + h, topic);
}

// The value bar and its number as tooltip over the bar's box.
void hire_value_bar(std::int32_t x, std::int32_t y, float value) {
  // The bar sits one pixel inside its box and gets the exact value, while the tooltip drops the
  // fraction: 57.9 is shown as 57.
  draw_value_part(x + 1, y + 1, "Power", layout_staffin, POWER_WIDTH, POWER_HEIGHT, value);
  help_text.hover_text(x, y, x + 70, y + 11, Util::format_int(static_cast<std::int32_t>(value), 1), "");
}

}  // namespace

JobApplicant* HireStaffPanel::selected() const {
  // The kind is checked against the list's range, 2 to 10, before it is used to ask for a pool.
  // Every caller must expect null, from an incomplete choice as well as from a missing firm, pool
  // or applicant.
  if (!selection_complete() || selected_kind < HireListPanel::FIRST_KIND || selected_kind > HireListPanel::LAST_KIND)
    return nullptr;
  Firm* firm = firm_array.get(selected_firm);
  JobApplicants* pool = firm ? firm->applicant_pool(selected_kind) : nullptr;
  return pool ? pool->get(selected_applicant) : nullptr;
}

// ---- start-up and release ----

int HireStaffPanel::init_derived() {
  // The rectangle comes first because the portrait's viewport is computed from x1 and y1. The
  // height is settled here from the screen mode: 534 in mode 0, 673 otherwise.
  set_home_rect(*this, X, Y, WIDTH, screen_layout.mode() == 0 ? HEIGHT_800 : HEIGHT_1024);
  slide_mode = 1;
  layout = &layout_staffin;
  texture = nullptr;
  animal_texture = nullptr;
  create_buttons();
  hire_list.init();
  create_portrait();
  // Comes after the buttons and the portrait exist: the buttons were created at 0, 0 and get their
  // real places here.
  relayout();
  return 1;
}

void HireStaffPanel::create_buttons() {
  close_button.create(0, 0, &layout_common, "closeU", "closeD", "closeO", "closeDi", 1, 0, 0, 1, 1);
  dismiss_button.create(0, 0, &layout_animalin, "minusU", "minusD", "minusO", "minusDi", 1, 0, 0, 1, 1);
  move_button.create(0, 0, &layout_animalin, "transU", "transD", "transO", "transDi", 1, 0, 0, 1, 1);
  info_button.create(0, 0, &layout_staffin, "infoU", "infoD", "infoO", "infoDi", 0, 0, 0, 1, 1);
  for (Button* b : {&close_button, &dismiss_button, &move_button, &info_button}) b->tooltip_kind = 0;
  dismiss_button.set_tooltip("SFire");
  move_button.set_tooltip("SAdj");
  info_button.set_tooltip("SInfo");
}

void HireStaffPanel::create_portrait() {
  // The viewport is 75 by 100 pixels, the same rectangle that relayout sets again when the panel
  // moves.
  portrait.create_view(x1 + PORTRAIT_X1, y1 + PORTRAIT_Y1, x1 + PORTRAIT_X2, y1 + PORTRAIT_Y2, 65.0f);
  CameraState state;
  state.focus.x = 10.0f;
  state.focus.y = 0.0f;
  state.focus.z = 65.0f;
  state.heading = 22.0f;  // as stored: a close frontal view of head and shoulders
  state.pitch = 0.0f;
  state.distance = 65.0f;
  // Kept as a member because build_preview hands it to build_person_portrait for each new figure.
  preview_camera = state;
  portrait.saved_camera = state;
  portrait.set_camera(state);
}

int HireStaffPanel::deinit_derived() {
  // Either texture may be null here: both are loaded by the first draw, and this one may already
  // have been given back by the timer in process_derived.
  if (animal_texture) {
    texture_manager.release(animal_texture);
    animal_texture = nullptr;
  }
  portrait.release_model();
  if (texture) {
    texture_manager.release(texture);
    texture = nullptr;
  }
  hire_list.deinit();
  for (Button* b : {&close_button, &dismiss_button, &move_button, &info_button}) b->release();
  portrait.release_view();
  return 1;
}

// ---- opening and closing ----

void HireStaffPanel::show() {
  zoo_view.close_panels(false, false);
  hire_list.open();
  portrait.set_lights(PanelPreview::AMBIENT_ONLY);
  Panel::show();
  // Has to follow Panel::show, since build_preview does nothing while the panel is closed, and
  // hire_list.open, which makes the choice it reads.
  build_preview();
}

void HireStaffPanel::hide() {
  if (portrait.model) portrait.release_model();
  // Ends whatever mode the dismiss or move button started, so that it does not outlive the panel.
  zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
  hire_list.close();
  staff_info_panel.hide();
  Panel::hide();
}

void HireStaffPanel::render_preview() { portrait.render(is_open(), slide_state != 0, false); }

void HireStaffPanel::build_preview() {
  // The old figure goes before the checks, so a cleared or vanished choice leaves an empty
  // portrait and not the previous applicant.
  if (portrait.model) portrait.release_model();
  if (!is_open() || selected_kind == 0) return;
  const JobApplicant* applicant = selected();
  if (!applicant) return;
  // The release emptied the scene, its light included: a later choice's
  // figure stood unlit.
  portrait.set_lights(PanelPreview::AMBIENT_ONLY);
  build_person_portrait(portrait, preview_camera, applicant->model, applicant->head_variant,
                        applicant->body_variant);
}

// ---- layout ----

void HireStaffPanel::relayout() {
  close_button.move(static_cast<std::int16_t>(x1 + 250), static_cast<std::int16_t>(y1 + 13), -1, -1, false);
  Button* column[] = {&dismiss_button, &move_button, &info_button};
  // The three buttons stand in a column at 91, 126 and 161 below the panel's top.
  for (int i = 0; i < 3; ++i)
    column[i]->move(static_cast<std::int16_t>(x1 + HIRE_BUTTON_X),
                    static_cast<std::int16_t>(y1 + HIRE_BUTTON_Y + HIRE_BUTTON_STEP * i), -1, -1, false);
  // The portrait's viewport follows the slide.
  if (View3D* v = portrait.view)
    v->set_viewport(v->target, v->depth, x1 + PORTRAIT_X1, y1 + PORTRAIT_Y1, x1 + PORTRAIT_X2, y1 + PORTRAIT_Y2);
}

// ---- the tick ----

void HireStaffPanel::process_derived() {
  // The list's own timers run while the panel is closed too, so that its
  // pictures are given back 10 seconds after hiring ends.
  hire_list.process();
  if (!is_open()) {
    // Zeroing closed_time makes this run once per closing. Only the ANIMALIN texture is given back
    // here and the next draw loads it again; STAFFIN stays until deinit_derived.
    if (closed_time != 0 && app.real_time_ms - closed_time > ANIMALIN_KEEP_MS) {
      if (animal_texture) texture_manager.release(animal_texture);
      animal_texture = nullptr;
      closed_time = 0;
    }
    return;
  }
  // Checked every tick, so the list gives way whichever code put the zoo view into placing mode.
  // The panel itself stays open.
  if (hire_list.is_open() && zoo_view.mode == ZOOVIEW_MODE_PLACE_STAFF) hire_list.close();
  // Taken from the other panel's state and not from clicks, so the button also comes up when that
  // panel is closed elsewhere.
  info_button.set_pressed(staff_info_panel.is_open());
}

// ---- drawing ----

int HireStaffPanel::draw_derived() {
  if (!texture) texture = texture_manager.load("STAFFIN", TextureManager::LOAD_2D);
  if (!animal_texture) animal_texture = texture_manager.load("ANIMALIN", TextureManager::LOAD_2D);
  hire_list.draw();
  draw_person_panel_background(*this);
  close_button.draw();
  dismiss_button.draw();
  move_button.draw();
  if (screen_layout.mode() == 1)
    info_button.draw();
  else
    info_button.drawn = 0;  // neither drawn nor clickable in 800 x 600
  draw_details();
  return 1;
}

void HireStaffPanel::draw_details() {
  font_verdana12_bold_outline.draw_text(x1 + 22, y1 + 8, t_stafin.text_34(), HIRE_WHITE, -1, 0, 1, 2, 0, 1.0f, 1.0f,
                                        -1, 0, 0, HIRE_SECOND);
  draw_person_panel_frames(*this);
  hire_label(x1 + 34, y1 + 68, t_stafin.text_35());
  hire_label(x1 + 122, y1 + 106, t_stafin.text_36());
  hire_label(x1 + 122, y1 + 121, t_stafin.text_4());
  const JobApplicant* applicant = selected();
  // Called before the null check because the box keeps its caption and frame without an applicant;
  // it makes its own check before the values.
  draw_skills_box(applicant);
  if (!applicant) return;
  font_verdana_10_bold.draw_text_centred(x1 + 42, y1 + 84, x1 + 196, y1 + 102, applicant->full_name(), HIRE_WHITE);
  // The sex is written straight after its caption, whose width varies with the text, so it is
  // measured in the outlined font that hire_label uses.
  const std::int32_t sex_x = x1 + 122 + font_verdana10_bold_outline.text_width(t_stafin.text_36());
  const bool male = applicant->gender == 'm' || applicant->gender == 'M';
  hire_label(sex_x, y1 + 106, male ? t_stafin.text_37() : t_stafin.text_38());
  // Guards the upper end of the record table; the lower end is covered by selected(), which gave
  // no applicant for kinds below 2.
  if (selected_kind <= human_res.count()) hire_label(x1 + 28, y1 + 46, human_res.record(selected_kind).name, x1 + 243);
  hire_label(x1 + 122, y1 + 136, Util::format_int(static_cast<std::int32_t>(applicant->salary), 2));
}

void HireStaffPanel::draw_skills_box(const JobApplicant* applicant) {
  font_verdana_10.draw_text_centred(x1 + 39, y1 + 240, x1 + 206, y1 + 258, t_stafin.text_16(), HIRE_WHITE);
  view_2d.draw_part(x1 + 28, y1 + 233, "skillU", layout_staffin);
  if (!applicant) return;
  draw_general_row(0, t_stafin.text_7(), "Diligen", 141, 281, applicant->skills[SKILL_DILIGENCE], "SDili");
  draw_general_row(1, t_stafin.text_8(), "punch", 144, 319, applicant->rating(), "SOver");
  const HireSkillRows rows = hire_skill_rows(selected_kind);
  // A keeper's four rows start at 342, 378, 414 and 450, with the two backgrounds alternating from
  // SBarD.
  for (int i = 0; i < rows.count; ++i) {
    const HireSkillRow& row = rows.rows[i];
    const std::int32_t dy = ROW_STEP * i;
    view_2d.draw_part(x1 + 42, y1 + 342 + dy, i % 2 == 0 ? "SBarD" : "SbarL", layout_staffin);
    hire_row_label(x1 + 47, y1 + 345 + dy, (t_stafin.*row.text)(), row.topic);
    hire_value_bar(x1 + 107, y1 + 360 + dy, applicant->skills[row.skill]);
  }
}

void HireStaffPanel::draw_general_row(int r, const char* label, const char* icon, std::int32_t icon_x,
                                      std::int32_t icon_y, float value, const char* topic) {
  const std::int32_t dy = ROW_STEP * r;
  view_2d.draw_part(x1 + 42, y1 + 270 + dy, "STitle", layout_staffin);
  // The icon's position is already that of its own row, so dy is not added: the two icons are 38
  // pixels apart, not 36.
  view_2d.draw_part(x1 + icon_x, y1 + icon_y, icon, layout_staffin);
  hire_value_bar(x1 + 53, y1 + 289 + dy, value);
  hire_row_label(x1 + 47, y1 + 273 + dy, label, topic);
}

// ---- input ----

int HireStaffPanel::process_input_derived(bool handled) {
  // Input already taken elsewhere reaches neither the buttons nor the list.
  if (handled) return 0;
  if (close_button.process_input() > 0) {
    hide();
    return 1;
  }
  if (dismiss_button.process_input() > 0) {
    // The list closes but the panel stays open while the mode runs. The buttons are cleared last,
    // so that the press that chose the mode does not carry over into it.
    hire_list.close();
    zoo_view.set_mode(ZOOVIEW_MODE_DISMISS_STAFF, true);
    input.clear_buttons();
    return 1;
  }
  if (move_button.process_input() > 0) {
    hire_list.close();
    zoo_view.set_mode(ZOOVIEW_MODE_MOVE_OBJECT, true);
    zoo_view.move_kind = 3;  // only staff can be picked up
    input.clear_buttons();
    return 1;
  }
  // Repeats the mode test from drawing, as the button belongs to mode 1 alone. The description
  // shown is for the list's chosen_kind, not for selected_kind.
  if (screen_layout.mode() == 1 && info_button.process_input() > 0) {
    if (staff_info_panel.is_open())
      staff_info_panel.hide();
    else
      staff_info_panel.show_kind(hire_list.chosen_kind);
    // Not counted here: the panel base still takes a click inside the panel as its own.
  }
  return hire_list.process_input(false);
}
