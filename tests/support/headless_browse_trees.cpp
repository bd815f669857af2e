#include "tests/support/headless_browse_trees.h"

#include <algorithm>
#include <map>
#include <vector>

#include "game/animals/unit_animal.h"
#include "game/messages/post_message.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/view/zoo_view.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"
#include "tests/support/headless_exhibit_room.h"

namespace {

constexpr int NEED_HUNGER = 1, KEEPERS_FEED = 19, KEEPERS_FEED_TOO = 44;
constexpr std::int16_t ITEM_CLASS_TREE = 3;
constexpr int TREE_PITCH = 3;  // the first spots tried: a lattice, so the trees spread

// One kind that eats from trees in one exhibit: how many of it, the tree,
// and the trees of that type standing there.
struct Browsers {
  const char* use_point = nullptr;
  std::int16_t tree = 0;
  int animals = 0, trees = 0;
};

std::map<std::int16_t, Browsers> browsers_in(Zoo& zoo, const Cage& cage) {
  std::map<std::int16_t, Browsers> out;
  for (std::int32_t n = 1; n <= cage.animal_count(); ++n) {
    UnitAnimal* a = cage.animal(n);
    if (!a || keepers_feed_grown(a->subspecies())) continue;
    const char* use = browse_use_point(*a);
    if (!use) continue;
    Browsers& b = out[a->subspecies()];
    b.use_point = use;
    ++b.animals;
  }
  for (auto& [subspecies, b] : out) {
    b.tree = browse_tree_type(b.use_point);
    for (Item* item : headless_exhibit_items(zoo, cage))
      if (headless_has_part(item->item_type(), b.use_point)) ++b.trees;
  }
  return out;
}

// A place of the tree for the kind's footprint stands free: a tree whose
// browsing places all lie in the fence or under another item feeds nobody.
bool reachable(const HeadlessExhibitRoom& room, const ItemType& t, const char* use, int x, int z) {
  const std::vector<ItemPart> places = room.places_of(t, x, z, 0, use);
  return places.empty() ||
         std::any_of(places.begin(), places.end(), [&](const ItemPart& p) { return room.stands_now(p.x, p.z); });
}

// The exhibit's inner cells to try: a lattice first, then every cell.
std::vector<std::pair<int, int>> tree_spots(const Cage& cage) {
  std::vector<std::pair<int, int>> spots;
  for (int z = cage.y1 + 2; z < cage.y2; z += TREE_PITCH)
    for (int x = cage.x1 + 2; x < cage.x2; x += TREE_PITCH) spots.emplace_back(x, z);
  for (int z = cage.y1; z <= cage.y2; ++z)
    for (int x = cage.x1; x <= cage.x2; ++x) spots.emplace_back(x, z);
  return spots;
}

int plant_for(Zoo& zoo, const Cage& cage, std::int16_t subspecies, const Browsers& b) {
  const int wanted = (b.animals + 1) / 2 - b.trees;
  if (wanted <= 0 || b.tree <= 0) return 0;
  HeadlessExhibitRoom room(zoo, cage.x1, cage.y1, cage.x2, cage.y2, headless_adult_footprint(subspecies),
                           cage.area_id);
  for (Item* item : headless_exhibit_items(zoo, cage))
    if (item->item_type().item_class == ITEM_CLASS_TREE) room.keep(*item);
  const ItemType& t = item_res[b.tree];
  int planted = 0;
  for (const auto& [x, z] : tree_spots(cage)) {
    if (planted == wanted) break;
    const int x2 = x + t.width - 1, z2 = z + t.depth - 1;
    if (!zoo.in_map(x, z) || zoo.cell(x, z)->area_id() != cage.area_id) continue;
    if (!reachable(room, t, b.use_point, x, z) || !zoo.can_place_in_area(b.tree, 0, x, z, true, nullptr)) continue;
    if (!room.may_take(x, z, x2, z2)) continue;
    Item* tree = zoo.add_item(b.tree, 0, x, z, true, true);
    if (!tree) break;
    room.take(x, z, x2, z2);
    room.keep(*tree);
    ++planted;
  }
  return planted;
}

}  // namespace

bool keepers_feed_grown(std::int16_t subspecies) {
  const int method = need_message_type(subspecies, true, NEED_HUNGER);
  return method == KEEPERS_FEED || method == KEEPERS_FEED_TOO;
}

const char* browse_use_point(UnitAnimal& animal) {
  // What each kind's own meal asks of a tree (giraffe_tasks.cpp, koala_climb.cpp).
  if (animal.as_giraffe()) return "USE_TREE_GIRAFFE2";
  if (animal.as_koala()) return "USE_KOALA_CLIMB";
  return nullptr;
}

std::int16_t browse_tree_type(const char* use_point) {
  for (int n = 1; use_point && n <= item_res.count(); ++n) {
    const ItemType& t = item_res[static_cast<std::int16_t>(n)];
    if (t.item_class == ITEM_CLASS_TREE && headless_has_part(t, use_point)) return static_cast<std::int16_t>(n);
  }
  return 0;
}

int plant_browse_trees(Zoo& zoo) {
  const bool was_muted = zoo_view.hints_muted;
  zoo_view.hints_muted = true;
  int planted = 0;
  for (std::int32_t i = 1; i <= zoo.cage_array.size(); ++i)
    if (const Cage* cage = zoo.cage_array.get(i); cage && cage->animal_count() > 0)
      for (const auto& [subspecies, b] : browsers_in(zoo, *cage)) planted += plant_for(zoo, *cage, subspecies, b);
  zoo_view.hints_muted = was_muted;
  return planted;
}
