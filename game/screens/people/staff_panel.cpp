/*
 * Builds, places, updates, draws and takes input for the staff panel, which switches between a
 * list view and a person view with several pages. view and page say what shows; shown_id and
 * list_pos say whom. process_derived sets the buttons' states and corrects the page, draw_derived
 * draws the current view, and process_input_derived hands input to it. The person is looked up by
 * id at each use, so null has to be dealt with throughout. relayout places the controls from x1
 * and y1 and must follow their creation.
 */
#include "game/screens/people/staff_panel.h"

#include "engine/app/app.h"
#include "engine/core/dyn_array.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"
#include "game/data/advice_res.h"
#include "game/flow/game.h"
#include "game/people/unit_staff.h"
#include "game/screens/animal/note_panel.h"
#include "game/screens/animal/rename_panel.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/kit/person_panel.h"
#include "game/screens/people/staff_info_panel.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

StaffPanel staff_panel;

namespace {

// A button of the panel's table: its place from the corner and its pictures.
struct StaffButtonSpec {
  // A pointer to member lets create_buttons and relayout walk the same table.
  Button StaffPanel::*button;
  std::int16_t dx, dy;
  const InterfaceLayout* layout;
  // The stem of four picture names: "fire" becomes "fireU", "fireD", "fireO" and "fireDi" in
  // create_staff_button.
  const char* prefix;
  bool on_release;
  const char* tooltip;
  const char* disabled_tooltip;
};

// An entry here gets a button created and placed, but not released, drawn or asked for input:
// deinit_derived, the drawing and the input methods name their buttons one by one.
const StaffButtonSpec STAFF_BUTTONS[] = {
    {&StaffPanel::close_button, 250, 13, &layout_common, "close", true, nullptr, nullptr},
    {&StaffPanel::rename_button, 225, 239, &layout_staffin, "rename", false, "SRename", "SRenameD"},
    {&StaffPanel::consult_button, 225, 84, &layout_animalin, "consul", false, "AConsult", "AConsulD"},
    {&StaffPanel::info_button, 225, 115, &layout_staffin, "info", false, "SInfo", "SInfoD"},
    {&StaffPanel::dismiss_button, 225, 146, &layout_staffin, "fire", true, "SFire", "SFireD"},
    {&StaffPanel::close_view_button, 225, 177, &layout_staffin, "first", false, "StaFirsV", "StaFirsD"},
    {&StaffPanel::follow_button, 225, 208, &layout_staffin, "third", false, "StaThirV", "StaThirD"},
    {&StaffPanel::list_button, 194, 45, &layout_staffin, "list", true, "SList", "SListDi"},
    {&StaffPanel::raise_button, 184, 303, &layout_staffin, "plus", true, "SPlus", nullptr},
    {&StaffPanel::lower_button, 184, 318, &layout_staffin, "minus", true, "SMinus", nullptr},
    {&StaffPanel::option_button, 186, 281, &layout_staffin, "down", true, nullptr, nullptr},
    {&StaffPanel::apply_option_button, 50, 400, &layout_staffin, "point", true, nullptr, nullptr},
};

// The page-cycle buttons, one a page, all at (28, 233).
struct StaffPageSpec {
  const char* prefix;
  const char* tooltip;
  const char* disabled_tooltip;
};
// Indexed by page number, so the order must match the page constants. Where the next page depends
// on the person's kind, the tooltip is replaced later, in fix_pages and cycle_page.
const StaffPageSpec STAFF_PAGES[StaffPanel::PAGE_COUNT] = {
    {"skill", "SRaise", nullptr}, {"raise", "SRese", nullptr}, {"rese", "SSkill", "SReseD"},
    {"task", "SCage", nullptr},   {"cage", "SSkill", nullptr}};
constexpr std::int16_t PAGE_X = 28, PAGE_Y = 233;
constexpr std::int16_t PREVIOUS_X = 34, NEXT_X = 187, STEP_Y = 86;

// create takes a layout that is not const, while the tables hold const pointers, hence the cast.
// The button starts at 0, 0 and waits for relayout.
void create_staff_button(Button& b, const InterfaceLayout& layout, const char* prefix, bool on_release) {
  const std::string p = prefix;
  b.create(0, 0, const_cast<InterfaceLayout*>(&layout), (p + "U").c_str(), (p + "D").c_str(), (p + "O").c_str(),
           (p + "Di").c_str(), on_release ? 1 : 0, 0, 0, 1, 1);
}

// A null text leaves that tooltip untouched instead of clearing it.
void set_staff_tooltips(Button& b, const char* tooltip, const char* disabled_tooltip) {
  b.tooltip_kind = 0;
  if (tooltip) b.set_tooltip(tooltip);
  if (disabled_tooltip) b.set_disabled_tooltip(disabled_tooltip);
}

void enable_if(Button& b, bool on) {
  if (on)
    b.enable();
  else
    b.disable();
}

}  // namespace

