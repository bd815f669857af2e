/*
 * Shows the animals inside one theatre item, with training details and a moving picture of the
 * chosen one, and hands that one's id to the zoo view when it is sent. open stores the item and
 * fills the rows with unit ids; a click sets selected_unit, from which the details, the preview
 * and the send button follow. Item and animal are held by id and looked up on use, and the panel
 * hides itself once the theatre is gone. Drawing also moves the rows to their scrolled places,
 * which the next click then tests.
 */
#include "game/screens/animal/animal_show_panel.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/smo_model.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/animals/unit_animal.h"
#include "game/data/animation_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/objects/game_object.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_array.h"
#include "game/screens/kit/animal_preview.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/kit/panel_rect.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"

AnimalShowPanel animal_show_panel;

namespace {

constexpr Color ANIMAL_SHOW_WHITE{255, 255, 255, 255}, ANIMAL_SHOW_LABEL{232, 216, 78, 255},
    ANIMAL_SHOW_SECOND{255, 204, 0, 255};
constexpr std::int16_t ROW_X = 47, ROW_Y = 133, ROW_STEP = 20, ROW_W = 288, ROW_H = 20;
constexpr std::int16_t BAR_X1 = 335, BAR_Y1 = 133, BAR_X2 = 345, BAR_Y2 = 353;
constexpr std::int16_t ANIMAL_SHOW_CLOSE_X = 552, ANIMAL_SHOW_CLOSE_Y = 3, SEND_X = 511, SEND_Y = 194;
constexpr std::int16_t VIEW_X1 = 371, VIEW_Y1 = 76, VIEW_X2 = 531, VIEW_Y2 = 169;
constexpr float ANIMAL_SHOW_PREVIEW_DISTANCE = 200.0f;
constexpr float PREVIEW_HEADING = -2.0943952f;  // -120 degrees
constexpr float FOCUS_HEIGHT = ANIMAL_LOOK_HEIGHT;
constexpr std::int32_t ACTION_PREVIEW = 1;
constexpr std::int32_t LABEL_X = 364, LABEL_RIGHT = 539, VALUE_RIGHT = 541;

// 0 marks an empty row, so a row id can be passed in directly. A unit that is gone or is no animal
// also gives null.
Unit* animal_unit(std::int32_t id) {
  Unit* unit = id > 0 ? unit_array.get(id) : nullptr;
  return unit && unit->as_animal() ? unit : nullptr;
}

}  // namespace

// Maps 0 to 100 onto 0 to BAR_INSIDE pixels, dropping the fraction. Nothing is clamped here;
// draw_bar limits the result to the picture's width and skips 0 and below.
std::int32_t AnimalShowPanel::bar_width(float value) {
  return static_cast<std::int32_t>(value * static_cast<float>(BAR_INSIDE) / 100.0f);
}

// The order decides: an animal that is performing is reported so whatever its training level, and
// being watched matters only once it is trained. draw_animal_lines also uses the value as a text
// number, so the enum's values must match the texts.
AnimalShowPanel::Status AnimalShowPanel::status_of(ItemAnimalTheater& theatre, UnitAnimal& animal) {
  if (theatre.performer_index(animal.id) >= 0) return PERFORMING;
  if (animal.training_level < ItemAnimalTheater::TRAINED) return TRAINING;
  return theatre.is_watched(animal.id) ? WATCHED : READY;
}

int AnimalShowPanel::init_derived() {
  // The panel's rectangle must be set first, because the widgets and the preview view are placed
  // from x1 and y1.
  set_home_rect(*this, static_cast<std::int16_t>((screen_layout.width() - WIDTH) / 2),
                static_cast<std::int16_t>((screen_layout.height() - HEIGHT) / 2), WIDTH, HEIGHT);
  slide_mode = 1;
  layout = &layout_animshow;
  create_widgets();
  preview.create_view(x1 + VIEW_X1, y1 + VIEW_Y1, x1 + VIEW_X2, y1 + VIEW_Y2, ANIMAL_SHOW_PREVIEW_DISTANCE);
  preview_camera = preview.camera();
  return 1;
}

