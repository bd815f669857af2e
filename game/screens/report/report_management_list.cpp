// The management tab's unit list, shared by the training and animal
// advertising pages, and the 3-D preview of the unit selected in it.
#include <algorithm>
#include <cctype>

#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_human_res.h"
#include "game/people/staff_kinds.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/kit/unit_preview.h"
#include "game/screens/report/report_management_panel.h"
#include "game/units/unit_array.h"

namespace {

// Keeps a scrolling list of units as one button per unit, and a 3-D preview of the selected one.
// fill_rows sorts the units and stores just their ids in the buttons, so a unit is looked up anew
// at each use and a freed one is noticed. draw_rows places the rows in the scroll window and
// disables the others, which pick_row relies on to ignore them. The selection is a row number
// counted from 1 plus a unit id, with 0 for none, and a change to either must be followed by
// build_preview.
constexpr std::int32_t LIST_X = 81, REPORT_MANAGEMENT_LIST_NAME_X = 96,
                       REPORT_MANAGEMENT_LIST_NAME_RIGHT = 248, BUDGET_X1 = 275, BUDGET_X2 = 349;
constexpr std::int32_t REPORT_MANAGEMENT_LIST_ROW_HEIGHT = 20, FIRST_ROW_Y = 135;
// Limits for the selected row's top edge. The first visible row is at 135 + 20 = 155 and the
// eighth at 295; a ninth at 315 would lie beyond 314 and get no buttons.
constexpr std::int32_t ROW_PLUS_X = 349, ROW_MINUS_X = 259, ROW_BUTTONS_TOP = 155, ROW_BUTTONS_BOTTOM = 314;
constexpr std::int32_t WORKER_ACTOR = Actor::KIND_PORTRAIT;
constexpr std::int32_t BIG_HEAD_IDLE = 330;

std::string lower_name(const char* name) {
  std::string s = name ? name : "";
  // std::tolower is undefined for negative values other than EOF, so letters outside ASCII must go
  // through unsigned char first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// ---- rows ----

UnitRowEntry unit_row_entry(Unit& u) { return {lower_name(u.display_name()), &u}; }

// Compares lower-case names only. Units of the same name count as equal, and their order is left
// to the stable sort.
bool ReportManagementPanel::compare_staff_rows(const UnitRowEntry& a, const UnitRowEntry& b) {
  return a.sort_name < b.sort_name;
}

bool ReportManagementPanel::compare_animal_rows(const UnitRowEntry& a, const UnitRowEntry& b) {
  return compare_staff_rows(a, b);
}

// Turns the id in a row back into a unit, or null once its slot in unit_array is free. Callers
// must check the result.
Unit* ReportManagementPanel::row_unit(const Button& row) {
  const std::int32_t id = row.id;
  return id > 0 && !unit_array.is_free(id) ? unit_array.get(id) : nullptr;
}

Unit* ReportManagementPanel::selected_unit() const {
  // Only the training page uses staff_unit; on other pages the answer is the animal selection.
  const std::int16_t id = page == PAGE_TRAINING ? staff_unit : animal_unit;
  return id > 0 && !unit_array.is_free(id) ? unit_array.get(id) : nullptr;
}

// Replaces the rows with one button per unit in sorted order. It does not touch the selection,
// whose row number may afterwards stand for a different unit; check_selection settles that.
void ReportManagementPanel::fill_rows(UnitRows& rows, std::vector<UnitRowEntry>& units, const char* tooltip,
                                      bool (*compare)(const UnitRowEntry&, const UnitRowEntry&)) {
  for (auto& b : rows) b->release();
  rows.clear();
  // The stable sort keeps units of the same name in the order they came in, so they do not change
  // places between rebuilds.
  std::stable_sort(units.begin(), units.end(), compare);
  for (std::size_t i = 0; i < units.size(); ++i) {
    auto b = std::make_unique<Button>();
    const char* up = i % 2 == 0 ? "SaBarDG" : "SaBarLG";  // row 1 dark, row 2 light...
    b->create(0, 0, &layout_repomana, up, "SaBarD", "SaBarO", "SaBarDi", 0, 0, 0, 1, 1);
    // The id is the row's only link to its unit.
    b->set_id(units[i].unit->id);
    b->set_tooltip(tooltip);
    rows.push_back(std::move(b));
  }
  const auto count = static_cast<std::int32_t>(rows.size());
  // The bar's current value is passed back in, so a rebuild does not itself send the list to the
  // top.
  list_bar.set_range(0, list_bar_maximum(count, VISIBLE_ROWS), list_bar.value);
}

// Brings row, unit and pressed states back in line after the list changed. The row number leads:
// if row 3 held unit 12 and now holds 15, row stays 3 and unit becomes 15.
void ReportManagementPanel::check_selection(UnitRows& rows, std::int16_t& row, std::int16_t& unit) {
  const auto count = static_cast<std::int32_t>(rows.size());
  if (row != 0 && row <= count) {
    const auto id = static_cast<std::int16_t>(rows[static_cast<std::size_t>(row - 1)]->id);
    if (id != unit) {
      unit = id;
      build_preview();
    }
  }
  // The selection stands only if the row exists and its unit is still in use. Only the pressed
  // states are renewed then, without rebuilding the preview.
  if (row != 0 && row <= count && unit > 0 && !unit_array.is_free(unit)) {
    for (std::int32_t n = 1; n <= count; ++n) rows[static_cast<std::size_t>(n - 1)]->set_pressed(n == row);
    return;
  }
  // A lost selection falls back to the first row; an empty list sets both values to 0.
  if (count > 0) {
    row = 1;
    unit = static_cast<std::int16_t>(rows[0]->id);
  } else {
    row = 0;
    unit = 0;
  }
  for (std::int32_t n = 1; n <= count; ++n) rows[static_cast<std::size_t>(n - 1)]->set_pressed(n == row);
  // Also needed for an empty list, since build_preview starts by releasing the old model.
  build_preview();
}

void ReportManagementPanel::draw_rows(UnitRows& rows, std::int16_t selected, float (*budget)(Unit&)) {
  const std::int32_t v = list_bar.value;
  // Stays -1 when the selected row is scrolled out of view, which fails the range test below and
  // hides the step buttons.
  std::int32_t selected_top = -1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Button& b = *rows[i];
    // Position inside the window, counted from 1. With the bar at 3, row 4 has position 1 and its
    // top at 155, while row 3 has position 0 and is hidden.
    const std::int32_t n = static_cast<std::int32_t>(i) + 1, shown = n - v;
    if (shown < 1 || shown > VISIBLE_ROWS) {
      // A hidden row keeps its old place on the panel, so it must be disabled or pick_row could
      // still hand it clicks.
      b.enabled = 0;
      b.drawn = 0;
      continue;
    }
    const std::int32_t top = FIRST_ROW_Y + REPORT_MANAGEMENT_LIST_ROW_HEIGHT * shown;
    b.enabled = 1;
    b.move(static_cast<std::int16_t>(x1 + LIST_X), static_cast<std::int16_t>(y1 + top), -1, -1, false);
    b.draw();
    if (n == selected) selected_top = top;
    Unit* u = row_unit(b);
    // A freed unit still gets its bar, but no name or budget.
    if (!u) continue;
    font_verdana_10_bold.draw_text(x1 + REPORT_MANAGEMENT_LIST_NAME_X, y1 + top + 4, u->display_name(),
                                   Color{255, 255, 255, 255}, x1 + REPORT_MANAGEMENT_LIST_NAME_RIGHT);
    // Held to the 16-bit range because the conversion to int16_t is undefined outside it.
    const float value = std::clamp(budget(*u), -32768.0f, 32767.0f);
    font_verdana_10_bold.draw_text_centred(x1 + BUDGET_X1, y1 + top, x1 + BUDGET_X2,
                                           y1 + top + REPORT_MANAGEMENT_LIST_ROW_HEIGHT,
                                           Util::format_short(static_cast<std::int16_t>(value), 2));
  }
  const bool beside = selected_top >= ROW_BUTTONS_TOP && selected_top <= ROW_BUTTONS_BOTTOM;
  for (Button* b : {&row_plus, &row_minus}) {
    // The enabled flags also tell the input handler whether a step may apply to the selected unit.
    b->enabled = beside ? 1 : 0;
    if (!beside) b->drawn = 0;
  }
  if (!beside) return;
  row_plus.move(static_cast<std::int16_t>(x1 + ROW_PLUS_X), static_cast<std::int16_t>(y1 + selected_top + 3),
                -1, -1, false);
  row_minus.move(static_cast<std::int16_t>(x1 + ROW_MINUS_X),
                 static_cast<std::int16_t>(y1 + selected_top + 3), -1, -1, false);
  row_plus.draw();
  row_minus.draw();
}

bool ReportManagementPanel::pick_row(UnitRows& rows, std::int16_t& row, std::int16_t& unit) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Button& b = *rows[i];
    // Skips rows that draw_rows disabled; the first visible row that reports a press wins.
    if (!b.enabled || b.process_input() <= 0) continue;
    row = static_cast<std::int16_t>(i + 1);
    unit = static_cast<std::int16_t>(b.id);
    // Exactly one row ends up pressed, the one just picked.
    for (std::size_t k = 0; k < rows.size(); ++k) rows[k]->set_pressed(k == i);
    // Comes after unit is stored, because the preview builders read the selected id from the
    // panel.
    build_preview();
    return true;
  }
  return false;
}