// This one test decides the salary limits, the way to the research page and the lack of a work
// page, so a kind added here changes all three.
bool StaffPanel::is_manager_kind(std::int16_t kind) {
  return kind == PERSON_FACILITY_MANAGER || kind == PERSON_CURATOR || kind == PERSON_VETERINARIAN ||
         kind == PERSON_SERVICE_MANAGER || kind == PERSON_EDUCATION_DIRECTOR;
}

// Gives null when no id is set, when the id finds no unit, or when the unit is not staff. Looking
// up by id avoids holding a pointer to a person who may be removed.
UnitStaff* StaffPanel::shown_person() const {
  Unit* unit = shown_id > 0 ? unit_array.get(shown_id) : nullptr;
  return unit ? unit->as_staff() : nullptr;
}

// ---- start-up and release ----

int StaffPanel::init_derived() {
  const std::int16_t height = screen_layout.mode() == 0 ? HEIGHT_800 : HEIGHT_1024;
  x1 = X;
  y1 = Y;
  width = WIDTH;
  // this-> is needed because the local height hides the member.
  this->height = height;
  x2 = static_cast<std::int16_t>(X + WIDTH - 1);
  y2 = static_cast<std::int16_t>(Y + height - 1);
  home_x = rest_x = X;
  home_y = rest_y = Y;
  slide_mode = 1;
  view = LIST_VIEW;
  page = SKILLS;
  layout = &layout_staffin;
  texture = nullptr;
  animal_texture = nullptr;
  const bool small = screen_layout.mode() == 0;
  // The numbers of visible rows go with the panel's height, and relayout uses the first two for
  // the bars' bounds, so they are set before it runs.
  list_rows = small ? 21 : 28;
  research_rows = small ? 5 : 7;
  exhibit_rows_visible = small ? 3 : 4;
  create_buttons();
  create_bars();
  for (StaffListGroup& g : groups) {
    g.header_line = 0;
    g.rows.clear();
  }
  // The view is created from x1 and y1, which must hold their values by now.
  create_portrait();
  option_rows.clear();
  exhibit_rows.clear();
  consult_window.init_at(406, 103, ConsultWindow::WIDTH, ConsultWindow::HEIGHT);
  // Comes last, once the buttons and bars it moves exist.
  relayout();
  return 1;
}

void StaffPanel::create_buttons() {
  for (const StaffButtonSpec& s : STAFF_BUTTONS) {
    Button& b = this->*s.button;
    create_staff_button(b, *s.layout, s.prefix, s.on_release);
    set_staff_tooltips(b, s.tooltip, s.disabled_tooltip);
  }
  // Page buttons share one layout and one place, so they have a table of their own and no offsets.
  for (int p = 0; p < PAGE_COUNT; ++p) {
    create_staff_button(page_buttons[static_cast<std::size_t>(p)], layout_staffin, STAFF_PAGES[p].prefix, true);
    set_staff_tooltips(page_buttons[static_cast<std::size_t>(p)], STAFF_PAGES[p].tooltip,
                       STAFF_PAGES[p].disabled_tooltip);
  }
  // The step buttons have no disabled picture.
  previous_button.create(0, 0, &layout_common, "prevu", "prevd", "prevo", "", 1, 0, 0, 1, 1);
  next_button.create(0, 0, &layout_common, "nextu", "nextd", "nexto", "", 1, 0, 0, 1, 1);
  set_staff_tooltips(previous_button, "PStaff", nullptr);
  set_staff_tooltips(next_button, "NStaff", nullptr);
}

