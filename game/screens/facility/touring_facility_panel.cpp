#include "game/screens/facility/touring_facility_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/objects/boat_fleet.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_train_station.h"
#include "game/objects/item_train_track.h"
#include "game/objects/train_system.h"
#include "game/screens/kit/panel_rect.h"
#include "game/view/item_edit_command.h"
#include "game/view/item_move_command.h"
#include "game/view/shaped_item_command.h"
#include "game/view/zoo_view.h"

TouringFacilityPanel touring_facility_panel;

namespace {

constexpr Color TOURING_FACILITY_WHITE{255, 255, 255, 255};

struct TouringFacilityButtonSpec {
  const char* name;
  std::int16_t x, y;
  enum Kind { RELEASE, STEP, MODEL } kind;
  const char* tooltip;
};

// In TrainButton order.
constexpr TouringFacilityButtonSpec TRAIN[TouringFacilityPanel::TRAIN_BUTTON_COUNT] = {
    {"DClose", 44, 113, TouringFacilityButtonSpec::RELEASE, "TBTBOSU"},
    {"DOpen", 92, 113, TouringFacilityButtonSpec::RELEASE, "TBTBOSD"},
    {"Next", 256, 204, TouringFacilityButtonSpec::STEP, "TBTBTSU"},
    {"Last", 172, 204, TouringFacilityButtonSpec::STEP, "TBTBTSD"},
    {"TNor", 227, 149, TouringFacilityButtonSpec::RELEASE, "TBTBTDU"},
    {"TRev", 178, 149, TouringFacilityButtonSpec::RELEASE, "TBTBTDD"},
    {"T", 157, 232, TouringFacilityButtonSpec::MODEL, nullptr},
    {"T01", 201, 233, TouringFacilityButtonSpec::MODEL, nullptr},
    {"T02", 243, 233, TouringFacilityButtonSpec::MODEL, nullptr}};
// In BoatButton order.
constexpr TouringFacilityButtonSpec BOAT[TouringFacilityPanel::BOAT_BUTTON_COUNT] = {
    {"DClose", 44, 108, TouringFacilityButtonSpec::RELEASE, "TBBBOSU"},
    {"DOpen", 92, 108, TouringFacilityButtonSpec::RELEASE, "TBBBOSD"},
    {"Plus", 256, 182, TouringFacilityButtonSpec::STEP, "TBBBSBU"},
    {"Minus", 173, 182, TouringFacilityButtonSpec::STEP, "TBBBSBD"},
    {"Plus", 256, 212, TouringFacilityButtonSpec::STEP, "TBBBLBU"},
    {"Minus", 173, 212, TouringFacilityButtonSpec::STEP, "TBBBLBD"},
    {"BNor", 227, 135, TouringFacilityButtonSpec::RELEASE, "TBBBBDU"},
    {"BRev", 178, 135, TouringFacilityButtonSpec::RELEASE, "TBBBBDD"},
    {"Boat01", 162, 234, TouringFacilityButtonSpec::MODEL, nullptr},
    {"Boat02", 203, 234, TouringFacilityButtonSpec::MODEL, nullptr},
    {"Boat03", 246, 234, TouringFacilityButtonSpec::MODEL, nullptr}};

constexpr std::int16_t CLOSE_X = 295, CLOSE_Y = 3;
constexpr std::int16_t FARE_X1 = 178, FARE_Y1 = 285, FARE_X2 = 274, FARE_Y2 = 339, FARE_THUMB = 10;

void create_button(Button& b, const TouringFacilityButtonSpec& s) {
  const std::string n = s.name;
  if (s.kind == TouringFacilityButtonSpec::MODEL) {
    const std::string up = n + "U";
    b.create(0, 0, &layout_touringp, up.c_str(), up.c_str(), up.c_str(), up.c_str(), 0, 0, 0, 1, 1);
    b.tooltip_kind = 0;
    return;
  }
  const std::string up = n + "U", down = n + "D", over = n + "O", off = n + "Di";
  b.create(0, 0, &layout_touringp, up.c_str(), down.c_str(), over.c_str(), off.c_str(), 1, 0, 0, 1, 1);
  b.set_tooltip(s.tooltip);
  b.set_disabled_tooltip((std::string(s.tooltip) + "D").c_str());
}

// A step button's report: 1 left, 2 right (a held button repeats negated); 0 none.
int step_report(Button& b) {
  const int r = b.process_input(0, 0, -1, 1, 0, 1);
  return r < 0 ? -r : r;
}

// The held undo command is about the station: an edit of its track, or a
// move of it or of one of its pieces.
bool undo_is_about_station(const ItemTrainStation& s) {
  ZooCommand* held = zoo_view.last_action_undo.get();
  if (!held) return false;
  if (held->kind == ZOO_COMMAND_ITEM_EDIT)
    return static_cast<ItemEditCommand*>(held)->linked_item == s.item_id;
  if (held->kind != ZOO_COMMAND_ITEM_MOVE) return false;
  const std::int32_t moved = static_cast<ItemMoveCommand*>(held)->item_id;
  if (moved == s.item_id) return true;
  Item* item = item_array.get(moved);
  ItemTrainTrack* piece = item ? item->as_train_track() : nullptr;
  return piece && piece->station_id == s.item_id;
}

bool undo_is_about_ride(const ItemBoatRide& r) {
  ZooCommand* held = zoo_view.last_action_undo.get();
  return held && held->kind == ZOO_COMMAND_SHAPED_ITEM &&
         static_cast<ShapedItemCommand*>(held)->ride_id == r.item_id;
}

void touring_facility_place(Button& b, std::int32_t x, std::int32_t y) {
  b.move(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), -1, -1, false);
}

}  // namespace

