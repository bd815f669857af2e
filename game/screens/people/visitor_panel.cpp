/*
 * Runs the visitor panel from creation to release: its buttons, scroll bars, portrait and the
 * switch between the list and a single visitor. The tick refreshes the rows and enables the
 * buttons for the current view, drawing then applies the first scenario's locks and paints that
 * view, and input goes to the close button before the view. The visitor shown is kept as an id and
 * looked up at each use. Controls are created at the origin and placed by relayout, which must run
 * after creation. The calculations behind the gauges and icons are here too.
 */
#include "game/screens/people/visitor_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/app.h"
#include "engine/core/dates.h"
#include "engine/core/dyn_array.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"
#include "game/data/advice_res.h"
#include "game/flow/calendar.h"
#include "game/flow/game.h"
#include "game/people/unit_visitor.h"
#include "game/screens/animal/rename_panel.h"
#include "game/screens/kit/list_bars.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

VisitorPanel visitor_panel;

namespace {

// A button of the panel's table: its place from the corner and its pictures.
struct VisitorButtonSpec {
  // A pointer to member, so that creation and layout can run through one table with this->*button.
  Button VisitorPanel::*button;
  std::int16_t dx, dy;
  const InterfaceLayout* layout;
  const char* prefix;
  bool push;  // a push button acts on release; a toggle on press
  const char* tooltip;
  const char* disabled_tooltip;
};

const VisitorButtonSpec VISITOR_BUTTONS[] = {
    {&VisitorPanel::close_button, 250, 13, &layout_common, "close", true, nullptr, nullptr},
    {&VisitorPanel::list_button, 194, 47, &layout_visitin, "GOLIST", true, "VList", "VListDi"},
    {&VisitorPanel::consult_button, 225, 91, &layout_animalin, "consul", false, "AConsult", "AConsulD"},
    {&VisitorPanel::close_view_button, 225, 126, &layout_visitin, "first", false, "VisFirsV", "VisFirsD"},
    {&VisitorPanel::follow_button, 225, 160, &layout_visitin, "third", false, "VisThirV", "VisThirD"},
};

// The page-cycle buttons, one a page, all at (28, 233); the tooltip names
// the page a click leads to.
struct VisitorPageSpec {
  const char* prefix;
  const char* tooltip;
};
// Indexed by page number like page_buttons, so the order here must follow the page constants. Each
// tooltip names the page after its own, and the last leads back to the profile.
const VisitorPageSpec VISITOR_PAGES[VisitorPanel::PAGE_COUNT] = {
    {"PROF", "VActLog"}, {"ACT", "VComplai"}, {"COMP", "VProfile"}};
constexpr std::int16_t VISITOR_PAGE_X = 28, VISITOR_PAGE_Y = 233;
constexpr std::int16_t VISITOR_PREVIOUS_X = 34, VISITOR_NEXT_X = 187, VISITOR_STEP_Y = 86;
constexpr std::int32_t MINUTES_AN_HOUR = 60, HOURS_A_MONTH = 24, MONTHS_A_YEAR = 12;
constexpr std::int32_t MAX_HAPPY_SCORE = 50, SCORE_PER_ICON = 5;
constexpr std::int32_t MAX_COMPLAINT_ICONS = 7, MAX_COMPLAINTS_NAMED = 5;

// Picture names are the prefix plus U, D, O or Di: "GOLIST" gives "GOLISTU" and so on. Buttons of
// the common layout get no disabled picture.
void create_visitor_button(Button& b, const InterfaceLayout& layout, const char* prefix, bool push) {
  const std::string p = prefix;
  b.create(0, 0, const_cast<InterfaceLayout*>(&layout), (p + "U").c_str(), (p + "D").c_str(), (p + "O").c_str(),
           &layout == &layout_common ? "" : (p + "Di").c_str(), push ? 1 : 0, 0, 0, 1, 1);
}

// A null tooltip is skipped, leaving the button without one of that kind.
void set_visitor_tooltips(Button& b, const char* tooltip, const char* disabled_tooltip) {
  b.tooltip_kind = 0;
  if (tooltip) b.set_tooltip(tooltip);
  if (disabled_tooltip) b.set_disabled_tooltip(disabled_tooltip);
}

void enable_when(Button& b, bool on) {
  if (on)
    b.enable();
  else
    b.disable();
}

}  // namespace