// Bars are created without a place, which relayout gives them. The vertical ones start with an
// empty range that the drawing and rebuilding code fills; the horizontal ones get theirs on the
// skills page.
void StaffPanel::create_bars() {
  for (VScrollBar* bar : {&list_bar, &research_bar, &exhibit_bar}) {
    bar->create_list(0, 0, 0, 0, 2, draw_list_scrollbar, 0, 1, 1);
    bar->set_range(0, 0, 0);
    bar->enable_wheel(1);
  }
  for (HScrollBar* bar : {&diligence_bar, &skill_bars[0], &skill_bars[1], &skill_bars[2], &skill_bars[3]}) {
    bar->create_list(0, 0, 0, 0, 2, draw_power_bar, 0, 1, 1);
    bar->layout = &layout_staffin;
  }
}

void StaffPanel::create_portrait() {
  portrait.create_view(x1 + PORTRAIT_X1, y1 + PORTRAIT_Y1, x1 + PORTRAIT_X2, y1 + PORTRAIT_Y2, 65.0f);
  CameraState state;
  state.focus.x = 10.0f;
  state.focus.y = 0.0f;
  state.focus.z = 65.0f;
  state.heading = 22.0f;  // as stored: a close frontal view of head and shoulders
  state.pitch = 0.0f;
  state.distance = 65.0f;
  // The camera is set in three places: the panel's own copy, the portrait's saved one and the one
  // in use.
  preview_camera = state;
  portrait.saved_camera = state;
  portrait.set_camera(state);
}

// The buttons must be released before clear, which destroys the rows that hold them.
void StaffPanel::release_rows() {
  for (StaffListGroup& g : groups) {
    for (auto& row : g.rows) row->button.release();
    g.rows.clear();
  }
}

int StaffPanel::deinit_derived() {
  // Either texture can be null here: both are loaded at the first draw, and this one is dropped
  // some time after closing. Setting it to null after the release prevents a second release.
  if (animal_texture) {
    texture_manager.release(animal_texture);
    animal_texture = nullptr;
  }
  portrait.release_model();
  portrait.release_view();
  if (texture) {
    texture_manager.release(texture);
    texture = nullptr;
  }
  for (Button* b : {&close_button, &rename_button, &consult_button, &info_button, &dismiss_button,
                    &close_view_button, &follow_button, &list_button, &previous_button, &next_button, &raise_button,
                    &lower_button, &option_button, &apply_option_button})
    b->release();
  for (Button& b : page_buttons) b.release();
  // The casts give the list a single pointer type, so vertical and horizontal bars can share the
  // loop.
  for (HScrollBar* bar : {static_cast<HScrollBar*>(&list_bar), static_cast<HScrollBar*>(&research_bar),
                          static_cast<HScrollBar*>(&exhibit_bar), &diligence_bar, &skill_bars[0], &skill_bars[1],
                          &skill_bars[2], &skill_bars[3]})
    bar->release();
  release_rows();
  clear_work_options();
  clear_exhibit_rows();
  consult_window.deinit();
  return 1;
}

// ---- opening and closing ----

void StaffPanel::show() {
  zoo_view.close_panels(false, false);
  view = LIST_VIEW;
  page = SKILLS;
  rebuild_list();
  portrait.set_lights(PanelPreview::AMBIENT_ONLY);
  Panel::show();
}

void StaffPanel::show_person(UnitStaff& person) {
  shown_id = person.id;
  // Counts from 1 and stays 0 if the person is not in the current zoo's staff or there is no zoo;
  // the skills page then shows nobody.
  list_pos = 0;
  if (Zoo* zoo = zoo_view.current_zoo())
    for (std::int32_t n = 1; n <= zoo->staff_count() && list_pos == 0; ++n)
      if (zoo->staff(n) == &person) list_pos = static_cast<std::int16_t>(n);
  show();
  // Set after show(), which has just put the panel on its list view.
  view = PERSON_VIEW;
  page = SKILLS;
  chosen_option = 0;
  build_preview();
}

void StaffPanel::hide() {
  if (portrait.model) portrait.release_model();
  // The close view is given up only if it follows the person shown here; the ordinary follow is
  // given up in any case.
  if (zoo_view.close_view_unit != 0 && zoo_view.close_view_unit == static_cast<std::uint32_t>(shown_id))
    zoo_view.follow_unit(0);
  zoo_view.set_follow(0, FOLLOW_DISTANCE, FOLLOW_PITCH);
  // The consultant goes at once, without its slide.
  consult_window.slide_state = 0;
  consult_window.slide_mode = 0;
  consult_window.hide();
  // Put back after the hide, so that the 0 above counts for this one closing alone.
  consult_window.slide_mode = 3;
  consult_window.drawer_state = ConsultWindow::DRAWER_IDLE;
  consult_window.drawer_offset = 0;
  rename_panel.hide();
  staff_info_panel.hide();
  option_list_open = 0;
  Panel::hide();
}