void AnimalShowPanel::create_widgets() {
  close_button.create(0, 0, &layout_common, "closeU", "closeD", "closeO", nullptr, 1, 0, 0, 1, 1);
  close_button.tooltip_kind = 0;
  send_button.create(0, 0, &layout_animshow, "AS_U", "AS_D", "AS_O", "AS_Di", 1, 0, 0, 1, 1);
  send_button.set_tooltip("ASSend");
  for (int i = 0; i < ROWS; ++i) {
    rows[i].create(0, 0, &layout_common, i % 2 == 0 ? "ListDG" : "ListLG", "ListD", "ListO", nullptr, 0, 0, 0,
                   1, 1, 1, ROW_W, ROW_H);
    rows[i].tooltip_kind = 0;
  }
  row_bar.create_list(0, 0, 0, 0, 11, draw_list_scrollbar, 0, 1, 1);
  row_bar.set_range(1, 0, 1);
  relayout();
}

void AnimalShowPanel::relayout() {
  const auto at = [](Button& b, std::int32_t x, std::int32_t y) {
    b.move(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), -1, -1, false);
  };
  at(close_button, x1 + ANIMAL_SHOW_CLOSE_X, y1 + ANIMAL_SHOW_CLOSE_Y);
  at(send_button, x1 + SEND_X, y1 + SEND_Y);
  for (int i = 0; i < ROWS; ++i) at(rows[i], x1 + ROW_X, y1 + ROW_Y + ROW_STEP * i);
  row_bar.move(static_cast<std::int16_t>(x1 + BAR_X1), static_cast<std::int16_t>(y1 + BAR_Y1),
               static_cast<std::int16_t>(x1 + BAR_X2), static_cast<std::int16_t>(y1 + BAR_Y2));
}

int AnimalShowPanel::deinit_derived() {
  preview.clear_models();
  preview.release_model();
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  preview.release_view();
  send_button.release();
  close_button.release();
  for (Button& b : rows) b.release();
  row_bar.release();
  return 1;
}

// An id that is not an animal theatre leaves the panel as it was. theatre_item must be set before
// rebuild_rows, which finds the theatre through it, and the selection is cleared first so that no
// row comes up pressed.
void AnimalShowPanel::open(std::int32_t item) {
  Item* found = item > 0 ? item_array.get(item) : nullptr;
  if (!found || !found->as_animal_theater()) return;
  theatre_item = item;
  selected_unit = 0;
  rebuild_rows();
  preview.set_lights(PanelPreview::AMBIENT_ONLY);
  Panel::show();
}

// Also drops the selection and the row ids, so callers that still need the chosen animal must copy
// its id first. theatre() may call this in the middle of drawing or rebuilding.
void AnimalShowPanel::hide() {
  selected_unit = 0;
  preview.clear_models();
  for (Button& b : rows) b.set_id(0);
  Panel::hide();
}

// Looks the theatre up afresh and hides the panel if the item is gone or is something else. A
// caller has to stop on null, because the rows and the selection are cleared by then.
ItemAnimalTheater* AnimalShowPanel::theatre() {
  Item* item = theatre_item > 0 ? item_array.get(theatre_item) : nullptr;
  ItemAnimalTheater* found = item ? item->as_animal_theater() : nullptr;
  if (!found) hide();
  return found;
}

UnitAnimal* AnimalShowPanel::selected_animal() const {
  Unit* unit = selected_unit > 0 ? unit_array.get(selected_unit) : nullptr;
  return unit ? unit->as_animal() : nullptr;
}

// Fills the rows from the top with the animals inside, counted from 1, and skips other units: with
// an animal, a non-animal and an animal inside, rows 0 and 1 are used. Unused rows keep id 0;
// animals beyond ROWS are not listed.
void AnimalShowPanel::rebuild_rows() {
  ItemAnimalTheater* t = theatre();
  for (Button& b : rows) {
    b.set_id(0);
    b.clear_pressed();
    b.tooltip_kind = 0;
  }
  if (!t) return;
  int k = 0;
  for (int n = 1; n <= t->units_inside() && k < ROWS; ++n) {
    Unit* unit = animal_unit(t->unit_inside(n));
    if (!unit) continue;
    rows[k].set_id(unit->id);
    rows[k].set_tooltip("ATAnimal");
    if (unit->id == selected_unit) rows[k].set_pressed();
    ++k;
  }
  row_count = static_cast<std::int16_t>(k);
  // The bar can run to the last filled row, so that row may be scrolled to the top. With no
  // animals the maximum is 0, not -1.
  row_bar.set_range(0, std::max(k - 1, 0), 0);
}