std::int32_t TouringFacilityPanel::fare_position(float fare, float lowest, float step) {
  if (step == 0.0f || !std::isfinite(fare)) return 0;
  const float p = std::trunc((fare - lowest) / step);
  return static_cast<std::int32_t>(std::clamp(p, 0.0f, static_cast<float>(FARE_STEPS)));
}

float TouringFacilityPanel::fare_at(std::int32_t position, float lowest, float step) {
  return lowest + static_cast<float>(position) * step;
}

ItemTrainStation* TouringFacilityPanel::station() const {
  Item* item = shown_item > 0 ? item_array.get(shown_item) : nullptr;
  return item ? item->as_train_station() : nullptr;
}

ItemBoatRide* TouringFacilityPanel::ride() const {
  Item* item = shown_item > 0 ? item_array.get(shown_item) : nullptr;
  return item ? item->as_boat_ride() : nullptr;
}

int TouringFacilityPanel::init_derived() {
  set_home_rect(*this, X, Y, WIDTH, HEIGHT);
  slide_mode = 1;
  layout = &layout_touringp;
  create_widgets();
  return 1;
}

void TouringFacilityPanel::create_widgets() {
  close_button.create(0, 0, &layout_touringp, "CloseU", "CloseD", "CloseO", "CloseDi", 1, 0, 0, 1, 1);
  close_button.tooltip_kind = 0;
  for (int i = 0; i < TRAIN_BUTTON_COUNT; ++i) create_button(train_buttons[i], TRAIN[i]);
  for (int i = 0; i < BOAT_BUTTON_COUNT; ++i) create_button(boat_buttons[i], BOAT[i]);
  for (HScrollBar* bar : {&train_fare, &boat_fare}) {
    bar->create_slider(0, 0, 0, 0, FARE_THUMB, draw_fare_slider, 0, 1, 1);
    bar->layout = &layout_touringp;
    bar->set_range(0, FARE_STEPS, 0);
  }
  relayout();
}

void TouringFacilityPanel::relayout() {
  touring_facility_place(close_button, x1 + CLOSE_X, y1 + CLOSE_Y);
  for (int i = 0; i < TRAIN_BUTTON_COUNT; ++i)
    touring_facility_place(train_buttons[i], x1 + TRAIN[i].x, y1 + TRAIN[i].y);
  for (int i = 0; i < BOAT_BUTTON_COUNT; ++i)
    touring_facility_place(boat_buttons[i], x1 + BOAT[i].x, y1 + BOAT[i].y);
  for (HScrollBar* bar : {&train_fare, &boat_fare})
    bar->move(static_cast<std::int16_t>(x1 + FARE_X1), static_cast<std::int16_t>(y1 + FARE_Y1),
              static_cast<std::int16_t>(x1 + FARE_X2), static_cast<std::int16_t>(y1 + FARE_Y2));
}

int TouringFacilityPanel::deinit_derived() {
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  close_button.release();
  for (Button& b : train_buttons) b.release();
  for (Button& b : boat_buttons) b.release();
  train_fare.release();
  boat_fare.release();
  return 1;
}

void TouringFacilityPanel::open(std::int32_t item_id) {
  shown_item = item_id;
  Panel::show();
}

// ---- the controls follow the ride ----