// The portrait is rendered only in the open person view and once the slide has ended.
void StaffPanel::render_preview() {
  if (!is_open() || view != PERSON_VIEW || slide_state != 0) return;
  portrait.render(true, false, false);
}

// ---- layout ----

void StaffPanel::relayout() {
  // Offsets come from the table that created the buttons. The panel's corner moves while it
  // slides, so places are worked out afresh from x1 and y1.
  for (const StaffButtonSpec& s : STAFF_BUTTONS)
    (this->*s.button).move(static_cast<std::int16_t>(x1 + s.dx), static_cast<std::int16_t>(y1 + s.dy), -1, -1, false);
  for (Button& b : page_buttons)
    b.move(static_cast<std::int16_t>(x1 + PAGE_X), static_cast<std::int16_t>(y1 + PAGE_Y), -1, -1, false);
  previous_button.move(static_cast<std::int16_t>(x1 + PREVIOUS_X), static_cast<std::int16_t>(y1 + STEP_Y), -1, -1,
                       false);
  next_button.move(static_cast<std::int16_t>(x1 + NEXT_X), static_cast<std::int16_t>(y1 + STEP_Y), -1, -1, false);
  const auto at = [](std::int32_t v) { return static_cast<std::int16_t>(v); };
  // The lower end hangs off y2, so the bar grows with the taller panel.
  list_bar.move(at(x1 + 203), at(y1 + LIST_TOP), at(x1 + 212), at(y2 - 22));
  list_bar.set_bounds(at(x1 + 32), at(y1 + LIST_TOP), at(x1 + 186), at(y1 + LIST_TOP + LINE_HEIGHT * list_rows));
  research_bar.move(at(x1 + 194), at(y1 + 266), at(x1 + 203), at(y2 - 28));
  // The 48 here is the RESEARCH_PITCH of the research page; the two must change together.
  research_bar.set_bounds(at(x1 + 40), at(y1 + 266), at(x1 + 194), at(y1 + 266 + 48 * research_rows));
  exhibit_bar.move(at(x1 + 194), at(y1 + 266), at(x1 + 203), at(y2 - 28));
  exhibit_bar.set_bounds(at(x1 + 40), at(y1 + 266), at(x1 + 203), at(y2 - 28));
  diligence_bar.move(at(x1 + 54), at(y1 + 290), at(x1 + 123), at(y1 + 300));
  // The step of 36 must equal the skills page's ROW_PITCH, or the bars drift away from their
  // labels.
  for (int i = 0; i < 4; ++i)
    skill_bars[static_cast<std::size_t>(i)].move(at(x1 + 108), at(y1 + 361 + 36 * i), at(x1 + 177),
                                                 at(y1 + 371 + 36 * i));
  for (int g = FIRST_KIND; g <= LAST_KIND; ++g) {
    const StaffListGroup& group = groups[static_cast<std::size_t>(g)];
    for (std::size_t k = 0; k < group.rows.size(); ++k)
      place_row_button(*group.rows[k], group.header_line + static_cast<std::int32_t>(k) + 1);
  }
  // Option rows are numbered from 0, exhibit rows below from 1.
  for (std::size_t k = 0; k < option_rows.size(); ++k) place_option_row(*option_rows[k], static_cast<std::int32_t>(k));
  for (std::size_t k = 0; k < exhibit_rows.size(); ++k)
    place_exhibit_row(*exhibit_rows[k], static_cast<std::int32_t>(k) + 1);
  // The portrait's viewport follows the slide.
  if (View3D* v = portrait.view)
    v->set_viewport(v->target, v->depth, x1 + PORTRAIT_X1, y1 + PORTRAIT_Y1, x1 + PORTRAIT_X2, y1 + PORTRAIT_Y2);
}

// ---- the tick ----

