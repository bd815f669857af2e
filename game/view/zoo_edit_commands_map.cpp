// The developer commands that change the whole map at once (terrain type,
// marked heights, base terrain, the half turn of kind-65 items), the rides'
// switches and the camera's ride-along view.
#include <algorithm>
#include <cstdio>
#include <string>

#include "game/data/terrain_res.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/objects/train_system.h"
#include "game/view/zoo_edit_menu.h"
#include "game/view/zoo_edit_prompts.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace prompts = zoo_edit_prompts;

namespace {

// The limits shown in the height prompt and applied to the answer.
constexpr float LOWEST = -40.0f, HIGHEST = 448.0f;
constexpr std::int16_t HALF_TURN_KIND = 65;
constexpr std::uint8_t REDRAW_GROUND = 2, REDRAW_ALL = 7;

// The terrain type named by a texture file chosen in TEXTURE\TERRAIN\ (its base name); 0 for none.
std::int16_t ask_terrain_texture() {
  std::string path;
  if (!prompts::ask_file("(^_^) Choose Terrain Texture (^_^)", "TEXTURE\\TERRAIN\\", "", path)) return 0;
  // Without a backslash find_last_of() gives npos, and npos + 1 wraps to 0, so the whole string is
  // kept. The name is then cut at its first dot: "TEXTURE\TERRAIN\a.b.c" becomes "a".
  std::string base = path.substr(path.find_last_of('\\') + 1);
  if (const std::size_t dot = base.find('.'); dot != std::string::npos) base.resize(dot);
  return terrain_res.find_terrain(base.c_str());
}

// Replaces only the bits under CORNER_TERRAIN_MASK and keeps the rest of the byte. The border
// planes are built again after the change, so the byte must be written first.
void set_base_terrain(Zoo& zoo, std::int16_t type) {
  zoo.base_terrain = static_cast<std::uint8_t>((zoo.base_terrain & ~CORNER_TERRAIN_MASK) | (type & CORNER_TERRAIN_MASK));
  zoo.invalidate_border_planes();
  zoo.build_border_planes();
}

// Stations are numbered from 1, and one without a train system is passed over. The trains are
// placed only after their system has restarted in the chosen mode.
void restart_trains(bool mode_on) {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  for (std::int32_t n = 1; n <= zoo->train_station_count(); ++n) {
    ItemTrainStation* station = zoo->train_station(n);
    TrainSystem* system = station ? station->system : nullptr;
    if (!system) continue;
    mode_on ? system->restart_mode_on() : system->restart_mode_off();
    system->place_trains(1, 0.0f);
  }
}

}  // namespace

void ZooEditMenu::paint_all_terrain(PopupMenu&) {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  const std::int16_t type = ask_terrain_texture();
  // Zero covers both a cancelled question and a name with no terrain type; either way the map
  // stays as it was.
  if (type == 0) return;
  for (ZooCorner& c : zoo->corner_grid()) c.set_terrain_type(static_cast<std::uint8_t>(type));
  zoo->invalidate_all(REDRAW_GROUND);
}

void ZooEditMenu::set_marked_height(PopupMenu&) {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  char prompt[64];
  std::snprintf(prompt, sizeof prompt, "Set height (%.2f to %.2f)", static_cast<double>(LOWEST),
                static_cast<double>(HIGHEST));
  float height = 0.0f;
  if (!prompts::ask_float(prompt, "0", height, prompts::HEIGHT_TEXT_SIZE)) return;
  // An answer outside the range is pulled to the nearest limit rather than refused: 500 becomes
  // 448 and -100 becomes -40.
  height = std::clamp(height, LOWEST, HIGHEST);
  for (ZooCorner& c : zoo->corner_grid())
    if (c.has(CORNER_BUILDABLE)) c.z = height;
  // Runs once over the whole map after the last corner is set, so the recalculation sees the
  // finished heights.
  zoo->recal_everything_after_adjust_z(0, 0, zoo->width - 1, zoo->height - 1, true);
  zoo->invalidate_all(REDRAW_ALL);
}

void ZooEditMenu::choose_base_terrain(PopupMenu&) {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  // Type 0 means no choice here and changes nothing; clear_base_terrain() is the way to set 0.
  if (const std::int16_t type = ask_terrain_texture(); type != 0) set_base_terrain(*zoo, type);
}

void ZooEditMenu::clear_base_terrain(PopupMenu&) {
  if (Zoo* zoo = zoo_view.current_zoo()) set_base_terrain(*zoo, 0);
}

void ZooEditMenu::train_mode_on(PopupMenu&) { restart_trains(true); }

void ZooEditMenu::train_mode_off(PopupMenu&) { restart_trains(false); }

void ZooEditMenu::next_camera_mode(PopupMenu&) {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  // Steps through 0 to 7 and then starts again: 6 gives 7, and 7 gives 0.
  zoo_view.ride_view_kind = static_cast<std::int8_t>(zoo_view.ride_view_kind >= 7 ? 0 : zoo_view.ride_view_kind + 1);
  char text[32];
  std::snprintf(text, sizeof text, "Camera Mode: %d", zoo_view.ride_view_kind);
  prompts::report(text);
  // Only when update_follow() returns false does the view turn to the first train station, if the
  // zoo has one.
  if (zoo_view.update_follow()) return;
  if (ItemTrainStation* station = zoo->train_station_count() > 0 ? zoo->train_station(1) : nullptr)
    zoo_view.follow_item(static_cast<std::uint32_t>(station->item_id));
}

void ZooEditMenu::toggle_roller_coaster(PopupMenu&) {
  // Flips the shared track setting only; no train system is restarted here.
  train_track_settings.roller_coaster = !train_track_settings.roller_coaster;
  prompts::report(train_track_settings.roller_coaster ? "Roller coaster mode ON." : "Roller coaster mode OFF.");
}

void ZooEditMenu::toggle_dev_switch(PopupMenu&) { zoo_view.dev_switches ^= 0x40; }

// Flips the lowest bit alone, because grid_options also holds the debug research and morale
// switches.
void ZooEditMenu::toggle_grid_switch(PopupMenu&) { zoo_view.grid_options ^= 0x01; }

void ZooEditMenu::turn_kind65_items(PopupMenu&) {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  // Count and lookup get the same second argument, so that n runs over the same set of items in
  // both.
  for (std::int32_t n = 1; n <= zoo->item_count(true); ++n) {
    Item* item = zoo->item(n, true);
    if (!item || item->item_type().kind != HALF_TURN_KIND) continue;
    // Half of the eight directions is 4, and the remainder keeps the result in 0 to 7: 1 becomes 5
    // and 6 becomes 2. Running the command twice restores the old facing.
    item->direction = static_cast<std::uint8_t>((item->direction + 4) % 8);
    // Leaving the scene without fading brings it back with the new facing.
    if (item->actor) item->remove_from_scene(false);
  }
}