// Gives null when no id is set, when the unit is not found or when it is not a visitor. Callers
// must check, as the visitor can go while the panel is open.
UnitVisitor* VisitorPanel::shown_visitor() const {
  Unit* unit = shown_id > 0 ? unit_array.get(shown_id) : nullptr;
  return unit ? unit->as_visitor() : nullptr;
}

// ---- rules ----

std::int32_t VisitorPanel::hours_in_zoo(std::int32_t created_date, float created_time) {
  // A calendar month counts as 24 hours, so it passes as one day of the visit. Someone created in
  // month 11 at minute 600 has, in month 1 of the next year at minute 660, 288 - 240 + 1 = 49
  // hours.
  const std::int32_t year = dates.day_number_to_date(created_date, 'Y');
  const std::int32_t month = dates.day_number_to_date(created_date, 'M');
  const double hours = static_cast<double>(HOURS_A_MONTH * MONTHS_A_YEAR) * (calendar.year - year) +
                       static_cast<double>(HOURS_A_MONTH) * (calendar.month - month) +
                       static_cast<double>(calendar.minutes - created_time) / MINUTES_AN_HOUR;
  return static_cast<std::int32_t>(std::trunc(hours));
}

// The share of the visit left: 1 at 0 hours, 0.75 after a quarter of HOURS_SHOWN, 0 from
// HOURS_SHOWN on. Negative hours give more than 1, which the list's gauge clamps.
float VisitorPanel::time_fill(std::int32_t hours) {
  if (hours >= HOURS_SHOWN) return 0.0f;
  return 1.0f - static_cast<float>(hours) / static_cast<float>(HOURS_SHOWN);
}

// Counts different non-zero subjects in the diary: subjects 4, 0, 4, 9 give 2.
std::int32_t VisitorPanel::species_seen(const UnitVisitor& visitor) {
  std::vector<std::int16_t> seen;
  for (const DiaryEntry& entry : visitor.diary)
    if (entry.subject != 0 && std::find(seen.begin(), seen.end(), entry.subject) == seen.end())
      seen.push_back(entry.subject);
  return static_cast<std::int32_t>(seen.size());
}

// One icon for each full 5 points: 23.7 gives 4, 4.9 gives none, and 50 or more gives 10. The
// score is capped before the cast, so a huge value cannot overflow the integer.
std::int32_t VisitorPanel::happy_icons(float score) {
  if (!(score > 0.0f)) return 0;  // NaN and below zero: none
  const float whole = std::trunc(std::min(score, static_cast<float>(MAX_HAPPY_SCORE)));
  return static_cast<std::int32_t>(whole) / SCORE_PER_ICON;
}

// Nine complaints give 7 icons here and 5 names in complaint_tooltip_count; negative counts give 0
// in both.
std::int32_t VisitorPanel::complaint_icons(std::int32_t complaints) {
  return std::clamp(complaints, 0, MAX_COMPLAINT_ICONS);
}

std::int32_t VisitorPanel::complaint_tooltip_count(std::int32_t complaints) {
  return std::clamp(complaints, 0, MAX_COMPLAINTS_NAMED);
}

// Up to two lines need no scrolling; three lines give 2.
std::int32_t VisitorPanel::activity_detail_maximum(std::int32_t lines) { return lines < 3 ? 0 : lines - 1; }

// Up to three lines need no scrolling; four lines give 2.
std::int32_t VisitorPanel::complaint_text_maximum(std::int32_t lines) { return lines < 4 ? 0 : lines - 2; }

// Whole points from 0 to 100: 62.9 gives 62. The negated test also sends NaN to 0, before it can
// reach the cast.
std::int32_t VisitorPanel::need_bar_value(float value) {
  if (!(value > 0.0f)) return 0;  // held at the bar's minimum
  return static_cast<std::int32_t>(std::trunc(std::min(value, 100.0f)));
}

