// The end of a unit's tick: splashes while it stands in water, and its
// thought bubble (shown, kept while its condition holds, removed).
#include "engine/app/app.h"
#include "engine/app/game_hooks.h"
#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "game/animals/unit_animal.h"
#include "game/data/advice_res.h"
#include "game/data/thought_bubble.h"
#include "game/data/thought_bubble_res.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/screens/main_menu.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/zoo.h"

namespace {

constexpr float IN_WATER = -16.0f, SHALLOW = -14.0f;
// Each chance is compared with a draw from 0 to 5000, so 50 is about 1 percent a tick, 100 about 2
// and 30 about 0.6.
constexpr std::int32_t SPLASH_CHANCE = 50, SMALL_CHANCE = 100, BIG_CHANCE = 30, DRAW_RANGE = 5000;
constexpr std::int16_t SHELTER_CLASS = 6;
constexpr std::int32_t UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER = 28, UNIT_TASK_VISITOR_LEAVE_ZOO = 325;
constexpr std::int16_t SCENARIO_WITHOUT_BUBBLES = 1;

Item* item_of(std::int32_t id) { return id != 0 && !item_array.is_free(id) ? item_array.get(id) : nullptr; }

std::int16_t class_of(const Item& item) {
  return item.type >= 1 && item.type <= item_res.count() ? item_res[item.type].item_class : 0;
}

bool target_fits(std::int32_t target, Unit& u) {
  return (target == AdviceRes::ANIMAL && u.as_animal()) || (target == AdviceRes::VISITOR && u.as_visitor());
}

}  // namespace

// Keeps the advice, level and clock beside the bubble id: post_process later tests that same
// condition again and measures the wait for the next bubble from this moment. The unit should have
// no bubble up, since bubble_id is overwritten.
void Unit::show_bubble(std::int16_t advice, std::uint8_t level) {
  ThoughtBubble* bubble = bubble_array.create(advice, level, id);
  bubble_id = bubble->id;
  bubble_clock = unit_hooks().game_clock();
  bubble_advice = advice;
  bubble_level = level;
}

// bubble_clock is left alone, so the wait still counts from when the bubble was shown, not from
// its removal.
void Unit::remove_bubble() {
  if (bubble_id == 0) return;
  bubble_array.remove(bubble_id);
  bubble_id = 0;
}

namespace {

void splash(Unit& u) {
  // Half the footprint in world units, 32 to a cell: size 2 gives 32, so the splash falls up to 32
  // to either side of the unit.
  const std::int32_t half = (u.size * 32) / 2;
  if (util.random_range(0, DRAW_RANGE) <= SPLASH_CHANCE) {
    const float d1 = static_cast<float>(util.random_range(-half, half));
    const float d2 = static_cast<float>(util.random_range(-half, half));
    u.add_particle_effect("WATERSPLASH", 0, 1, -1, Vector{u.x + d1, u.z + d2, IN_WATER}, Vector{});
  }
  const char* const SHALLOW_SCRIPTS[] = {"SHALLOW_SMALL", "SHALLOW_BIG"};
  const std::int32_t chances[] = {SMALL_CHANCE, BIG_CHANCE};
  for (int k = 0; k < 2; ++k) {
    if (util.random_range(0, DRAW_RANGE) > chances[k]) continue;
    const float f1 = util.random_float_range(-8.0f, 8.0f);
    const float f2 = util.random_float_range(-8.0f, 8.0f);
    u.add_particle_effect(SHALLOW_SCRIPTS[k], 0, 1, -1, Vector{u.x + f1, u.z + f2, SHALLOW}, Vector{});
  }
}

// The bubble of a unit that lives in a shelter without an actor: the
// shelter's weather or sleep advice, unless another unit inside shows one.
AdviceRecord* shelter_advice(Unit& u) {
  Item* shelter = item_of(u.inside_item);
  if (!shelter || class_of(*shelter) != SHELTER_CLASS || u.task.code != UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER)
    return nullptr;
  for (int n = 1; n <= shelter->units_inside(); ++n) {
    const std::int16_t other = shelter->unit_inside(n);
    if (other != 0 && !unit_array.is_free(other) && unit_array.get(other)->bubble_id != 0) return nullptr;
  }
  // Argument -2 picks the sleep advice and -1 the weather advice, where rain is asked before snow;
  // any other value gives no bubble.
  if (u.task.argument == -2) return advice_res.find(AdviceRes::SHELTER_SLEEP);
  if (u.task.argument != -1) return nullptr;
  Zoo* z = u.zoo();
  if (!z) return nullptr;
  if (z->raining()) return advice_res.find(AdviceRes::SHELTER_RAIN);
  if (z->snowing()) return advice_res.find(AdviceRes::SHELTER_SNOW);
  return nullptr;
}

// The best advice whose condition holds, by priority then table order;
// level is the 1-based condition that held.
AdviceRecord* choose_advice(Unit& u, std::uint8_t& level) {
  AdviceRecord* best = nullptr;
  for (int i = 1; i <= advice_res.count(); ++i) {
    AdviceRecord& r = advice_res.record(i);
    if (r.bubble < 1 || r.condition_count < 1) continue;
    // Tested before the condition, so a row that cannot win costs no evaluation; an equal priority
    // loses, which keeps the earlier row.
    if (best && r.priority <= best->priority) continue;
    // A row that gets this far with a target outside these three ends the search, so the rows
    // after it are not reached.
    if (r.target != AdviceRes::ANIMAL && r.target != AdviceRes::VISITOR && r.target != AdviceRes::STAFF) break;
    if (!target_fits(r.target, u)) continue;
    if (r.key == AdviceRes::SHELTER_RAIN || r.key == AdviceRes::SHELTER_SNOW || r.key == AdviceRes::SHELTER_SLEEP)
      continue;
    if (const int c = AdviceRes::condition_level(r, &u); c >= 0) {
      best = &r;
      // Condition index 0 becomes level 1; post_process subtracts the 1 again.
      level = static_cast<std::uint8_t>(c + 1);
    }
  }
  return best;
}

}  // namespace