// ---- the preview ----

void ReportManagementPanel::reset_preview_scene() { preview.set_lights(PanelPreview::AMBIENT_ONLY); }

void ReportManagementPanel::release_preview() {
  // Without a model there is nothing to release, and the lights are left alone.
  if (!preview.model) return;
  preview.release_model();
  reset_preview_scene();
}

void ReportManagementPanel::render_preview() {
  const bool shown = page == PAGE_TRAINING || (page == PAGE_ADVERT && animal_page == 1);
  if (shown) preview.render(is_open(), slide_state != 0, false);
}

void ReportManagementPanel::build_preview() {
  // The old model goes first, so a closed panel, a page without a preview or a missing unit leaves
  // none behind.
  release_preview();
  if (!is_open()) return;
  relayout();  // the viewport of the page's preview
  if (page == PAGE_TRAINING)
    build_worker_preview();
  else if (page == PAGE_ADVERT && animal_page == 1)
    build_animal_preview();
}

void ReportManagementPanel::build_worker_preview() {
  Unit* u = staff_unit > 0 && !unit_array.is_free(staff_unit) ? unit_array.get(staff_unit) : nullptr;
  UnitWorker* worker = u ? u->as_worker() : nullptr;
  if (!worker) return;
  const std::int16_t look = worker->look.model;
  // Looks count from 1 to count(), both included; one outside would have no record to read.
  if (look < 1 || look > model_human_res.count()) return;
  const HumanModelRecord& record = model_human_res.record(look);
  CameraState camera;
  camera.focus = {10.0f, 0.0f, 65.0f};
  camera.heading = 22.0f;
  camera.distance = 65.0f;
  preview.set_camera(camera);
  Model* model = record.model();
  GameObject* object = model ? add_preview_actor(preview, model, WORKER_ACTOR) : nullptr;
  if (!object) return;
  Actor& actor = *object->actor;
  actor.set_position(0.0f, 0.0f, 0.0f);
  // The materials are reset before the skin goes on, so the skin is applied to a reset actor.
  reset_preview_materials(actor);
  apply_human_skin(&actor, look, worker->look.variant1, worker->look.variant2);
  play_preview_action(actor, record.model_number, BIG_HEAD_IDLE, false);
}

void ReportManagementPanel::build_animal_preview() {
  Unit* u = animal_unit > 0 && !unit_array.is_free(animal_unit) ? unit_array.get(animal_unit) : nullptr;
  if (UnitAnimal* animal = u ? u->as_animal() : nullptr)
    show_animal_preview(preview, preview_camera, *animal);
}