// The order is shared with the profile page, where need d takes bar d and label text d + 1.
// Reordering these values would put them under the wrong labels.
std::array<float, VisitorPanel::NEEDS_SHOWN> VisitorPanel::needs_of(const UnitVisitor& visitor) {
  return {visitor.hungry_level, visitor.thirsty_level, visitor.tired_level, visitor.natural_call_level,
          visitor.shopping_desire};
}

// ---- start-up and release ----

int VisitorPanel::init_derived() {
  // The corner and size must be set first, because create_portrait and relayout compute from them.
  const bool small = screen_layout.mode() == 0;
  const std::int16_t h = small ? HEIGHT_800 : HEIGHT_1024;
  x1 = X;
  y1 = Y;
  width = WIDTH;
  height = h;
  // The right and bottom edges are inclusive, hence the 1 taken off.
  x2 = static_cast<std::int16_t>(X + WIDTH - 1);
  y2 = static_cast<std::int16_t>(Y + h - 1);
  home_x = rest_x = X;
  home_y = rest_y = Y;
  slide_mode = 1;
  layout = &layout_visitin;
  // Both textures are loaded by the first draw, not here.
  texture = nullptr;
  animal_texture = nullptr;
  view = LIST_VIEW;
  page = PROFILE;
  list_rows = small ? 24 : 32;
  log_rows = small ? 3 : 4;
  complaint_rows = small ? 3 : 4;
  create_buttons();
  create_bars();
  rows.clear();
  create_portrait();
  consult_window.init_at(386, 103, ConsultWindow::WIDTH, ConsultWindow::HEIGHT);
  relayout();
  return 1;
}

// Buttons are created at 0, 0 and get their real places from relayout.
void VisitorPanel::create_buttons() {
  for (const VisitorButtonSpec& s : VISITOR_BUTTONS) {
    Button& b = this->*s.button;
    create_visitor_button(b, *s.layout, s.prefix, s.push);
    set_visitor_tooltips(b, s.tooltip, s.disabled_tooltip);
  }
  // The panel starts in the list, so there is no list to go back to yet.
  list_button.disable();
  for (int p = 0; p < PAGE_COUNT; ++p) {
    Button& b = page_buttons[static_cast<std::size_t>(p)];
    create_visitor_button(b, layout_visitin, VISITOR_PAGES[p].prefix, true);
    set_visitor_tooltips(b, VISITOR_PAGES[p].tooltip, nullptr);
  }
  // The step buttons have no disabled picture.
  previous_button.create(0, 0, &layout_common, "prevu", "prevd", "prevo", "", 1, 0, 0, 1, 1);
  next_button.create(0, 0, &layout_common, "nextu", "nextd", "nexto", "", 1, 0, 0, 1, 1);
  set_visitor_tooltips(previous_button, "BackVis", nullptr);
  set_visitor_tooltips(next_button, "NextVis", nullptr);
}

void VisitorPanel::create_bars() {
  // These three bars scroll whole pages and take the mouse wheel; the small bars inside the
  // entries, created below, do not have it enabled.
  for (VScrollBar* bar : {&list_bar, &activity_bar, &complaints_bar}) {
    bar->create_list(0, 0, 0, 0, 2, draw_list_scrollbar, 0, 1, 1);
    bar->set_range(0, 1, 0);
    bar->enable_wheel(1);
  }
  // The need bars get no range here; set_need_bars gives them one before they are drawn.
  for (HScrollBar& bar : need_bars) {
    bar.create_list(0, 0, 0, 0, 2, draw_power_bar, 0, 1, 1);
    bar.layout = &layout_animalin;
  }
  for (auto* bars : {&activity_entry_bars, &complaint_entry_bars})
    for (VScrollBar& bar : *bars) {
      bar.create_list(0, 0, 0, 0, 2, draw_list_scrollbar, 0, 1, 1);
      bar.set_range(0, 1, 0);
    }
}

