// The developer commands that make, load and save zoo maps, switch display
// and option bytes, set the cash and choose what the developer modes place.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/config.h"
#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/model/actor_display_options.h"
#include "game/data/model_res.h"
#include "game/data/terrain_res.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/objects/decor_res.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/view/zoo_edit_menu.h"
#include "game/view/zoo_edit_prompts.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_file.h"
#include "game/zoo/zoo_file_array.h"

namespace prompts = zoo_edit_prompts;

namespace {

constexpr std::int16_t NEW_ZOO_MESSAGE = 23;
constexpr std::int16_t PLAYER_GROUP = 1;
constexpr std::int16_t ENTRANCE_KIND = 55, WALL_KIND = 168, WALL_ITEM_KIND = 169, WALL_CLASS = 37;
constexpr const char* ZOO_FOLDER = "ZOO\\";

// The group that owns the zoo on view, so that a new zoo goes to the same owner. Without a zoo, or
// when its group is not found, it falls back to PLAYER_GROUP.
std::int16_t player_group_id() {
  Zoo* zoo = zoo_view.current_zoo();
  return zoo && zoo->group() ? zoo->group_id : PLAYER_GROUP;
}

// Shows the new zoo and posts the new-zoo message with its firm's name.
void show_new_zoo(Zoo& zoo, const char* firm_name) {
  Firm* firm = zoo.firm();
  // A null firm_name keeps the name the firm already has, which is how new_zoo calls this. The
  // renaming comes before the message, so the message carries the new name.
  if (firm && firm_name) firm->set_name(firm_name);
  zoo_view.set_zoo(zoo.id);
  if (firm) firm->post_message(NEW_ZOO_MESSAGE, 0, firm->name());
}

// Names of the item types that pass the test, with their ids in `ids`.
template <class Test>
std::vector<std::string> item_names(Test test, std::vector<std::int16_t>& ids) {
  std::vector<std::string> names;
  // Types count from 1. Names and ids grow together, so an index into one list fits the other.
  for (int i = 1; i <= item_res.count(); ++i)
    if (test(item_res[i])) {
      names.emplace_back(item_res[i].name);
      ids.push_back(static_cast<std::int16_t>(i));
    }
  return names;
}

}  // namespace

void ZooEditMenu::new_zoo(PopupMenu&) {
  Zoo* zoo = zoo_view.current_zoo();
  std::int32_t width = 0, height = 0;
  if (!prompts::ask_int("Enter zoo width", zoo ? zoo->width : 50, width)) return;
  if (!prompts::ask_int("Enter zoo height", zoo ? zoo->height : 50, height)) return;
  // Both sides must lie within 1 to MAX_SIDE. Other sizes end the command without a message.
  if (width < 1 || width > Zoo::MAX_SIDE || height < 1 || height > Zoo::MAX_SIDE) return;
  if (Zoo* made = zoo_array.add_zoo(nullptr, player_group_id(), width, height, false)) show_new_zoo(*made, nullptr);
}

void ZooEditMenu::load_zoo_file(PopupMenu&) {
  std::string path;
  if (!prompts::ask_file("(^_^) Load ZooFile (^_^)", ZOO_FOLDER, "ZOO", path)) return;
  if (!is_plain_file(path)) return;
  // Cuts the four characters of the folder prefix, so "ZOO\PARK.ZOO" becomes "PARK.ZOO". The path
  // must therefore begin with ZOO_FOLDER.
  const std::string chosen = path.substr(std::strlen(ZOO_FOLDER));
  // Searched from the newest entry down, so of two entries with the same file name the later one
  // is loaded.
  for (std::int32_t i = zoo_file_array.size(); i >= 1; --i) {
    ZooFile* entry = zoo_file_array.get(i);
    if (!entry) continue;
    const std::string& p = entry->path();
    // Either slash ends the folder part. A path without one is already a bare file name.
    const std::size_t cut = p.find_last_of("\\/");
    const std::string name = cut == std::string::npos ? p : p.substr(cut + 1);
    // The lengths are compared first because std::equal reads as many characters of chosen as name
    // has. The casts keep negative char values out of toupper, which does not accept them.
    if (name.size() != chosen.size() || !std::equal(name.begin(), name.end(), chosen.begin(), [](char a, char b) {
          return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
        }))
      continue;
    char base[ZooFile::NAME_FIELD] = {};
    entry->base_name(base);
    // add_zoo's second argument names the owning group everywhere; the
    // header's kind byte would hand the zoo to whichever group has that
    // number, so the player's company owns it.
    if (Zoo* made = zoo_array.add_zoo(entry, player_group_id(), entry->width, entry->height, false))
      show_new_zoo(*made, base);
    return;
  }
}

