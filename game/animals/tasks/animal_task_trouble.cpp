// The trouble makers: an animal strong enough breaks its fence, and one
// near a stall frightens the server.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/animal_task_choice.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/messages/post_message.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/view/item_edit_command.h"
#include "game/zoo/zoo.h"

using namespace animal_task;

namespace {

// Runs two tasks as step machines: on_update() starts the work of the current step, and
// on_step_done() picks the next step from its result. In the fence task the animal walks to a spot
// facing a weak stretch of fence, checks it again, strikes it and runs off ahead; search, check
// and blow share the same strip geometry, so they judge the same cells. In the stall task it
// reserves a use point at the nearest usable stall, plays the order there and then walks around. A
// step that fails for good leads to the closing step, which still finishes the task with 1.
constexpr std::int16_t KIND_FENCE_A = 42, KIND_FENCE_B = 43;
constexpr int SPOT_TRIES = 21;
constexpr std::int8_t SEARCH_ROUNDS = 3;
constexpr int RUN_OFF_DISTANCE = 5;
constexpr int MESSAGE_FENCE_BROKEN = 54;
constexpr int STALL_REACH = 20;

struct Strip {
  int x1, z1, x2, z2;
};

// The one-cell-deep strip beside a footprint at (x, z) of size f facing d;
// false for odd directions.
bool strip_ahead(int x, int z, int f, int d, Strip& s) {
  // Direction 0 faces growing x, 2 growing z, 4 falling x and 6 falling z. An animal of size 2 at
  // (10, 20) facing 0 covers x 10 to 11, so its strip is x 12, z 20 to 21.
  switch (d) {
    case 0: s = {x + f, z, x + f, z + f - 1}; return true;
    case 2: s = {x, z + f, x + f - 1, z + f}; return true;
    case 4: s = {x - 1, z, x - 1, z + f - 1}; return true;
    case 6: s = {x, z - 1, x + f - 1, z - 1}; return true;
    default: return false;
  }
}

bool is_fence_piece(const Item& item) {
  const std::int16_t kind = item.type_codes().kind;
  return kind == KIND_FENCE_A || kind == KIND_FENCE_B;
}

bool overlaps(const Item& item, const Strip& s) {
  return Util::rects_overlap(item.x1, item.z1, item.x2, item.z2, s.x1, s.z1, s.x2, s.z2);
}

// The comparison is strict: a piece whose resistance equals the animal's strength holds.
bool weak_for(const Item& item, const UnitAnimal& a) { return item.item_type().physical_resistance < a.strength; }

// Builds a new list of pointers on each call. A list taken before a demolition must not be used
// after it, which is why blow() asks for a fresh one.
std::vector<Item*> fence_pieces(Zoo& zoo) {
  std::vector<Item*> pieces;
  for (std::int32_t n = 1; n <= zoo.item_list12_count(); ++n)
    if (Item* item = zoo.item_of_list12(n); item && is_fence_piece(*item)) pieces.push_back(item);
  return pieces;
}

// Every fence piece on the strip ahead is weak and together they cover it.
bool fence_ahead(UnitAnimal& a, int x, int z, int d) {
  Zoo* zoo = a.zoo();
  Strip s{};
  if (!zoo || !strip_ahead(x, z, a.size, d, s)) return false;
  std::vector<Item*> on_strip;
  for (Item* piece : fence_pieces(*zoo)) {
    if (!overlaps(*piece, s)) continue;
    // One piece too strong rules out the spot, even if weak pieces cover the rest of the strip.
    if (!weak_for(*piece, a)) return false;
    on_strip.push_back(piece);
  }
  if (on_strip.empty()) return false;
  // A gap in the fence also rules it out: each cell of the strip must lie inside some piece, whose
  // corners count as part of it.
  for (int cz = s.z1; cz <= s.z2; ++cz)
    for (int cx = s.x1; cx <= s.x2; ++cx) {
      const bool covered = std::any_of(on_strip.begin(), on_strip.end(), [&](const Item* p) {
        return cx >= p->x1 && cx <= p->x2 && cz >= p->z1 && cz <= p->z2;
      });
      if (!covered) return false;
    }
  return true;
}

// "UNIT_TASK_ANIMAL_ATTACK_FENCE", steps 97 to 101.
class AttackFenceTask : public AnimalTask {
 public:
  AttackFenceTask() : AnimalTask("UNIT_TASK_ANIMAL_ATTACK_FENCE") {}