// ---- input ----

int AnimalShowPanel::process_input(bool handled) {
  if (zoo_view.mode == ZOOVIEW_MODE_RETURN_FROM_SHOW) return 0;
  if (!initialised || !is_open() || !(flags & DRAWN) || handled || !(flags & ACCEPTS_INPUT)) return 0;
  // Clicks on the panel's bare surface are reported as used too. The widgets come first in the
  // return expression, so they get the input even when used is true.
  const bool used = input.press_count_in(x1, y1, x2, y2, 1) || input.released_in(x1, y1, x2, y2, 1);
  return process_input_derived(false) || used ? 1 : 0;
}

int AnimalShowPanel::process_input_derived(bool handled) {
  if (handled) return 0;
  if (close_button.process_input() > 0) {
    hide();
    return 1;
  }
  if (send_button.process_input() > 0) {
    zoo_view.set_mode(ZOOVIEW_MODE_RETURN_FROM_SHOW, false);
    // The id has to be copied before hide, which sets selected_unit to 0.
    zoo_view.show_animal_id = static_cast<std::uint32_t>(selected_unit);
    hide();
    return 1;
  }
  if (row_bar.process_input() != 0) return 1;
  return click_row() ? 1 : 0;
}

bool AnimalShowPanel::click_row() {
  // Starts at the scroll value because draw_details moves the rows from there on; the ones
  // scrolled off keep an old place and could catch clicks meant for others.
  for (int i = std::clamp(row_bar.value, 0, ROWS); i < ROWS; ++i) {
    if (!animal_unit(rows[i].id)) continue;
    if (rows[i].process_input() == 0) continue;
    // The rows behave as a single choice: the others are released, and a second click on the
    // chosen one presses it again without rebuilding the preview.
    for (int j = 0; j < ROWS; ++j)
      if (j != i) rows[j].clear_pressed();
    if (rows[i].pressed) {
      selected_unit = static_cast<std::int16_t>(rows[i].id);
      update_preview();
    } else {
      rows[i].set_pressed();  // the chosen row stays chosen
    }
    return true;
  }
  return false;
}

// ---- the preview ----

void AnimalShowPanel::update_preview() {
  // Clearing first means that an early return leaves an empty picture instead of the previous
  // animal.
  preview.clear_models();
  UnitAnimal* animal = selected_animal();
  if (!is_open() || !animal || animal->model_id < 1 || animal->model_id > model_species_res.count()) return;
  const ModelSpeciesRecord& record = model_species_res.record(animal->model_id);
  Model* model = record.model();
  CameraState camera;
  camera.heading = PREVIEW_HEADING;
  camera.pitch = 0.0f;
  // The model table's own preview distance is the adoption screen's: the fitted one serves.
  const float d = fitted_animal_distance(record, model, camera.pitch);
  camera.distance = d;
  camera.focus.z = FOCUS_HEIGHT * d;
  preview.set_camera(camera);
  if (!model) return;
  // The model's idle first, so that a model without the show action still stands posed.
  GameObject* object = preview.add_model(model, record.model_number);
  if (!object || !object->actor) return;
  if (Plane* plane = object->actor->plane) animal->apply_skin(*plane);
  // Model numbers start at 1 and the table's count is itself a valid number, hence the test on
  // both ends before the lookup. A static model is left without an action.
  const int entry = record.model_number;
  if (model->is_static() || entry < 1 || entry > model_res.count()) return;
  AnimationEntry* action = animation_res.find_entry(model_res[entry].animation_group, ACTION_PREVIEW, 0);
  if (AnimationSet* set = action ? action->animation() : nullptr)
    object->actor->play_action(set, action->anim_name, 0, true, true, static_cast<float>(action->blend_time));
}