void ZooEditMenu::save_zoo_file(PopupMenu&) {
  Zoo* zoo = zoo_view.current_zoo();
  std::string path;
  if (!zoo || !prompts::ask_file("(^_^) Save ZooFile (^_^)", ZOO_FOLDER, "ZOO", path)) return;
  // Made before the save, which needs the folder to exist.
  Util::create_folder("ZOO");
  ZooFile* file = zoo_file_array.add_file(nullptr);
  if (!file) return;
  // The path is set before save, which is given only the zoo.
  file->set_path(path);
  file->save(*zoo);
  zoo_file_array.scan();
}

void ZooEditMenu::toggle_actor_display(PopupMenu& entry) {
  const std::int32_t id = entry.id;
  // These options switch by themselves. Ids 3 and 7 carry others along, and the rest are ignored.
  static constexpr std::int8_t ALONE[] = {10, 11, 12, 13, 17};
  const bool alone = std::find(std::begin(ALONE), std::end(ALONE), id) != std::end(ALONE);
  if (id != 3 && id != 7 && !alone) return;
  const std::int8_t index = static_cast<std::int8_t>(id);
  // An option that is 0 now is to be switched on, and a nonzero one off.
  const bool on = actor_display_option(index) == 0;
  set_actor_display_option(index, on);
  if (id == 3)
    for (std::int8_t other : {5, 6, 9}) set_actor_display_option(other, on);
  if (id == 7) set_actor_display_option(8, on);
  char text[300];
  const char* name = entry.user_data ? static_cast<const char*>(entry.user_data) : "";
  // The entry's name is an argument and not part of the format, so a percent sign in it is
  // harmless. Text beyond 299 characters is cut.
  std::snprintf(text, sizeof text, on ? "%s is shown." : "%s is hidden.", name);
  prompts::report(text);
}

void ZooEditMenu::toggle_config_option(PopupMenu& entry) {
  switch (entry.id) {
    case 0:
      config.show_particles = config.show_particles == 0 ? 1 : 0;
      break;
    case 1:
      // Every level above 0 goes to 0, and 0 goes to 3. A level of 1 switched off and on again
      // therefore comes back as 3, as it does for visitors below.
      config.animal_bubble_level = config.animal_bubble_level > 0 ? 0 : 3;
      break;
    case 2:
      config.visitor_bubble_level = config.visitor_bubble_level > 0 ? 0 : 3;
      break;
    default:
      return;
  }
  // Reached only after a change, since an unknown id has already returned.
  config.save_default();
}

void ZooEditMenu::set_cash(PopupMenu&) {
  // The cash is always that of PLAYER_GROUP, whichever group owns the zoo on view.
  Group* group = group_array.get(PLAYER_GROUP);
  if (!group) return;
  char offered[64];
  std::snprintf(offered, sizeof offered, "%f", static_cast<double>(group->cash()));
  float cash = 0.0f;
  if (!prompts::ask_float("Enter player cash", offered, cash)) return;
  // The balance takes a difference, not a total: with 500 in hand, entering 800 books 300 and
  // entering 200 books -300.
  group->add_to_balance(0, cash - group->cash());
}

void ZooEditMenu::enter_mode(PopupMenu& entry) {
  // Checked on the full id, before the cast to eight bits could turn a large number into a valid
  // mode.
  if (entry.id < 0 || entry.id >= ZOOVIEW_MODE_COUNT) return;
  zoo_view.set_mode(static_cast<std::int8_t>(entry.id), true);
}

void ZooEditMenu::choose_model(PopupMenu& entry) {
  if (!zoo_view.current_zoo()) return;
  // The menu entry picks the table: id 0 lists the models, any other id the decor.
  const bool decor = entry.id != 0;
  std::vector<std::string> names;
  if (decor)
    for (int i = 1; i <= decor_res.count; ++i) names.emplace_back(decor_res[i].name);
  else
    for (int i = 1; i <= model_res.count(); ++i) names.emplace_back(model_res[i].name);
  std::int32_t index = 0;
  if (!prompts::ask_choice("(O:o) Choose Model (o:O)", names, index)) return;
  // The choice counts from 0 and both tables from 1, so index 4 means entry 5. The number means
  // nothing without decor_table, which says which table it belongs to.
  zoo_view.decor_id = static_cast<std::int16_t>(index + 1);
  zoo_view.decor_table = decor ? 1 : 0;
  zoo_view.decor_heading = 0.0f;
  zoo_view.set_mode(ZOOVIEW_MODE_ADD_DECOR, true);
}

void ZooEditMenu::set_snap_size(PopupMenu&) {
  char offered[64];
  std::snprintf(offered, sizeof offered, "%f", static_cast<double>(zoo_view.decor_snap));
  float snap = 0.0f;
  // A step of nothing (or less) would divide the ground hit by zero.
  if (prompts::ask_float("Enter snap size", offered, snap) && snap > 0.0f) zoo_view.decor_snap = snap;
}