void TouringFacilityPanel::sync_controls() {
  if (ItemTrainStation* s = station()) sync_train(*s);
  if (ItemBoatRide* r = ride()) sync_boat(*r);
}

void TouringFacilityPanel::sync_train(ItemTrainStation& s) {
  const TrainTrackSettings& c = train_track_settings;
  const bool idle = s.system == nullptr;
  const bool reverse = (s.flags & ItemTrainStation::FLAG_REVERSE) != 0;
  train_buttons[CLOSE_LINE].enabled = s.is_open();
  train_buttons[OPEN_LINE].enabled = !s.is_open() && s.segment_count() >= 2 && s.units_inside() == 0;
  train_buttons[MORE_TRAINS].enabled = s.car_count < c.max_cars && idle;
  train_buttons[FEWER_TRAINS].enabled = s.car_count > c.min_cars && idle;
  train_buttons[TRAIN_NORMAL].enabled = reverse && idle;
  train_buttons[TRAIN_REVERSE].enabled = !reverse && idle;
  for (int m = 0; m < 3; ++m) {
    train_buttons[TRAIN_MODEL_0 + m].set_pressed(s.model_variant == m);
    train_buttons[TRAIN_MODEL_0 + m].enabled = idle;
  }
  train_fare.set_range(0, FARE_STEPS, fare_position(s.admission, c.min_admission, c.step_admission));
}

void TouringFacilityPanel::sync_boat(ItemBoatRide& r) {
  const BoatConstants& c = boat_constants;
  const bool idle = r.fleet == nullptr;
  const bool reverse = r.runs_backwards();
  boat_buttons[CLOSE_RIDE].enabled = r.is_open();
  boat_buttons[OPEN_RIDE].enabled = r.closed && !r.is_open() && idle;
  boat_buttons[MORE_SMALL].enabled = static_cast<float>(r.small_boats) < c.max_boats && idle;
  boat_buttons[FEWER_SMALL].enabled = r.small_boats > 0 && idle;
  boat_buttons[MORE_LARGE].enabled = static_cast<float>(r.big_boats) < c.max_boats && idle;
  boat_buttons[FEWER_LARGE].enabled = r.big_boats > 0 && idle;
  boat_buttons[BOAT_NORMAL].enabled = reverse && idle;
  boat_buttons[BOAT_REVERSE].enabled = !reverse && idle;
  for (int m = 0; m < 3; ++m) {
    boat_buttons[BOAT_MODEL_1 + m].set_pressed(r.boat_model == m + 1);
    boat_buttons[BOAT_MODEL_1 + m].enabled = idle;
  }
  boat_fare.set_range(0, FARE_STEPS, fare_position(r.admission, c.min_admission, c.admission_step));
}

// ---- input ----

int TouringFacilityPanel::process_input_derived(bool handled) {
  if (!is_open() || handled) return 0;
  sync_controls();
  const bool consumed = input.press_count_in(x1, y1, x2, y2, 1) || input.released_in(x1, y1, x2, y2, 1);
  if (close_button.process_input() > 0) {
    hide();
    return 1;
  }
  bool used = false;
  if (ItemTrainStation* s = station())
    used = train_input(*s);
  else if (ItemBoatRide* r = ride())
    used = boat_input(*r);
  return used || consumed ? 1 : 0;
}

bool TouringFacilityPanel::train_input(ItemTrainStation& s) {
  const TrainTrackSettings& c = train_track_settings;
  Button* b = train_buttons;
  if (b[CLOSE_LINE].process_input() > 0) {
    s.close();
    return true;
  }
  if (b[OPEN_LINE].process_input() > 0) {
    s.open();
    if (undo_is_about_station(s)) zoo_view.set_undo_command(nullptr, 0);
    return true;
  }
  if (const int r = step_report(b[MORE_TRAINS])) {
    s.car_count = r == 2 ? c.max_cars : static_cast<std::uint8_t>(std::min<int>(s.car_count + 1, c.max_cars));
    return true;
  }
  if (const int r = step_report(b[FEWER_TRAINS])) {
    s.car_count = r == 2 ? c.min_cars : static_cast<std::uint8_t>(std::max<int>(s.car_count - 1, c.min_cars));
    return true;
  }
  if (b[TRAIN_NORMAL].process_input() > 0) {
    s.flags &= static_cast<std::uint8_t>(~ItemTrainStation::FLAG_REVERSE);
    return true;
  }
  if (b[TRAIN_REVERSE].process_input() > 0) {
    s.flags |= ItemTrainStation::FLAG_REVERSE;
    return true;
  }
  for (int m = 0; m < 3; ++m)
    if (b[TRAIN_MODEL_0 + m].process_input() != 0) {
      s.model_variant = static_cast<std::uint8_t>(m);
      return true;
    }
  const std::int32_t before = train_fare.value;
  if (train_fare.process_input() != 0) {
    if (train_fare.value != before)
      s.admission = fare_at(train_fare.value, c.min_admission, c.step_admission);
    return true;
  }
  return false;
}

