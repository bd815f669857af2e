// Exhibit designs in memory: capturing a cage and element access. Placing is
// in exhibit_design_place.cpp.
#include "game/zoo/exhibit_design.h"

#include <algorithm>

#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/zoo/cage.h"
#include "game/zoo/exhibit_hooks.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

constexpr std::int16_t KIND_TRAIN_TRACK = 89;
constexpr std::int16_t CLASS_SUPPLY = 15;
constexpr int RESEARCH_ITEM_TYPE = 4;

// A rectangle of cells with both ends included. The z of an item is the y of the map.
struct Box {
  int x1, y1, x2, y2;
  bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  bool holds(const Item& i) const { return i.x1 >= x1 && i.x2 <= x2 && i.z1 >= y1 && i.z2 <= y2; }
};

// The map test comes first, so callers may ask about cells beyond the edge and get false.
bool in_cage(const Zoo& zoo, int x, int y, std::uint16_t area) {
  return zoo.in_map(x, y) && zoo.cell(x, y)->area_id() == area;
}

// Fence pieces belong when any cell of their rectangle grown by one is the
// cage's; other items when every cell of theirs on the map is.
bool item_belongs(const Zoo& zoo, const Item& item, std::uint16_t area) {
  // The two cases search in opposite ways: a fence is accepted at the first cage cell found,
  // another item is rejected at the first foreign cell. Reaching the end therefore means no for a
  // fence and yes for the rest.
  const bool fence = item.item_type().item_class == ITEM_CLASS_FENCE;
  const int grow = fence ? 1 : 0;
  for (int y = item.z1 - grow; y <= item.z2 + grow; ++y)
    for (int x = item.x1 - grow; x <= item.x2 + grow; ++x) {
      if (fence && in_cage(zoo, x, y, area)) return true;
      if (!fence && zoo.in_map(x, y) && zoo.cell(x, y)->area_id() != area) return false;
    }
  return !fence;
}

// A fence or door's rectangle widened by one along its run.
Box along_run(const Item& item) {
  // Directions 0 and 4 run along x. A fence over x 10 to 12 at z 7 gives x 9 to 13 at z 7, which
  // takes in posts at 9 and 13.
  const bool x_run = item.direction == 0 || item.direction == 4;
  return x_run ? Box{item.x1 - 1, item.z1, item.x2 + 1, item.z2} : Box{item.x1, item.z1 - 1, item.x2, item.z2 + 1};
}

// Returns pointers to items the zoo still owns, for use before the zoo changes. Posts come after
// the items of the first pass, and that order carries over to the design's entries and to placing.
std::vector<const Item*> gather_items(const Zoo& zoo, std::uint16_t area) {
  std::vector<const Item*> taken;
  for (std::int32_t n = 1; n <= zoo.item_count(true); ++n) {
    const Item* item = zoo.item(n, true);
    if (!item) continue;
    const ItemType& t = item->item_type();
    if (t.kind == KIND_TRAIN_TRACK || t.item_class == CLASS_SUPPLY) continue;
    if (item_belongs(zoo, *item, area)) taken.push_back(item);
  }
  // Posts that hold a taken fence or door at its ends.
  const std::size_t fences = taken.size();
  // The number of fences is fixed beforehand, so posts are matched only against items of the first
  // pass. The search in taken and the break keep a post shared by two fences from being added
  // twice.
  for (std::int32_t n = 1; n <= zoo.item_list12_count(); ++n) {
    const Item* post = zoo.item_of_list12(n);
    if (!post || post->item_type().kind != ITEM_KIND_FENCE_POST) continue;
    if (std::find(taken.begin(), taken.end(), post) != taken.end()) continue;
    for (std::size_t k = 0; k < fences; ++k) {
      const std::int16_t kind = taken[k]->item_type().kind;
      if ((kind == ITEM_KIND_FENCE || kind == ITEM_KIND_FENCE_DOOR) && along_run(*taken[k]).holds(*post)) {
        taken.push_back(post);
        break;
      }
    }
  }
  return taken;
}

}  // namespace