void ZooEditMenu::choose_entrance(PopupMenu&) {
  Zoo* zoo = zoo_view.current_zoo();
  // A zoo that already has an entrance is left alone, so the old one must be removed before
  // another can be chosen.
  if (!zoo || zoo->entrance()) return;
  std::vector<std::int16_t> ids;
  const auto names = item_names([](const ItemType& t) { return t.kind == ENTRANCE_KIND; }, ids);
  std::int32_t index = 0;
  if (!prompts::ask_choice("(O:o) Choose Entrance (o:O)", names, index)) return;
  // The type is looked up again by its name, and 0 means that no type was found.
  const std::int16_t type = static_cast<std::int16_t>(item_res.find(names[static_cast<std::size_t>(index)].c_str()));
  if (type == 0) return;
  zoo_view.place_type = type;
  zoo_view.set_mode(ZOOVIEW_MODE_PLACE_ENTRANCE, true);
  input.clear_buttons();
}

// The entrance, then the gates the firm lists with it, the last first.
void ZooEditMenu::remove_entrance(PopupMenu&) {
  Zoo* zoo = zoo_view.current_zoo();
  Firm* firm = zoo ? zoo->firm() : nullptr;
  if (!firm) return;
  // A missing entrance does not end the command, and the firm's gates are still removed.
  if (Item* entrance = zoo->entrance()) zoo->remove_item(*entrance, false, true, true);
  // Counting down keeps the remaining numbers valid should a removal shorten the firm's list.
  for (int n = firm->auto_door_count(); n >= 1; --n)
    if (Item* gate = item_array.get(firm->auto_door(n))) zoo->remove_item(*gate, false, true, true);
}

void ZooEditMenu::choose_wall(PopupMenu&) {
  if (!zoo_view.current_zoo()) return;
  std::vector<std::int16_t> ids;
  const auto names = item_names([](const ItemType& t) { return t.item_class == WALL_CLASS; }, ids);
  std::int32_t index = 0;
  if (!prompts::ask_choice("(O:o) Choose Wall (o:O)", names, index)) return;
  // The list holds only the types that passed the test, so its index must go through ids to become
  // a type number.
  const std::int16_t type = ids[static_cast<std::size_t>(index)];
  const std::int16_t kind = item_res[type].kind;
  // The class can hold other kinds as well, and choosing one of those changes nothing.
  if (kind != WALL_KIND && kind != WALL_ITEM_KIND) return;
  zoo_view.place_type = type;
  // The same place_type serves both modes: WALL_KIND is built as a wall, while WALL_ITEM_KIND is
  // placed like an ordinary item.
  zoo_view.set_mode(kind == WALL_KIND ? ZOOVIEW_MODE_BUILD_WALL : ZOOVIEW_MODE_PLACE_ITEM, true);
}

void ZooEditMenu::recal_outside_area(PopupMenu&) {
  if (Zoo* zoo = zoo_view.current_zoo()) zoo->recal_is_outside_area();
}

void ZooEditMenu::enter_cell_area_flag(PopupMenu& entry) {
  zoo_view.set_mode(ZOOVIEW_MODE_CELL_AREA_FLAG, true);
  // Stored after set_mode, so this value stands whatever entering the mode did to the field.
  zoo_view.cell_flag_value = static_cast<std::uint8_t>(entry.id);
}

void ZooEditMenu::enter_set_occupancy(PopupMenu& entry) {
  zoo_view.occupancy_value = static_cast<std::int8_t>(entry.id);
  zoo_view.set_mode(ZOOVIEW_MODE_SET_OCCUPANCY, true);
}

void ZooEditMenu::enter_corner_mark(PopupMenu& entry) {
  zoo_view.corner_mark_value = static_cast<std::uint8_t>(entry.id);
  zoo_view.set_mode(ZOOVIEW_MODE_CORNER_MARK, true);
}

void ZooEditMenu::choose_target_texture(PopupMenu&) {
  if (!zoo_view.current_zoo()) return;
  std::vector<std::string> names;
  // Filled from entry 1 in table order, but the choice is turned back into a type by name below,
  // not by its position.
  for (int i = 1; i <= terrain_res.count(); ++i) names.emplace_back(terrain_res[static_cast<std::int16_t>(i)].name);
  std::int32_t index = 0;
  if (!prompts::ask_choice("(O:o) Choose Target Texture (o:O)", names, index)) return;
  zoo_view.set_mode(ZOOVIEW_MODE_SWAP_TERRAIN_TEXTURE, true);
  // Set once the mode is entered, so a cancelled choice leaves both the mode and the earlier
  // target as they were.
  zoo_view.swap_terrain_type = terrain_res.find_terrain(names[static_cast<std::size_t>(index)].c_str());
}