void StaffPanel::process_derived() {
  // Runs before the test for being open, so the consultant's window is processed while this panel
  // is closed as well.
  consult_window.process();
  if (!is_open()) {
    // A closed_time of 0 means there is nothing to wait for. Once the keeping time has passed the
    // texture goes, and draw_derived loads it again when it is next needed.
    if (closed_time != 0 && app.real_time_ms - closed_time > ANIMALIN_KEEP_MS) {
      if (animal_texture) texture_manager.release(animal_texture);
      animal_texture = nullptr;
      closed_time = 0;
    }
    return;
  }
  Zoo* zoo = zoo_view.current_zoo();
  // Stepping to another person needs at least two, so with one the arrows are disabled.
  const bool several = zoo && zoo->staff_count() > 1;
  enable_if(previous_button, view == PERSON_VIEW && several);
  enable_if(next_button, view == PERSON_VIEW && several);
  UnitStaff* person = shown_person();
  if (view == LIST_VIEW)
    update_list_view_buttons();
  else
    update_person_view_buttons(person);
  // Only the counts are compared: 12 rows against a staff of 13 bring a rebuild.
  if (view == LIST_VIEW && zoo && listed_rows() != zoo->staff_count()) rebuild_list();
  // Must follow the view's button update, which enables the rename button for whoever is shown;
  // here it is disabled again for everyone but the player character.
  if (list_pos != 0 && person) {
    fix_pages(*person);
    if (person->human_type() == PLAYER_CHARACTER) {
      staff_info_panel.hide();
      // The note panel is closed only when it is about this person.
      if (note_consultant_panel.is_open() && note_consultant_panel.subject == shown_id)
        note_consultant_panel.hide();
      if (view == PERSON_VIEW) rename_button.enable();
    } else if (view == PERSON_VIEW) {
      rename_button.disable();
    }
  }
  // Taken from the windows on each tick, so the button also comes up when its window is closed by
  // other means.
  consult_button.set_pressed(consult_window.is_open());
  info_button.set_pressed(staff_info_panel.is_open());
  if (view != PERSON_VIEW) zoo_view.set_follow(0, FOLLOW_DISTANCE, FOLLOW_PITCH);
}

// Resets the disabled tooltips as well as the buttons, because the person view and the first
// scenario's locks put other texts there.
void StaffPanel::update_list_view_buttons() {
  consult_window.hide();
  for (Button& b : page_buttons) b.disable();
  page_buttons[RESEARCH].set_disabled_tooltip("SReseD");
  consult_button.set_disabled_tooltip("AConsulD");
  rename_button.set_disabled_tooltip("SRenameD");
  info_button.set_disabled_tooltip("SInfoD");
  close_view_button.set_disabled_tooltip("StaFirsD");
  follow_button.set_disabled_tooltip("StaThirD");
  for (Button* b : {&list_button, &consult_button, &rename_button, &dismiss_button, &info_button,
                    &close_view_button, &follow_button})
    b->disable();
}

void StaffPanel::update_person_view_buttons(UnitStaff* person) {
  // The page buttons lie on one spot, so only the current page's button may be enabled.
  for (int p = 0; p < PAGE_COUNT; ++p) enable_if(page_buttons[static_cast<std::size_t>(p)], p == page);
  for (Button* b : {&list_button, &rename_button, &close_view_button, &follow_button, &dismiss_button, &info_button})
    b->enable();
  rename_button.set_pressed(rename_panel.is_open());
  // Without a person the consult and info buttons keep their earlier state apart from the enabling
  // above.
  if (!person) return;
  DynArray advice(sizeof(AdviceEntry), advice_res.count() + 1);
  advice_res.collect_advice(advice, person, 0, true);
  // The consultant can be called only when there is advice on this person; otherwise the tooltip
  // is changed to say why not.
  enable_if(consult_button, advice.count() > 0);
  if (advice.count() == 0) consult_button.set_disabled_tooltip("AConsulN");
  const bool player = person->human_type() == PLAYER_CHARACTER;
  enable_if(info_button, !player);
  if (player) info_button.set_disabled_tooltip("SInfoD2");
}

// Stepping to another person keeps the page, which the new kind may not have: from a curator's
// research page to a zoo keeper, the page falls back to skills. The rules here must agree with the
// cycle in cycle_page.
void StaffPanel::fix_pages(UnitStaff& person) {
  const std::int16_t kind = person.human_type();
  const bool manager = is_manager_kind(kind);
  if (page == RESEARCH && !manager) page = SKILLS;
  if (page == WORK && manager) page = SKILLS;
  if (page == WORK && kind == TOUR_GUIDE) page = SKILLS;
  if (page == EXHIBITS && kind != ZOO_KEEPER && kind != PLAYER_CHARACTER) page = SKILLS;
  // After the salary page a manager comes to research and other kinds to work, so the tooltip
  // depends on the kind.
  if (page == SALARY) page_buttons[SALARY].set_tooltip(manager ? "SRese" : "STask");
}