void VisitorPanel::create_portrait() {
  portrait.create_view(x1 + PORTRAIT_X1, y1 + PORTRAIT_Y1, x1 + PORTRAIT_X2, y1 + PORTRAIT_Y2, 65.0f);
  CameraState state;
  state.focus.x = 10.0f;
  state.focus.y = 0.0f;
  state.focus.z = 65.0f;
  state.heading = 22.0f;  // as the staff portrait: a close frontal view of head and shoulders
  state.pitch = 0.0f;
  state.distance = 65.0f;
  preview_camera = state;
  portrait.saved_camera = state;
  portrait.set_camera(state);
}

// The buttons are released by hand before the rows that own them are destroyed.
void VisitorPanel::release_rows() {
  for (auto& row : rows) row->button.release();
  rows.clear();
}

// Textures are set to null once released, so nothing releases them twice and a later draw would
// load them again. The animal texture may already be gone, released by the tick.
int VisitorPanel::deinit_derived() {
  if (animal_texture) {
    texture_manager.release(animal_texture);
    animal_texture = nullptr;
  }
  if (texture) {
    texture_manager.release(texture);
    texture = nullptr;
  }
  portrait.release_model();
  portrait.release_view();
  for (Button* b : {&close_button, &list_button, &consult_button, &previous_button, &next_button,
                    &close_view_button, &follow_button})
    b->release();
  for (Button& b : page_buttons) b.release();
  for (VScrollBar* bar : {&list_bar, &activity_bar, &complaints_bar}) bar->release();
  for (HScrollBar& bar : need_bars) bar.release();
  for (auto* bars : {&activity_entry_bars, &complaint_entry_bars})
    for (VScrollBar& bar : *bars) bar.release();
  release_rows();
  consult_window.deinit();
  return 1;
}

// ---- opening and closing ----

void VisitorPanel::show() {
  zoo_view.close_panels(false, false);
  view = LIST_VIEW;
  portrait.set_lights(PanelPreview::AMBIENT_ONLY);
  Panel::show();
}

// Opens the panel directly on one visitor. The search finds its 1-based position in the current
// zoo; if it is not there, list_pos keeps its old value.
void VisitorPanel::show_visitor(UnitVisitor& visitor) {
  shown_id = visitor.id;
  if (Zoo* zoo = zoo_view.current_zoo())
    for (std::int32_t n = 1; n <= zoo->visitor_count(); ++n)
      if (zoo->visitor(n) == &visitor) {
        list_pos = static_cast<std::int16_t>(n);
        break;
      }
  // show() switches to the list, so the view and page have to be set after it.
  show();
  view = VISITOR_VIEW;
  page = PROFILE;
  list_button.enable();
  build_preview();
}

void VisitorPanel::hide() {
  if (portrait.model) portrait.release_model();
  // The close view is ended only if it is following this panel's visitor; one on another unit is
  // left alone.
  if (shown_id != 0 && zoo_view.close_view_unit == static_cast<std::uint32_t>(shown_id)) zoo_view.follow_unit(0);
  zoo_view.set_follow(0, FOLLOW_DISTANCE, FOLLOW_PITCH);
  // The consultant goes at once, without its slide.
  consult_window.slide_state = 0;
  consult_window.slide_mode = 0;
  consult_window.drawer_state = ConsultWindow::DRAWER_IDLE;
  consult_window.drawer_offset = 0;
  consult_window.hide();
  // Mode 0 was only for this immediate closing; 3 is put back for the next opening.
  consult_window.slide_mode = 3;
  rename_panel.hide();
  Panel::hide();
}

// The portrait is rendered only in the visitor view and once the panel has stopped sliding.
void VisitorPanel::render_preview() {
  if (!is_open() || view != VISITOR_VIEW || slide_state != 0) return;
  portrait.render(true, false, false);
}

// In the list, the removal of any unit rebuilds the rows. In the visitor view only the removal of
// the visitor shown matters, and it sends the panel back to the list.
void VisitorPanel::visitor_removed(std::int16_t unit_id) {
  if (!is_open() || (unit_id != shown_id && view != LIST_VIEW)) return;
  view = LIST_VIEW;
  fill_list();
}

// ---- layout ----