void AnimalShowPanel::render_preview() {
  if (zoo_view.mode == ZOOVIEW_MODE_RETURN_FROM_SHOW || !is_open()) return;
  if (preview.view && preview.view->is_ready()) preview.view->render();
}

// ---- drawing ----

int AnimalShowPanel::draw_derived() {
  ItemAnimalTheater* t = theatre();
  if (!t) return 1;
  if (!texture) texture = texture_manager.load("AnimShow", TextureManager::LOAD_2D);
  const InterfaceLayout& l = layout_animshow;
  view_2d.draw_part(x1, y1, "Fm0", l);
  view_2d.draw_part(x1 + 43, y1, "Fm1", l, ANIMAL_SHOW_WHITE, 0, 0, 0, -1, -1, -1, -1, 0, x1 + 381, y2);
  view_2d.draw_part(x1 + 382, y1, "Fm2", l);
  view_2d.draw_part(x1 + 419, y1, "Fm3", l, ANIMAL_SHOW_WHITE, 0, 0, 0, -1, -1, -1, -1, 0, x1 + 543, y2);
  view_2d.draw_part(x1 + 544, y1, "Fm4", l);
  view_2d.draw_part(x1 + 22, y1 + 35, "leaf", l);
  view_2d.draw_frame(x1 + 34, y1 + 52, x1 + 342, y1 + 357, "PreBg", layout_common);
  font_verdana12_bold_outline.draw_text(x1 + 24, y1 + 8, t_anshow.text_1(), ANIMAL_SHOW_WHITE, x1 + 174, 0, 1,
                                        2, 0, 1.0f, 1.0f, -1, 0, 0, ANIMAL_SHOW_SECOND);
  font_verdana10_bold_outline.draw_text_wrapped(x1 + 40, y1 + 62, x1 + 356, y1 + 102, t_anshow.text_2(),
                                                ANIMAL_SHOW_LABEL, 0, 1, 1, 1, 2, 0, 1.0f, 1.0f, 0, -1,
                                                ANIMAL_SHOW_SECOND);
  view_2d.draw_line(x1 + 40, y1 + 101, x1 + 347, y1 + 101, ANIMAL_SHOW_WHITE, ANIMAL_SHOW_WHITE);
  view_2d.draw_frame(x1 + 35, y1 + 113, x1 + 351, y1 + 390, "PreBg", layout_common);
  view_2d.draw_frame(x1 + 356, y1 + 62, x1 + 547, y1 + 185, "PreBg", layout_common);
  view_2d.draw_frame(x1 + 366, y1 + 71, x1 + 536, y1 + 174, "InBg", layout_common);
  view_2d.draw_part(x1 + 369, y1 + 73, "sABg", l);
  view_2d.draw_frame(x1 + 356, y1 + 192, x1 + 547, y1 + 390, "PreBg", layout_common);
  draw_details(*t);
  close_button.draw();
  // The queued 2-D parts go out before render_preview, so that the 3-D picture lies on its frame
  // and not under it. When rendering is impossible the batch is emptied, so its parts do not wait
  // for a later frame.
  if (view_2d.can_render())
    view_2d.render();
  else
    view_2d.clear_batch();
  render_preview();
  return 1;
}