void ExhibitDesign::release() {
  corners.clear();
  cells.clear();
  entries.clear();
  width = height = 0;
}

void ExhibitDesign::allocate(int w, int h) {
  width = static_cast<std::int16_t>(w);
  height = static_cast<std::int16_t>(h);
  // Corners enclose the cells, so there is one more each way: a 3 by 2 design has 6 cells and 12
  // corners. Entries are not touched.
  corners.assign(std::size_t(w + 1) * std::size_t(h + 1), ExhibitCorner{});
  cells.assign(std::size_t(w) * std::size_t(h), EXHIBIT_CELL_NONE);
}

void ExhibitDesign::capture(const Cage& cage) {
  // Released first, so each early return below leaves an empty design and not the previous one.
  release();
  const Zoo* zoo = zoo_array.get(cage.zoo_id);
  if (!zoo || zoo->width <= 0 || zoo->height <= 0) return;
  const std::uint16_t area = static_cast<std::uint16_t>(cage.area_id);
  // The extra cell on each side makes room for the ring. A cage over x 0 to 4 at the map's left
  // edge gives 0 to 5, without a ring column on the left.
  const Box box{std::max(cage.x1 - 1, 0), std::max(cage.y1 - 1, 0), std::min(cage.x2 + 1, zoo->width - 1),
                std::min(cage.y2 + 1, zoo->height - 1)};
  if (box.x1 > box.x2 || box.y1 > box.y2) return;
  allocate(box.x2 - box.x1 + 1, box.y2 - box.y1 + 1);
  // Runs one past the box, because the last cells need their far corners too.
  for (int j = box.y1; j <= box.y2 + 1; ++j)
    for (int i = box.x1; i <= box.x2 + 1; ++i) {
      const ZooCorner& c = *zoo->corner(i, j);
      corner(i - box.x1, j - box.y1) = {c.z, c.terrain_type()};
    }
  for (int j = box.y1; j <= box.y2; ++j)
    for (int i = box.x1; i <= box.x2; ++i) {
      std::uint8_t code = EXHIBIT_CELL_NONE;
      if (in_cage(*zoo, i, j, area)) {
        code = EXHIBIT_CELL_CAGE;
      } else {
        // Diagonal neighbours count as well, and both loops stop as soon as a code is set.
        for (int dx = -1; dx <= 1 && !code; ++dx)
          for (int dy = -1; dy <= 1 && !code; ++dy)
            if (in_cage(*zoo, i + dx, j + dy, area)) code = EXHIBIT_CELL_RING;
      }
      cell(i - box.x1, j - box.y1) = code;
    }
  for (const Item* item : gather_items(*zoo, area)) {
    ExhibitEntry e;
    // The name is copied, so the design does not depend on the item afterwards.
    if (item->custom_name) e.name = item->custom_name;
    e.item_type = item->type;
    e.direction = item->direction;
    // Relative to the box, not the cage. It can be negative for a long item that starts outside
    // the box.
    e.x = static_cast<std::int16_t>(item->x1 - box.x1);
    e.y = static_cast<std::int16_t>(item->z1 - box.y1);
    e.face = item->face;
    e.height_offset = item->height_offset;
    e.damage = item->damage;
    entries.push_back(std::move(e));
  }
}

// An index outside 1 to count() is answered with false. place_items leaves out locked entries, so
// they are neither priced nor built.
bool ExhibitDesign::item_locked(const Zoo& zoo, int n) const {
  if (n < 1 || n > count()) return false;
  const float progress = exhibit_hooks().research_progress(zoo, RESEARCH_ITEM_TYPE, item_entry(n).item_type);
  return progress < 100.0f;
}

bool ExhibitDesign::has_locked_items(const Zoo& zoo) const {
  for (int n = 1; n <= count(); ++n)
    if (item_locked(zoo, n)) return true;
  return false;
}