bool TouringFacilityPanel::boat_input(ItemBoatRide& r) {
  const BoatConstants& c = boat_constants;
  const auto most = static_cast<std::int16_t>(c.max_boats);
  Button* b = boat_buttons;
  if (b[CLOSE_RIDE].process_input() > 0) {
    r.close();
    return true;
  }
  if (b[OPEN_RIDE].process_input() > 0) {
    r.open();
    if (undo_is_about_ride(r)) zoo_view.set_undo_command(nullptr, 0);
    return true;
  }
  const struct {
    BoatButton button;
    std::int16_t& count;
    int step;
  } steps[] = {{MORE_SMALL, r.small_boats, 1},
               {FEWER_SMALL, r.small_boats, -1},
               {MORE_LARGE, r.big_boats, 1},
               {FEWER_LARGE, r.big_boats, -1}};
  for (const auto& s : steps)
    if (const int report = step_report(b[s.button])) {
      const std::int16_t far = s.step > 0 ? most : std::int16_t{0};
      s.count = report == 2 ? far : static_cast<std::int16_t>(std::clamp<int>(s.count + s.step, 0, most));
      return true;
    }
  if (b[BOAT_NORMAL].process_input() > 0) {
    r.ride_flags &= static_cast<std::uint8_t>(~ItemBoatRide::FLAG_BACKWARDS);
    return true;
  }
  if (b[BOAT_REVERSE].process_input() > 0) {
    r.ride_flags |= ItemBoatRide::FLAG_BACKWARDS;
    return true;
  }
  for (int m = 0; m < 3; ++m)
    if (b[BOAT_MODEL_1 + m].process_input() != 0) {
      r.boat_model = static_cast<std::uint8_t>(m + 1);
      return true;
    }
  const std::int32_t before = boat_fare.value;
  if (boat_fare.process_input() != 0) {
    if (boat_fare.value != before) r.admission = fare_at(boat_fare.value, c.min_admission, c.admission_step);
    return true;
  }
  return false;
}

// ---- drawing ----

int TouringFacilityPanel::draw_derived() {
  if (!texture) texture = texture_manager.load("TOURINGP", TextureManager::LOAD_2D);
  const InterfaceLayout& l = layout_touringp;
  view_2d.draw_part(x1, y1, "Bg0", l);
  view_2d.draw_part(x1 + 42, y1, "Bg1", l, TOURING_FACILITY_WHITE, 0, 0, 0, -1, -1, -1, -1, 0, x1 + 209, y2);
  view_2d.draw_part(x1 + 210, y1, "Bg2", l);
  view_2d.draw_part(x1 + 249, y1, "Bg3", l, TOURING_FACILITY_WHITE, 0, 0, 0, -1, -1, -1, -1, 0, x1 + 280, y2);
  view_2d.draw_part(x1 + 281, y1, "Bg4", l);
  view_2d.draw_frame(x1 + 32, y1 + 99, x1 + 287, y1 + 350, "PreBg", l);
  ItemTrainStation* s = station();
  ItemBoatRide* r = s ? nullptr : ride();
  if (!s && !r) return 1;
  sync_controls();
  if (s)
    draw_train(*s);
  else
    draw_boat(*r);
  close_button.draw();
  register_hints();
  return 1;
}

void TouringFacilityPanel::draw_count(std::int32_t bx1, std::int32_t by1, std::int32_t bx2, std::int32_t by2,
                                      std::int32_t n) {
  view_2d.draw_frame(x1 + bx1, y1 + by1, x1 + bx2, y1 + by2, "TextBg", layout_touringp);
  font_verdana_10_bold.draw_text_centred(x1 + bx1, y1 + by1, x1 + bx2, y1 + by2, Util::format_int(n, 1),
                                         TOURING_FACILITY_WHITE);
}