void AnimalShowPanel::draw_details(ItemAnimalTheater& t) {
  const int first = std::min(row_bar.value, row_bar.maximum);
  for (int i = std::max(first, 0), k = 0; i < ROWS; ++i, ++k) {
    Button& row = rows[i];
    row.move(static_cast<std::int16_t>(x1 + ROW_X), static_cast<std::int16_t>(y1 + ROW_Y + ROW_STEP * k), -1,
             -1, false);
    row.draw();
    if (Unit* unit = animal_unit(row.id))
      font_verdana_10.draw_text(row.x1 + 8, row.y1 + 5, unit->display_name(), ANIMAL_SHOW_WHITE, -1, 0, 1, 2,
                                0, 1.0f, 1.0f, -1, 0, 0, ANIMAL_SHOW_SECOND);
  }
  view_2d.draw_part(x1 + 359, y1 + 195, "ASBg", layout_animshow);
  font_verdana10_bold_outline.draw_text(x1 + 361, y1 + 197, t_anshow.text_3(), ANIMAL_SHOW_WHITE, -1, 0, 1, 2,
                                        0, 1.0f, 1.0f, -1, 0, 0, ANIMAL_SHOW_SECOND);
  UnitAnimal* animal = selected_animal();
  if (animal) draw_animal_lines(t, *animal);
  // Set anew on each draw, so the button follows the theatre's answer as it changes; with no
  // animal chosen it is disabled.
  send_button.enabled = animal && t.can_admit(animal->id);
  send_button.draw();
}

void AnimalShowPanel::draw_animal_lines(ItemAnimalTheater& t, UnitAnimal& animal) {
  const Font2D& f = font_verdana10_bold_outline;
  // Draws the label and returns the x just past its text, so that a value can follow a label of
  // any width.
  const auto label = [&](std::int32_t y, const char* text) {
    f.draw_text_wrapped(x1 + LABEL_X, y1 + y, x1 + LABEL_RIGHT, y1 + y + 15, text, ANIMAL_SHOW_LABEL, 0, 1, 1,
                        1, 2, 0, 1.0f, 1.0f, 0, -1, ANIMAL_SHOW_SECOND);
    return x1 + 366 + f.text_width(text);
  };
  const auto value = [&](std::int32_t x, std::int32_t y, const char* text, std::int32_t right) {
    f.draw_text_wrapped(x, y1 + y, right, y1 + y + 15, text, ANIMAL_SHOW_WHITE, 0, 1, 1, 1, 2, 0, 1.0f, 1.0f,
                        0, -1, ANIMAL_SHOW_SECOND);
  };
  const std::int32_t name_x = label(236, t_anshow.text_4());
  f.draw_text(name_x, y1 + 236, animal.display_name(), ANIMAL_SHOW_WHITE, x1 + LABEL_RIGHT, 0, 1, 2, 0, 1.0f,
              1.0f, -1, 0, 0, ANIMAL_SHOW_SECOND);
  const std::int32_t sex_x = label(257, t_anshow.text_5());
  const bool male = is_male(animal.sex());
  const char* sex = t_anshow.text_10(male ? 1 : 2);
  value(sex_x, 257, sex, sex_x - 366 + VALUE_RIGHT);
  view_2d.draw_part(sex_x + 5 + f.text_width(sex), y1 + 257, male ? "icMale" : "icFeMa", layout_common);
  label(279, t_anshow.text_6());
  draw_bar(297, t_anshow.text_6(), animal.training_potential);
  label(320, t_anshow.text_7());
  draw_bar(339, t_anshow.text_7(), animal.training_level);
  const std::int32_t status_x = label(362, t_anshow.text_8());
  value(status_x, 362, t_anshow.text_11(static_cast<int>(status_of(t, animal))),
        status_x - 366 + VALUE_RIGHT);
}

void AnimalShowPanel::draw_bar(std::int32_t top, const char* label, float v) {
  const std::int32_t fx1 = x1 + 364, fy1 = y1 + top, fx2 = x1 + 466, fy2 = y1 + top + 24;
  view_2d.draw_frame(fx1, fy1, fx2, fy2, "PwrBgL", layout_common);
  // The last column is w - 1, so a width of 0 is skipped. The width is capped at the picture's
  // own, which covers values above 100.
  const std::int32_t w = bar_width(v);
  if (w > 0)
    if (const LayoutPart* bar = layout_common.find_part("PwrBarL"))
      view_2d.draw_part(x1 + 366, fy1 + 2, "PwrBarL", layout_common, ANIMAL_SHOW_WHITE, 0, 0, 0, 0, 0,
                        std::min<std::int32_t>(w, bar->width) - 1, bar->height - 1);
  help_text.hover_text(fx1, fy1, fx2, fy2, label, Util::format_short(static_cast<std::int16_t>(v), 1));
}