void Unit::post_process() {
  if (actor && y < IN_WATER) splash(*this);
  if (game_hooks().scenario_number() == SCENARIO_WITHOUT_BUBBLES) return;
  // Spreads the bubble work over 16 ticks: unit 35 has remainder 3 and gets its turn on ticks 3,
  // 19, 35 and so on. The splashes above are drawn for on every tick.
  if (static_cast<std::uint32_t>(app.tick_count) % 16 != static_cast<std::uint32_t>(id) % 16) return;
  if (bubble_id != 0) {
    bool keep = !(inside_item == 0 && is_resting()) && task.code != UNIT_TASK_VISITOR_LEAVE_ZOO;
    if (keep) {
      AdviceRecord* r = bubble_advice >= 1 && bubble_advice <= advice_res.count() ? &advice_res.record(bubble_advice)
                                                                                  : nullptr;
      const int c = bubble_level - 1;
      keep = r && c >= 0 && c < r->condition_count && r->conditions[c] && r->conditions[c]->evaluate_for(this) != 0;
    }
    if (!keep) remove_bubble();
    // Ends the turn even after a removal, so a new bubble waits for a later turn and must pass the
    // spacing test.
    return;
  }
  if (main_menu.is_open()) return;
  const ThoughtBubbleSettings& s = thought_bubble_settings;
  // The bubble's whole life plus a share by id of 0 to 39 times 1000, so that units do not all
  // speak together: unit 85 adds 5000. The sum is made in 64 bits so that large settings cannot
  // overflow it.
  const std::int64_t spacing = static_cast<std::int64_t>(s.fade_in) + s.stay + s.fade_out + s.disappear +
                               static_cast<std::int64_t>(id % 40) * 1000;
  if (static_cast<std::int64_t>(unit_hooks().game_clock() - bubble_clock) <= spacing) return;
  if (inside_item == 0 && is_resting()) return;
  if (task.code == UNIT_TASK_VISITOR_LEAVE_ZOO) return;
  std::uint8_t level = 1;
  AdviceRecord* best = nullptr;
  if (actor) {
    // A unit with an actor must be visible, outside any item and without an owner; a unit without
    // an actor can get only shelter advice, which leaves level at 1.
    if (actor->visible && inside_item == 0 && !owner) best = choose_advice(*this, level);
  } else {
    best = shelter_advice(*this);
  }
  if (best) show_bubble(best->number, level);
}