void TouringFacilityPanel::draw_part_with_tip(const char* part, std::int32_t x, std::int32_t y,
                                              std::int32_t w, std::int32_t h, const char* topic) {
  view_2d.draw_part(x1 + x, y1 + y, part, layout_touringp);
  help_text.hover_topic(x1 + x, y1 + y, x1 + x + w - 1, y1 + y + h - 1, topic);
}

// What the train and boat pages share: the open state, the direction, the
// fare box, the chosen model's mark, the heading and the rule.
void TouringFacilityPanel::draw_common(std::int32_t open_y, bool open, std::int32_t reverse_y, bool reverse,
                                       const char* entry_tip, float fare, std::int32_t select_x,
                                       std::int32_t select_y) {
  view_2d.draw_frame(x1 + 41, y1 + 236, x1 + 276, y1 + 261, "TextBgL", layout_touringp);
  font_verdana_10_bold.draw_text_centred(x1 + 190, y1 + open_y, x1 + 260, y1 + open_y + 20,
                                         t_tourin.text_1(open ? 1 : 0), TOURING_FACILITY_WHITE);
  font_verdana_10_bold.draw_text_centred(x1 + 50, y1 + reverse_y, x1 + 140, y1 + reverse_y + 20,
                                         t_tourin.text_3(reverse ? 1 : 0), TOURING_FACILITY_WHITE);
  view_2d.draw_frame(x1 + 58, y1 + 302, x1 + 166, y1 + 320, "TextBg", layout_touringp);
  draw_part_with_tip("entry", 38, 292, 36, 28, entry_tip);
  font_verdana_10_bold.draw_text_centred(x1 + 58, y1 + 302, x1 + 166, y1 + 320, Util::format_money(fare, 2),
                                         TOURING_FACILITY_WHITE);
  if (select_x >= 0) view_2d.draw_part(select_x - 12, select_y + 6, "select", layout_touringp);
  font_verdana_10_bold.draw_text(x1 + 80, y1 + 244, t_tourin.text_9(), TOURING_FACILITY_WHITE);
  view_2d.draw_line(x1 + 42, y1 + 274, x1 + 277, y1 + 274, TOURING_FACILITY_WHITE, TOURING_FACILITY_WHITE);
}

void TouringFacilityPanel::draw_train(ItemTrainStation& s) {
  const TrainTrackSettings& c = train_track_settings;
  view_2d.draw_part(x1 + 41, y1 + 111, "ID_0", layout_touringp);
  view_2d.draw_part(x1 + 41, y1 + 147, "ID_1", layout_touringp);
  const std::int32_t riders = s.system ? s.system->rider_count() : 0;
  draw_part_with_tip("station", 44, 51, 47, 43, "TBTSVCin");
  draw_count(93, 73, 144, 91, s.units_inside() - riders);
  draw_part_with_tip("wtrain", 181, 60, 49, 34, "TBTSVCon");
  draw_count(232, 73, 283, 91, riders);
  std::int32_t select_x = -1;
  for (int m = 0; m < 3; ++m)
    if (train_buttons[TRAIN_MODEL_0 + m].pressed) select_x = train_buttons[TRAIN_MODEL_0 + m].x1;
  draw_common(110, s.is_open(), 162, (s.flags & ItemTrainStation::FLAG_REVERSE) != 0, "TBTSAdFe", s.admission,
              select_x, train_buttons[TRAIN_MODEL_0].y1);
  static constexpr const char* SHORT[] = {"Tsmall", "T01S", "T02S"};
  static constexpr const char* LONG[] = {"Tlarge", "T01L", "T02L"};
  const int model = std::min<int>(s.model_variant, 2);
  if (s.car_count == c.min_cars)
    draw_part_with_tip(SHORT[model], 62, 195, 83, 27, "TBTSNumT");
  else
    draw_part_with_tip(LONG[model], 37, 195, 131, 27, "TBTSNumT");
  view_2d.draw_frame(x1 + 168, y1 + 202, x1 + 276, y1 + 220, "TextBg", layout_touringp);
  font_verdana_10_bold.draw_text_centred(
      x1 + 168, y1 + 202, x1 + 276, y1 + 220,
      t_tourin.text_2(static_cast<std::int8_t>(s.car_count - c.min_cars + 1)), TOURING_FACILITY_WHITE);
  for (Button& b : train_buttons) b.draw();
  train_fare.draw();
  font_verdana12_bold_outline.draw_text(x1 + 25, y1 + 10, t_tourin.text_4(), TOURING_FACILITY_WHITE);
}