 protected:
  void on_begin(UnitAnimal& a) override { first_step(a, 97, false); }
  void on_update(UnitAnimal& a) override {
    switch (a.task.step) {
      case 97:
      case 101: a.step_done(1); break;
      case 98: go_to_fence(a); break;
      case 99:
        // Tested again on arrival, from the tile and direction the animal really has, since the
        // fence or the animal's position may differ from what the search saw.
        if (fence_ahead(a, a.tile_x, a.tile_z, a.direction())) order(a, "ORDER_ATTACKING");
        else a.step_done(0);
        break;
      case 100: run_off(a); break;
      default: break;
    }
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    std::int32_t& step = a.task.step;
    if (!result) {
      if (step == 98) {
        // The first two failures leave the step at 98 for another search; the third gives up.
        if (++a.task.counter < SEARCH_ROUNDS) return;
        step = 101;
      } else if (step == 99 || step == 100) {
        step = 101;
      }
      return;
    }
    switch (step) {
      case 97:
      case 98:
      case 100: ++step; break;
      case 99:
        // If nothing was hit the step stays at 99, and the next update tests the fence again.
        if (blow(a)) {
          post_message_to(MESSAGE_FENCE_BROKEN, a.id, firm_id(a), {a.display_name()});
          step = 100;
        }
        break;
      case 101: a.finish_task(1); break;
      default: break;
    }
  }

 private:
  static void go_to_fence(UnitAnimal& a) {
    Zoo* zoo = a.zoo();
    const std::vector<Item*> pieces = zoo ? fence_pieces(*zoo) : std::vector<Item*>{};
    if (pieces.empty() || !a.cage()) {
      // With no fence or no cage another search is pointless. The failure handler raises this 3 to
      // 4, which is not below SEARCH_ROUNDS, so the task goes to step 101 at once.
      a.task.counter = SEARCH_ROUNDS;
      a.step_done(0);
      return;
    }
    const int f = a.size;
    const std::int32_t own_area = area_at(a, a.tile_x, a.tile_z);
    for (int i = 0; i < SPOT_TRIES; ++i) {
      // The draw runs from 1 to the piece count, hence the minus one for the index.
      const Item& p = *pieces[static_cast<std::size_t>(util.random_range(1, static_cast<std::int32_t>(pieces.size())) - 1)];
      const int d = 2 * util.random_range(0, 3);
      int x = 0, z = 0;
      // The spot lies on the side from which direction d looks at the piece. For a piece starting
      // at x 12 and an animal of size 2 facing 0, x is 10 and the strip ahead falls on x 12. The
      // other coordinate is drawn along the piece, so a wide animal may reach past its end;
      // fence_ahead() then wants neighbouring pieces there.
      switch (d) {
        case 0: x = p.x1 - f, z = util.random_range(p.z1, p.z2); break;
        case 2: x = util.random_range(p.x1, p.x2), z = p.z1 - f; break;
        case 4: x = p.x2 + 1, z = util.random_range(p.z1, p.z2); break;
        default: x = util.random_range(p.x1, p.x2), z = p.z2 + 1; break;
      }
      if (!a.fits_in_area(static_cast<std::int16_t>(x), static_cast<std::int16_t>(z),
                          static_cast<std::int16_t>(x + f - 1), static_cast<std::int16_t>(z + f - 1), false))
        continue;
      // A spot beyond the fence can pass the fit test as well, so its area must be the animal's
      // own.
      if (area_at(a, x, z) != own_area || !fence_ahead(a, x, z, d)) continue;
      // The direction goes with the move because step 99 and blow() work from the way the animal
      // faces.
      order(a, "UNIT_ORDER_MOVE", static_cast<std::int16_t>(x), static_cast<std::int16_t>(z), 0, 0,
            static_cast<std::int16_t>(d));
      return;
    }
    a.step_done(0);
  }
  // Every weak piece on the strip ahead takes the attack; a broken one is
  // demolished, and the scan goes on over the pieces left.
  static bool blow(UnitAnimal& a) {
    Zoo* zoo = a.zoo();
    Strip s{};
    if (!zoo || !strip_ahead(a.tile_x, a.tile_z, a.size, a.direction(), s)) return false;
    // Ids of the pieces already struck. The scan starts over after each demolition, and without
    // this list a piece that survived would take damage again in the same blow.
    std::vector<std::int32_t> hit;
    for (bool again = true; again;) {
      again = false;
      for (Item* piece : fence_pieces(*zoo)) {
        if (!overlaps(*piece, s) || !weak_for(*piece, a)) continue;
        if (std::find(hit.begin(), hit.end(), piece->item_id) != hit.end()) continue;
        hit.push_back(piece->item_id);
        piece->add_physical_damage(a.strength);
        if (piece->damage < 100.0f) continue;
        ItemEditCommand command(*zoo);
        zoo->demolish_item(*piece, &command, false);
        // Demolition makes the current list stale, so the loop is left at once and a new one is
        // built. If the first of two pieces breaks, the second is struck in the next pass.
        again = true;
        break;
      }
    }
    // True once any piece was struck, even if none reached 100 damage.
    return !hit.empty();
  }
  // Away from the broken fence: a tile about five cells ahead.
  static void run_off(UnitAnimal& a) {
    Zoo* zoo = a.zoo();
    std::int16_t dx = 0, dz = 0;
    const std::int32_t d = a.direction();
    if (!zoo || d % 2 == 1) {
      a.step_done(0);
      return;
    }
    Unit::direction_offset(d, dx, dz);
    TileSearch s;
    s.from_unit(a);
    // The upper bound keeps the whole footprint on the map: with width 100 and size 2 the last
    // tile is 98. The inner max keeps the bounds in order for clamp() should the animal be larger
    // than the map.
    s.x = static_cast<std::int16_t>(std::clamp(a.tile_x + RUN_OFF_DISTANCE * dx, 0, std::max(0, zoo->width - a.size)));
    s.z = static_cast<std::int16_t>(std::clamp(a.tile_z + RUN_OFF_DISTANCE * dz, 0, std::max(0, zoo->height - a.size)));
    move_to_found_tile(a, s);
  }
};

// "UNIT_TASK_ANIMAL_FRIGHTEN_STANDARD_SERVER", steps 102 to 105: the animal
// walks up to the nearest stall and frightens its server.
class FrightenServerTask : public AnimalTask {
 public:
  FrightenServerTask() : AnimalTask("UNIT_TASK_ANIMAL_FRIGHTEN_STANDARD_SERVER") {}