// ---- drawing ----

void StaffPanel::apply_first_scenario_locks() {
  if (game.scenario_number != 1) {
    rename_button.set_disabled_tooltip("SRenameD");
    return;
  }
  const struct {
    Button* button;
    const char* tooltip;
  } locks[] = {{&rename_button, "Staf1S1D"}, {&consult_button, "Staf2S1D"}, {&close_view_button, "Staf3S1D"},
               {&follow_button, "Staf4S1D"}, {&dismiss_button, "Staf4S1D"}, {&info_button, "Staf4S1D"}};
  for (const auto& lock : locks) {
    lock.button->disable();
    lock.button->set_disabled_tooltip(lock.tooltip);
  }
}

void StaffPanel::draw_background() { draw_person_panel_background(*this); }

void StaffPanel::draw_buttons() {
  close_button.draw();
  UnitStaff* person = shown_person();
  if (view == PERSON_VIEW && person && person->human_type() == PLAYER_CHARACTER)
    rename_button.draw();
  else
    rename_button.drawn = 0;  // not drawn, so not clickable
  for (Button* b : {&consult_button, &close_view_button, &follow_button, &dismiss_button, &info_button, &list_button})
    b->draw();
}

int StaffPanel::draw_derived() {
  // Loaded at the first draw, and again after a release has set the pointer to null.
  if (!texture) texture = texture_manager.load("STAFFIN", TextureManager::LOAD_2D);
  if (!animal_texture) animal_texture = texture_manager.load("ANIMALIN", TextureManager::LOAD_2D);
  draw_background();
  apply_first_scenario_locks();
  draw_buttons();
  if (view == LIST_VIEW)
    draw_list();
  else
    draw_person_view();
  // Drawn last, so the consultant's window lies over the panel.
  consult_window.draw();
  return 1;
}

// ---- input ----

int StaffPanel::process_input_derived(bool handled) {
  if (handled) return 0;
  // Asked first, and a click ends the input here, so nothing below acts on a panel that has just
  // closed.
  if (close_button.process_input() > 0) {
    hide();
    return 1;
  }
  if (page_cycle_input()) return 1;
  if (view == LIST_VIEW) return list_input();
  if (view == PERSON_VIEW) return person_input();
  return 0;
}

int StaffPanel::page_cycle_input() {
  if (view != PERSON_VIEW) return 0;
  UnitStaff* person = shown_person();
  if (!person) return 0;
  // Only the current page's button is asked; the others share its place.
  if (page_buttons[page].process_input() <= 0) return 0;
  cycle_page(*person);
  return 1;
}

// Steps to the next page the kind has. Managers go skills, salary, research; tour guides skills,
// salary; zoo keepers skills, salary, work, exhibits; the player character skills, work, exhibits;
// other workers skills, salary, work. After the last page comes skills again.
void StaffPanel::cycle_page(UnitStaff& person) {
  const std::int16_t kind = person.human_type();
  const bool keeper = kind == ZOO_KEEPER || kind == PLAYER_CHARACTER;
  switch (page) {
    case SKILLS:
      if (kind == PLAYER_CHARACTER) {
        page_buttons[WORK].set_tooltip("SCage");
        // The options depend on the person, so they are rebuilt before the work page opens.
        rebuild_work_options();
        page = WORK;
      } else {
        page = SALARY;
      }
      break;
    case SALARY:
      if (is_manager_kind(kind)) {
        page = RESEARCH;
      } else if (kind == TOUR_GUIDE) {
        page = SKILLS;
      } else {
        rebuild_work_options();
        page_buttons[WORK].set_tooltip(kind == ZOO_KEEPER ? "SCage" : "SSKill");
        page = WORK;
      }
      break;
    case WORK:
      if (keeper) {
        // Likewise rebuilt on the way in, so the page does not open with rows from an earlier
        // visit.
        rebuild_exhibit_rows();
        page = EXHIBITS;
      } else {
        page = SKILLS;
      }
      break;
    // Research and exhibits end their cycles here, and an unexpected page number also returns to
    // skills.
    default:
      page = SKILLS;
      break;
  }
}