void TouringFacilityPanel::draw_boat(ItemBoatRide& r) {
  for (const auto& [part, y] : {std::pair{"ID_0", 106}, {"ID_1", 133}, {"ID_2", 176}, {"ID_2", 206}})
    view_2d.draw_part(x1 + 41, y1 + y, part, layout_touringp);
  const std::int32_t riders = r.fleet ? r.fleet->rider_count() : 0;
  draw_part_with_tip("pier", 36, 57, 54, 38, "TBBSVCin");
  draw_count(93, 73, 144, 91, r.units_inside() - riders);
  draw_part_with_tip("boat", 173, 62, 57, 33, "TBBSVCon");
  draw_count(232, 73, 283, 91, riders);
  std::int32_t select_x = -1;
  for (int m = 0; m < 3; ++m)
    if (boat_buttons[BOAT_MODEL_1 + m].pressed) select_x = boat_buttons[BOAT_MODEL_1 + m].x1;
  draw_common(106, r.is_open(), 148, r.runs_backwards(), "TBBSAdFe", r.admission, select_x,
              boat_buttons[BOAT_MODEL_1].y1);
  draw_part_with_tip("Bsmall", 53, 174, 63, 27, "TBBSNumB");
  draw_part_with_tip("Blarge", 53, 204, 77, 27, "TBBSNumB");
  font_verdana_10_bold.draw_text_centred(x1 + 186, y1 + 180, x1 + 256, y1 + 196,
                                         Util::format_int(r.small_boats, 1), TOURING_FACILITY_WHITE);
  font_verdana_10_bold.draw_text_centred(x1 + 186, y1 + 210, x1 + 256, y1 + 226,
                                         Util::format_int(r.big_boats, 1), TOURING_FACILITY_WHITE);
  for (Button& b : boat_buttons) b.draw();
  boat_fare.draw();
  font_verdana12_bold_outline.draw_text(x1 + 25, y1 + 10, t_tourin.text_10(), TOURING_FACILITY_WHITE);
}

void TouringFacilityPanel::register_hints() {
  const auto hint_over = [](const Button& b, const char* topic) {
    help_text.hover_topic(b.x1, b.y1, b.x2, b.y2, topic);
  };
  if (ItemTrainStation* s = station()) {
    if (!train_buttons[OPEN_LINE].enabled && s->is_open()) hint_over(train_buttons[OPEN_LINE], "TBT_Open");
    if (!s->system) return;
    const struct {
      TrainButton button;
      const char* topic;
    } hints[] = {{MORE_TRAINS, "TBT_IncS"},
                 {FEWER_TRAINS, "TBT_DecS"},
                 {TRAIN_NORMAL, "TBT_DirN"},
                 {TRAIN_REVERSE, "TBT_DirR"}};
    for (const auto& h : hints)
      if (!train_buttons[h.button].enabled) hint_over(train_buttons[h.button], h.topic);
  } else if (ItemBoatRide* r = ride()) {
    if (r->is_open()) hint_over(boat_buttons[OPEN_RIDE], "TBB_Open");
  }
}

// ---- the fare sliders ----

bool draw_fare_slider(HScrollBar& bar) {
  const InterfaceLayout& l = bar.layout ? *bar.layout : layout_touringp;
  const std::int32_t bx1 = bar.x1, by1 = bar.y1, bx2 = bar.x2;
  const std::int32_t thumb = bar.thumb_start();
  view_2d.draw_part(bx1, by1, "VolBg", l);
  if (thumb > bx1 + 7)
    if (const LayoutPart* vol = l.find_part("Vol")) {
      const std::int32_t w = std::min<std::int32_t>(thumb - (bx1 + 7), vol->width);
      view_2d.draw_part(bx1 + 7, by1, "Vol", l, TOURING_FACILITY_WHITE, 0, 0, 0, 0, 0, w - 1, vol->height - 1,
                        0, bx1 + 7 + w - 1, by1 + vol->height - 1);
    }
  view_2d.draw_part(bx1, by1 + 46, "HSBar0", l);
  view_2d.draw_part(bx1 + 7, by1 + 46, "HSBar1", l, TOURING_FACILITY_WHITE, 0, 0, 0, -1, -1, -1, -1, 0,
                    bx2 - 8, -1);
  view_2d.draw_part(bx2 - 7, by1 + 46, "HSBar2", l);
  const char* state = bar.dragging                                   ? "circleD"
                      : input.mouse_in_rect(bx1, by1, bx2, by1 + 54) ? "circleO"
                                                                     : "circleU";
  view_2d.draw_part(thumb, by1 + 43, state, l);
  return true;
}