void VisitorPanel::relayout() {
  const auto at = [](std::int32_t v) { return static_cast<std::int16_t>(v); };
  // Places are offsets from the panel's current corner, so this has to run again whenever the
  // panel moves. The long bars end at an offset from y2 and so stretch with the taller panel.
  for (const VisitorButtonSpec& s : VISITOR_BUTTONS)
    (this->*s.button).move(at(x1 + s.dx), at(y1 + s.dy), -1, -1, false);
  for (Button& b : page_buttons) b.move(at(x1 + VISITOR_PAGE_X), at(y1 + VISITOR_PAGE_Y), -1, -1, false);
  previous_button.move(at(x1 + VISITOR_PREVIOUS_X), at(y1 + VISITOR_STEP_Y), -1, -1, false);
  next_button.move(at(x1 + VISITOR_NEXT_X), at(y1 + VISITOR_STEP_Y), -1, -1, false);
  list_bar.move(at(x1 + 204), at(y1 + 97), at(x1 + 213), at(y2 - 22));
  // The bounds take in the rows to the left as well as the bar's own narrow strip.
  list_bar.set_bounds(at(x1 + 31), at(y1 + 96), at(x1 + 213), at(y2 - 22));
  for (VScrollBar* bar : {&activity_bar, &complaints_bar}) {
    bar->move(at(x1 + 194), at(y1 + 266), at(x1 + 203), at(y2 - 28));
    bar->set_bounds(at(x1 + 44), at(y1 + 266), at(x1 + 203), at(y2 - 28));
  }
  for (int i = 0; i < NEED_BARS; ++i)
    need_bars[static_cast<std::size_t>(i)].move(at(x1 + 115), at(y1 + 269 + 31 * i), at(x1 + 183),
                                                at(y1 + 279 + 31 * i));
  // Bar i belongs to the i-th visible entry, so these steps must match the LOG_ENTRY and
  // COMPLAINT_ENTRY offsets used when the entries are drawn.
  for (int i = 0; i < ENTRY_BARS; ++i) {
    activity_entry_bars[static_cast<std::size_t>(i)].move(at(x1 + 174), at(y1 + 296 + LOG_ENTRY * i), at(x1 + 183),
                                                          at(y1 + 331 + LOG_ENTRY * i));
    complaint_entry_bars[static_cast<std::size_t>(i)].move(at(x1 + 174), at(y1 + 286 + COMPLAINT_ENTRY * i),
                                                           at(x1 + 183), at(y1 + 330 + COMPLAINT_ENTRY * i));
  }
  for (std::size_t t = 0; t < rows.size(); ++t) place_row(*rows[t], static_cast<std::int32_t>(t));
  // The portrait's viewport follows the slide.
  if (View3D* v = portrait.view)
    v->set_viewport(v->target, v->depth, x1 + PORTRAIT_X1, y1 + PORTRAIT_Y1, x1 + PORTRAIT_X2, y1 + PORTRAIT_Y2);
}

// ---- the tick ----

void VisitorPanel::process_derived() {
  // The consultant's window is processed before the open check, so it gets its tick even while
  // this panel is closed.
  consult_window.process();
  if (!is_open()) {
    // A closed_time of 0 means no release is pending. The animal texture is kept for
    // ANIMALIN_KEEP_MS after closing, so a quick reopening need not load it again.
    if (closed_time != 0 && app.real_time_ms - closed_time > ANIMALIN_KEEP_MS) {
      if (animal_texture) texture_manager.release(animal_texture);
      animal_texture = nullptr;
      closed_time = 0;
    }
    return;
  }
  // Refilled at each tick, so arrivals and departures show without a notice.
  if (view == LIST_VIEW) fill_list();
  if (view == VISITOR_VIEW)
    update_visitor_view_buttons();
  else
    update_list_view_buttons();
  // The button mirrors the window, so it also comes up when the window was closed by other means.
  consult_button.set_pressed(consult_window.is_open());
}