 protected:
  void on_begin(UnitAnimal& a) override { first_step(a, 102, true); }
  void on_update(UnitAnimal& a) override {
    switch (a.task.step) {
      case 102:
      case 105: a.step_done(1); break;
      case 103: frighten(a); break;
      case 104: sub_task(a, UNIT_TASK_ANIMAL_WALK_AROUND, 0); break;
      default: break;
    }
  }
  void on_step_done(UnitAnimal& a, std::int16_t result) override {
    std::int32_t& step = a.task.step;
    if (step == 105) {
      if (result) a.finish_task(1);
    } else if (result && step >= 102 && step <= 104) {
      // Success walks through 103 and 104 in turn, while a failure at either goes straight to 105,
      // so an animal that found no stall skips the walk around.
      ++step;
    } else if (!result && (step == 103 || step == 104)) {
      step = 105;
    }
  }
  // Gives back the point reserved in frighten(); no step does so itself.
  void on_end(UnitAnimal& a) override { a.release_use_points(); }

 private:
  static void frighten(UnitAnimal& a) {
    Zoo* zoo = a.zoo();
    Item* best = nullptr;
    std::int32_t best_gap = 0;
    // The reach is counted from the edges of the footprint: tiles 50 to 51 give a range of 30 to
    // 71.
    const int x1 = a.tile_x - STALL_REACH, z1 = a.tile_z - STALL_REACH;
    const int x2 = a.tile_x2() + STALL_REACH, z2 = a.tile_z2() + STALL_REACH;
    for (std::int32_t n = 1; zoo && n <= zoo->item_count(true); ++n) {
      Item* item = zoo->item(n, true);
      if (!item || !item->as_shop() || item->damage >= 100.0f) continue;
      if (!Util::rects_overlap(item->x1, item->z1, item->x2, item->z2, x1, z1, x2, z2)) continue;
      // Only asks whether the stall has a usable point; the point itself is fetched below, once
      // the nearest stall is known.
      if (!a.find_use_point(*item, nullptr, nullptr, "FRIGHTEN_STDSVR")) continue;
      const std::int32_t gap =
          Util::rect_gap(a.tile_x, a.tile_z, a.tile_x2(), a.tile_z2(), item->x1, item->z1, item->x2, item->z2);
      // On equal gaps the stall earlier in the list stays.
      if (!best || gap < best_gap) best = item, best_gap = gap;
    }
    std::int16_t point = 0, position = 0;
    if (!best || !a.find_use_point(*best, &point, &position, "FRIGHTEN_STDSVR")) {
      a.step_done(0);
      return;
    }
    // Reserved before the order is given, so the point is already held while the animal carries it
    // out.
    a.reserve_use_point(*best, point, position);
    order(a, "ORDER_ANIMAL_FRIGHTEN_STDSVR", best->x1, best->z1, best->item_id);
  }
};

}  // namespace

void register_animal_trouble_tasks() {
  task_types.replace(UNIT_TASK_ANIMAL_ATTACK_FENCE, std::make_unique<AttackFenceTask>());
  task_types.replace(UNIT_TASK_ANIMAL_FRIGHTEN_STANDARD_SERVER, std::make_unique<FrightenServerTask>());
}