void VisitorPanel::update_visitor_view_buttons() {
  for (Button* b : {&list_button, &close_view_button, &follow_button}) b->enable();
  // The page buttons share one place, so only the current page's may be enabled; otherwise a click
  // could reach a hidden one.
  for (int p = 0; p < PAGE_COUNT; ++p) enable_when(page_buttons[static_cast<std::size_t>(p)], p == page);
  UnitVisitor* visitor = shown_visitor();
  if (!visitor) return;  // the consult button keeps its last state
  DynArray advice(sizeof(AdviceEntry), advice_res.count() + 1);
  // The consult button is enabled only if collecting advice for this visitor yields at least one
  // entry; otherwise its tooltip changes to "AConsulN".
  advice_res.collect_advice(advice, visitor, 0, true);
  enable_when(consult_button, advice.count() > 0);
  if (advice.count() == 0) consult_button.set_disabled_tooltip("AConsulN");
}

// Runs at each tick in list view, so the consultant and the follow view end however the list was
// reached.
void VisitorPanel::update_list_view_buttons() {
  list_button.disable();
  consult_window.hide();
  zoo_view.set_follow(0, FOLLOW_DISTANCE, FOLLOW_PITCH);
  consult_button.disable();
  consult_button.set_disabled_tooltip("AConsulD");
  close_view_button.disable();
  follow_button.disable();
  for (Button& b : page_buttons) b.disable();
}

// ---- drawing ----

void VisitorPanel::draw_background() {
  view_2d.draw_part(x1, y1, "bg01", layout_animalin);
  view_2d.draw_part(x1, y1 + 255, "bg02a", layout_animalin);
  // The taller panel puts an extra piece between the middle and the foot, moving the foot from 372
  // down to 511.
  if (screen_layout.mode() == 0) {
    view_2d.draw_part(x1, y1 + 372, "bg02c", layout_animalin);
  } else {
    view_2d.draw_part(x1, y1 + 372, "bg02b", layout_animalin);
    view_2d.draw_part(x1, y1 + 511, "bg02c", layout_animalin);
  }
  view_2d.draw_part(x1 + 23, y1 + 33, "leaf0", layout_animalin);
  view_2d.draw_part(x1 + 29, y2 - 247, "leafbg", layout_animalin);
}

// Outside scenario 1 this restores the two view buttons' usual disabled tooltips, which the locks
// may have replaced. The consult button's is set by the tick.
void VisitorPanel::apply_first_scenario_locks() {
  if (game.scenario_number != 1) {
    close_view_button.set_disabled_tooltip("VisFirsD");
    follow_button.set_disabled_tooltip("VisThirD");
    return;
  }
  const struct {
    Button* button;
    const char* tooltip;
  } locks[] = {{&consult_button, "Visi2S1D"}, {&close_view_button, "Visi3S1D"}, {&follow_button, "Visi4S1D"}};
  for (const auto& lock : locks) {
    lock.button->disable();
    lock.button->set_disabled_tooltip(lock.tooltip);
  }
}

int VisitorPanel::draw_derived() {
  // Loaded on demand, which also brings back the animal texture after the tick has released it.
  if (!texture) texture = texture_manager.load("VISITIN", TextureManager::LOAD_2D);
  if (!animal_texture) animal_texture = texture_manager.load("ANIMALIN", TextureManager::LOAD_2D);
  draw_background();
  // Must stay in the drawing, before the buttons are painted: the tick enables the view buttons
  // again each time, and this overrides it.
  apply_first_scenario_locks();
  for (Button* b : {&close_button, &list_button, &consult_button, &close_view_button, &follow_button}) b->draw();
  if (view == LIST_VIEW)
    draw_list();
  else
    draw_visitor_view();
  // Drawn last, so the consultant appears over the rest of the panel.
  consult_window.draw();
  return 1;
}

// ---- input ----

int VisitorPanel::process_input_derived(bool handled) {
  // Input that something else has already used is ignored, as is any while the panel is closed.
  // The close button comes before either view, so it works in both.
  if (handled || !is_open()) return 0;
  if (close_button.process_input() > 0) {
    hide();
    return 1;
  }
  if (view == LIST_VIEW) return list_input();
  return visitor_view_input();
}
