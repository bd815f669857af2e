// The task kinds of every unit (unit_tasks.h). Each is a TaskType over the
// unit's own operations; the step codes are those the rides and the walk
// read.
#include "game/units/unit_tasks.h"

#include <algorithm>
#include <memory>

#include "engine/core/util.h"
#include "game/animals/animal_species.h"
#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/messages/post_message.h"
#include "game/people/opinion_res.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_opinions.h"
#include "game/units/task_type.h"
#include "game/units/tile_search.h"
#include "game/units/unit_array.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

constexpr std::uint8_t VISITOR_FLAG_CHASED = 0x01;
constexpr std::int16_t KIND_UMBRELLA = 187;
constexpr int MESSAGE_ANIMAL_CHASES_VISITOR = 17;
constexpr std::int32_t UNIT_TASK_ANIMAL_WALK_AROUND = 7;

// Sets both step fields so that a new task starts with no trace of an earlier step. The step codes
// passed in come from unit_tasks.h.
void first_step(Unit& unit, std::int32_t step) { unit.task.step = unit.task.previous_step = step; }

// A unit task: applies to every unit.
class UnitTask : public TaskType {
 public:
  // The empty bodies below let a task override only the calls it needs. Without its own step_done
  // a task ignores the results reported to it.
  UnitTask(const char* name, std::uint8_t flags = 0) : TaskType(name, flags) {}
  void update(Unit&) override {}
  void step_done(Unit&, std::int16_t) override {}
  void end(Unit&) override {}
  bool applies_to(Unit&) override { return true; }
};

// "UNIT_TASK_IDLE" and "UNIT_TASK_ANIMAL_BREATHE_HEAVILY": waits until more
// game minutes than the argument have passed, across the month's wrap.
class IdleTask : public UnitTask {
 public:
  IdleTask(const char* name, bool animals_only) : UnitTask(name), animals_only_(animals_only) {}
  void begin(Unit& unit) override { first_step(unit, STEP_IDLE_WAITING); }
  void update(Unit& unit) override {
    if (unit.task.step != STEP_IDLE_WAITING) return;
    // Start time and clock both count minutes within the month, so a wait that crosses the month's
    // end comes out negative. Started 100 minutes before the end and read at minute 50, it gives
    // 150 less a month, and adding the month makes 150. Only one wrap can be told apart, so the
    // argument has to be shorter than a month.
    float passed = unit_hooks().calendar_time() - unit.task.start_time;
    if (passed < 0.0f) passed += Calendar::MONTH_MINUTES;
    if (passed > static_cast<float>(unit.task.argument)) unit.step_done(1);
  }
  // A result of 0 is ignored and the wait simply goes on. For a panda the idle_done mark is set
  // before the task is finished.
  void step_done(Unit& unit, std::int16_t result) override {
    if (unit.task.step != STEP_IDLE_WAITING || result == 0) return;
    if (UnitPanda* panda = unit.as_panda()) panda->idle_done = 1;
    unit.finish_task(1);
  }
  bool applies_to(Unit& unit) override { return !animals_only_ || unit.as_animal() != nullptr; }

 private:
  bool animals_only_;
};

// The chase flag of both chase tasks: bit 2 of an animal's flags, bit 0 of
// a visitor's.
void set_chase_flag(Unit& unit, bool on) {
  // A unit that is neither animal nor visitor is left as it is. The casts are needed because the
  // bit operations work in int.
  if (UnitAnimal* animal = unit.as_animal()) {
    animal->animal_flags = static_cast<std::uint8_t>(on ? animal->animal_flags | UnitAnimal::FLAG_RUNNING
                                                        : animal->animal_flags & ~UnitAnimal::FLAG_RUNNING);
  } else if (UnitVisitor* visitor = unit.as_visitor()) {
    visitor->visitor_flags = static_cast<std::uint8_t>(on ? visitor->visitor_flags | VISITOR_FLAG_CHASED
                                                          : visitor->visitor_flags & ~VISITOR_FLAG_CHASED);
  }
}

// Shared start of chaser and chased. The flag raised here is lowered again by the end() of either
// task, so the two have to stay in step.
void begin_chase(Unit& unit, std::int32_t step) {
  first_step(unit, step);
  set_chase_flag(unit, true);
  if (unit.as_visitor()) unit.drop_carried_items_of_kind(KIND_UMBRELLA, false);
}

// The partner is held by id and looked up at each use, so no pointer outlives an update. The
// result may be null, and the callers here allow for that.
Unit* partner_of(Unit& unit) { return unit.partner_id ? unit_array.get(unit.partner_id) : nullptr; }

// "UNIT_TASK_CHASING": the chaser runs after its partner, attacks it when
// caught, then walks around.
class ChasingTask : public UnitTask {
 public:
  ChasingTask() : UnitTask("UNIT_TASK_CHASING") {}
  void begin(Unit& unit) override { begin_chase(unit, STEP_CHASING_START); }
  // Each step either reports itself done at once or hands an order to the unit. The step changes
  // only in step_done.
  void update(Unit& unit) override {
    switch (unit.task.step) {
      case STEP_CHASING_START: announce(unit); unit.step_done(1); break;
      case STEP_CHASING_CHASE:
        unit.issue_order("UNIT_ORDER_CHASING", 0, 0, 0, static_cast<std::int16_t>(unit.partner_id));
        break;
      case STEP_CHASING_ATTACK:
        if (Unit* partner = partner_of(unit)) {
          const float vx = partner->x - unit.x, vz = partner->z - unit.z;
          // Two units on exactly the same spot give no direction, so the old facing is kept.
          if (vx != 0.0f || vz != 0.0f) unit.facing.set_from_vector(vx, vz);
        }
        unit.issue_order("ORDER_ATTACKING");
        break;
      case STEP_CHASING_WALK_AROUND:
        // The walk around is a task of its own, so the chase is set aside before it is started.
        unit.suspend_task();
        unit.start_task(UNIT_TASK_ANIMAL_WALK_AROUND, 0);
        break;
      case STEP_CHASING_DONE: unit.step_done(1); break;
      default: break;
    }
  }
  // Success moves to the next code, which relies on the chasing codes being consecutive from START
  // to DONE. Failure in the chase, the attack or the walk skips to DONE, whose update reports 1,
  // so a failed chase also finishes with 1.
  void step_done(Unit& unit, std::int16_t result) override {
    std::int32_t& step = unit.task.step;
    if (result != 0) {
      if (step == STEP_CHASING_DONE) unit.finish_task(1);
      else if (step >= STEP_CHASING_START && step < STEP_CHASING_DONE) ++step;
    } else if (step >= STEP_CHASING_CHASE && step <= STEP_CHASING_WALK_AROUND) {
      step = STEP_CHASING_DONE;
    }
  }
  void end(Unit& unit) override { set_chase_flag(unit, false); }

 private:
  // An animal chasing a visitor tells its zoo's firm.
  static void announce(Unit& unit) {
    Unit* partner = partner_of(unit);
    if (!unit.as_animal() || !partner || !partner->as_visitor()) return;
    Zoo* zoo = unit.zoo();
    Firm* firm = zoo ? zoo->firm() : nullptr;
    if (firm) post_message_to(MESSAGE_ANIMAL_CHASES_VISITOR, unit.id, firm->id(), {unit.display_name()});
  }
};


// "UNIT_TASK_CHASED": the chased unit flees; caught, it is attacked and
// harmed; either way it settles on its tile.
class ChasedTask : public UnitTask {
 public:
  ChasedTask() : UnitTask("UNIT_TASK_CHASED") {}
  void begin(Unit& unit) override { begin_chase(unit, STEP_CHASED_START); }
  void update(Unit& unit) override {
    switch (unit.task.step) {
      case STEP_CHASED_START:
      case STEP_CHASED_DONE: unit.step_done(1); break;
      case STEP_CHASED_FLEE:
        unit.issue_order("UNIT_ORDER_CHASED", 0, 0, 0, static_cast<std::int16_t>(unit.partner_id));
        break;
      case STEP_CHASED_ATTACKED:
        unit.issue_order("ORDER_ATTACKED");
        // Harm is applied as the order is given, not when it ends. The attacker may be null if the
        // partner is gone, and take_harm accepts that.
        take_harm(unit, partner_of(unit));
        break;
      case STEP_CHASED_SETTLE: unit.issue_order("UNIT_ORDER_MOVE", unit.tile_x, unit.tile_z); break;
      default: break;
    }
  }
  // A flight that reports 0 skips the attack and goes straight to settling, while any other result
  // means caught. Settling leads to DONE whether it succeeds or not. As in the chase, ++step needs
  // consecutive codes.
  void step_done(Unit& unit, std::int16_t result) override {
    std::int32_t& step = unit.task.step;
    if (result != 0) {
      if (step == STEP_CHASED_DONE) unit.finish_task(1);
      else if (step >= STEP_CHASED_START && step < STEP_CHASED_DONE) ++step;
    } else if (step == STEP_CHASED_FLEE || step == STEP_CHASED_ATTACKED) {
      step = STEP_CHASED_SETTLE;
    } else if (step == STEP_CHASED_SETTLE) {
      step = STEP_CHASED_DONE;
    }
  }
  void end(Unit& unit) override { set_chase_flag(unit, false); }
};

// "UNIT_TASK_MOVE_AWAY": steps one footprint aside, trying the two sides of
// the direction first and the direction itself last, within its own cage.
class MoveAwayTask : public UnitTask {
 public:
  MoveAwayTask() : UnitTask("UNIT_TASK_MOVE_AWAY") {}
  void begin(Unit& unit) override { first_step(unit, STEP_MOVE_AWAY); }
  void update(Unit& unit) override {
    if (unit.task.step != STEP_MOVE_AWAY) return;
    Zoo* zoo = unit.zoo();
    if (zoo && zoo->in_map(unit.tile_x, unit.tile_z)) {
      const std::uint16_t cage = zoo->cell(unit.tile_x, unit.tile_z)->area_id();
      const std::int32_t d = unit.task.argument;
      // The first place that fits wins. For direction 2 the order is 0, 4, 1, 3, 2. The double
      // modulo brings negative sums back into 0 to 7, so direction 0 with turn -2 becomes 6.
      for (const std::int32_t turn : {-2, 2, -1, 1, 0}) {
        std::int16_t dx = 0, dz = 0;
        Unit::direction_offset(((d + turn) % 8 + 8) % 8, dx, dz);
        // Steps by the unit's own size and keeps the far edge on the map: size 2 at column 97 of a
        // map 100 wide would go to 99 and is held at 98. The inner max keeps the upper bound from
        // falling below 0, which std::clamp does not allow.
        const auto cx = static_cast<std::int16_t>(
            std::clamp(unit.tile_x + unit.size * dx, 0, std::max(0, zoo->width - unit.size)));
        const auto cz = static_cast<std::int16_t>(
            std::clamp(unit.tile_z + unit.size * dz, 0, std::max(0, zoo->height - unit.size)));
        // Clamping at the map's edge can lead back to the present tile, which would be no move at
        // all.
        if (cx == unit.tile_x && cz == unit.tile_z) continue;
        if (zoo->cell(cx, cz)->area_id() != cage) continue;
        if (!unit.fits_in_area(cx, cz, static_cast<std::int16_t>(cx + unit.size - 1),
                               static_cast<std::int16_t>(cz + unit.size - 1), false))
          continue;
        unit.issue_order("UNIT_ORDER_MOVE", cx, cz);
        return;
      }
    }
    // Reached when the unit is off the map or none of the five directions fits.
    unit.finish_task(0);
  }
  void step_done(Unit& unit, std::int16_t result) override {
    if (unit.task.step == STEP_MOVE_AWAY) unit.finish_task(result != 0 ? 1 : 0);
  }
};

// "UNIT_TASK_RTS_MOVE": walks to the nearest free tile of the target the
// player chose (column in the high 16 bits, row in the low).
class RtsMoveTask : public UnitTask {
 public:
  RtsMoveTask() : UnitTask("UNIT_TASK_RTS_MOVE", TaskType::FORCED) {}
  void begin(Unit& unit) override { first_step(unit, STEP_RTS_MOVE); }
  void update(Unit& unit) override {
    if (unit.task.step != STEP_RTS_MOVE) return;
    // Unsigned, so the shift brings in no sign bits. 0x000C0022 means column 12, row 34.
    const auto a = static_cast<std::uint32_t>(unit.task.argument);
    const auto tx = static_cast<std::int16_t>(a >> 16), tz = static_cast<std::int16_t>(a & 0xFFFF);
    if (tx != unit.tile_x || tz != unit.tile_z) {
      TileSearch search;
      // from_unit fills the search from the unit first, then the lines below put the target in its
      // place. The order matters.
      search.from_unit(unit);
      search.x = tx;
      search.z = tz;
      search.area = -1;
      search.random = 0;
      std::int16_t fx = 0, fz = 0;
      if (unit.find_free_tile(fx, fz, &search) && (fx != unit.tile_x || fz != unit.tile_z)) {
        unit.issue_order("UNIT_ORDER_MOVE", fx, fz, 0, 0, -1, 3);
        return;
      }
    }
    // Finishes with 1 on the target, on the nearest free tile, and also when no free tile is
    // found.
    unit.finish_task(1);
  }
  // Success is left alone on purpose of the next update, which compares the tile with the target
  // again and either finishes or walks on. Only a failed walk ends the task here.
  void step_done(Unit& unit, std::int16_t result) override {
    if (unit.task.step == STEP_RTS_MOVE && result == 0) unit.finish_task(0);
  }
};

// "UNIT_TASK_WALK_TO_OTHER": both units of a pair run it; they settle, meet
// at step 1277, and the one that finds both there arranges the pair: the
// partner at (pair_dx, pair_dz) from this unit facing pair_direction, all
// turned by this unit's facing.
class WalkToOtherTask : public UnitTask {
 public:
  WalkToOtherTask() : UnitTask("UNIT_TASK_WALK_TO_OTHER") {}
  void begin(Unit& unit) override { unit.task.step = STEP_WALK_TO_OTHER_SETTLE; }
  void update(Unit& unit) override {
    const std::int32_t step = unit.task.step;
    if (step == STEP_WALK_TO_OTHER_SETTLE) {
      // Rounds the facing down to an even direction, 5 to 4 or 7 to 6, because in_place knows only
      // 0, 2, 4 and 6.
      unit.issue_order("UNIT_ORDER_MOVE", unit.tile_x, unit.tile_z, 0, 0,
                       static_cast<std::int16_t>(unit.direction() / 2 * 2));
    } else if (step == STEP_WALK_TO_OTHER_MEET || step == STEP_WALK_TO_OTHER_ARRANGE) {
      Unit* partner = partner_of(unit);
      if (!partner || partner->partner_id != unit.id) {
        // The partner is gone or paired with another unit. The -1 tells step_done to give up at
        // once from the arranging step instead of counting another try.
        unit.task.counter = -1;
        unit.step_done(0);
        return;
      }
      if (partner->task.step != step) return;  // the first to arrive waits
      if (step == STEP_WALK_TO_OTHER_MEET) {
        // Both units are moved on together. If only one advanced, their steps would differ and
        // each would wait for the other.
        unit.step_done(1);
        partner->step_done(1);
      } else {
        arrange(unit, *partner);
      }
    } else if (step == STEP_WALK_TO_OTHER_GIVE_UP) {
      if (unit.as_animal()) {
        unit.suspend_task();
        unit.start_task(UNIT_TASK_ANIMAL_WALK_AROUND, 0);
      } else if (unit.as_human()) {
        unit.step_done(1);
      }
    }
  }
  // The pair loops between MEET and ARRANGE: after the ordered moves both meet again and the
  // placing is checked anew. Only failed arrangements count. From a counter of 0, nine failures
  // return to MEET and the tenth, with old at 9, gives up.
  void step_done(Unit& unit, std::int16_t result) override {
    std::int32_t& step = unit.task.step;
    if (step == STEP_WALK_TO_OTHER_GIVE_UP) {
      unit.finish_task(0);
    } else if (result != 0) {
      if (step == STEP_WALK_TO_OTHER_SETTLE || step == STEP_WALK_TO_OTHER_ARRANGE) step = STEP_WALK_TO_OTHER_MEET;
      else if (step == STEP_WALK_TO_OTHER_MEET) step = STEP_WALK_TO_OTHER_ARRANGE;
    } else if (step == STEP_WALK_TO_OTHER_SETTLE || step == STEP_WALK_TO_OTHER_MEET) {
      step = STEP_WALK_TO_OTHER_GIVE_UP;
    } else if (step == STEP_WALK_TO_OTHER_ARRANGE) {
      const std::int8_t old = unit.task.counter;
      if (old < 0) {
        step = STEP_WALK_TO_OTHER_GIVE_UP;
        return;
      }
      unit.task.counter = static_cast<std::int8_t>(old + 1);
      step = old < 9 ? STEP_WALK_TO_OTHER_MEET : STEP_WALK_TO_OTHER_GIVE_UP;
    }
  }

 private:
  struct Place {
    std::int16_t x, z, facing;
  };
  // The % operator keeps the sign, so 8 is added before the second one: -2 becomes 6 and 10
  // becomes 2.
  static std::int32_t wrap8(std::int32_t d) { return ((d % 8) + 8) % 8; }
  // The main compass direction (0, 2, 4 or 6) of a vector.
  static std::int32_t main_direction(std::int32_t a, std::int32_t b) {
    if (b < a && -b < a) return 0;
    if (b >= a && -b < a) return 2;
    if (b < a && -b >= a) return 6;
    return 4;
  }
  // Tests the same layout that place_for produces, so the two must be changed together. Turned
  // sides are compared by their far edges (x2, z2), since the footprints may differ in size. An
  // odd facing counts as not in place.
  static bool in_place(Unit& u, Unit& p) {
    const std::int32_t h = u.direction(), pf = p.direction(), dx = u.pair_dx, dz = u.pair_dz,
                       pd = u.pair_direction;
    switch (h) {
      case 0: return p.tile_x - u.tile_x == dx && p.tile_z - u.tile_z == dz && pf == wrap8(pd);
      case 2: return p.tile_z - u.tile_z == dx && p.tile_x2() - u.tile_x2() == -dz && pf == wrap8(pd + 2);
      case 4: return p.tile_x2() - u.tile_x2() == -dx && p.tile_z2() - u.tile_z2() == -dz && pf == wrap8(pd + 4);
      case 6: return p.tile_z2() - u.tile_z2() == -dx && p.tile_x - u.tile_x == dz && pf == wrap8(pd - 2);
      default: return false;
    }
  }
  // The partner's place and facing for this unit at (c, r) facing s.
  static Place place_for(Unit& u, Unit& p, std::int32_t c, std::int32_t r, std::int32_t s) {
    const std::int32_t dx = u.pair_dx, dz = u.pair_dz, pd = u.pair_direction, us = u.size, ps = p.size;
    std::int32_t x = c + dx, z = r + dz, f = pd;
    if (s == 2) x = c + us - dz - ps, z = r + dx, f = pd + 2;
    if (s == 4) x = c + us - dx - ps, z = r + us - dz - ps, f = pd + 4;
    if (s == 6) x = c + dz, z = r + us - dx - ps, f = pd - 2;
    return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(z), static_cast<std::int16_t>(wrap8(f))};
  }
  static void arrange(Unit& u, Unit& p) {
    if (in_place(u, p)) {
      // Read before either task is finished, so both results rest on the same value: the leader
      // gets 1, the other 2.
      const bool leader = u.pair_leader != 0;
      u.finish_task(leader ? 1 : 2);
      p.finish_task(leader ? 2 : 1);
      return;
    }
    const std::int32_t dc = p.tile_x - u.tile_x, dr = p.tile_z - u.tile_z;
    // The turn that brings the pair's offset round to the side where the partner already is, which
    // keeps the walk short. An offset of (0, 2) points to 2; with the partner at (5, 0), direction
    // 0, the difference -2 wraps to 6.
    const std::int32_t s = wrap8(main_direction(dc, dr) - main_direction(u.pair_dx, u.pair_dz));
    TileSearch a, b;
    a.from_unit(u);
    b.from_unit(p);
    a.water = b.water = u.pair_kind == 0 ? 1 : 0;
    const Place near = place_for(u, p, u.tile_x, u.tile_z, s);
    // Close enough, this unit only turns on its tile and the partner does the walking. Sizes 1 and
    // 3 allow a gap of up to 6.
    if (Util::rect_gap(u.tile_x, u.tile_z, u.tile_x2(), u.tile_z2(), p.tile_x, p.tile_z, p.tile_x2(), p.tile_z2()) <=
            2 * std::max(u.size, p.size) &&
        p.can_stand_at(near.x, near.z, b)) {
      u.issue_order("UNIT_ORDER_TURN", 0, 0, 0, static_cast<std::int16_t>(s));
      p.issue_order("UNIT_ORDER_MOVE", near.x, near.z, 0, 0, near.facing, 2);
      return;
    }
    // Otherwise both walk to a random spot around the midpoint. The reach on each axis is half the
    // distance plus 3, so units close together still have room to try.
    const float ec = static_cast<float>(std::abs(dc)) * 0.5f + 3.0f, er = static_cast<float>(std::abs(dr)) * 0.5f + 3.0f;
    for (int i = 0; i < MEETING_TRIES; ++i) {
      // Dividing by the draw favours small offsets, from 0 up to ec. With dc 10, ec is 8: a draw
      // of 1 gives 8, 3 gives 2, 5 gives 0.8 and 9 gives 0.
      const float oc = (ec + 1.0f) / util.random_float_range(1.0f, ec + 1.0f) - 1.0f;
      const float orow = (er + 1.0f) / util.random_float_range(1.0f, er + 1.0f) - 1.0f;
      const std::int32_t sc = util.random_range(0, 1) * 2 - 1, sr = util.random_range(0, 1) * 2 - 1;
      const auto k = static_cast<std::int16_t>(static_cast<float>(u.tile_x + dc / 2) + static_cast<float>(sc) * oc);
      const auto m = static_cast<std::int16_t>(static_cast<float>(u.tile_z + dr / 2) + static_cast<float>(sr) * orow);
      const Place there = place_for(u, p, k, m, s);
      // Both places must be free before either unit gets an order, or one would walk off alone.
      if (u.can_stand_at(k, m, a) && p.can_stand_at(there.x, there.z, b)) {
        u.issue_order("UNIT_ORDER_MOVE", k, m, 0, 0, static_cast<std::int16_t>(s), 2);
        p.issue_order("UNIT_ORDER_MOVE", there.x, there.z, 0, 0, there.facing, 2);
        return;
      }
    }
    // No spot was found in any try. Each unit keeps its own counter, so the failure is reported to
    // both.
    u.step_done(0);
    p.step_done(0);
  }
  static constexpr int MEETING_TRIES = 51;
};

}  // namespace

// The factors come from the victim's subspecies, and without its record nothing changes. Levels
// add to what is there and stop at 100. A unit that is neither animal nor visitor is unaffected.
void take_harm(Unit& unit, Unit* attacker) {
  if (UnitAnimal* a = unit.as_animal()) {
    const Subspecies* k = a->subspecies_record();
    if (!k) return;
    if (UnitAnimal* p = attacker ? attacker->as_animal() : nullptr) {
      a->angry_level = std::min(100.0f, a->fierceness * k->angry_attacked_fierceness + a->angry_level +
                                            p->fierceness * k->angry_attacked_attacker_fierceness);
      // The larger of two measures counts: the attacker's strength, or its lead over the victim,
      // each with its own factor. For strengths 60 and 40 that compares 60 and 20 times their
      // factors.
      a->injured_level =
          std::min(100.0f, std::max(p->strength * k->injured_attacked_attacker_strength,
                                    (p->strength - a->strength) * k->injured_attacked_strength) +
                               a->injured_level);
      // Less fierce animals take more fright: a fierceness of 30 counts as 70 here.
      a->scared_level = std::min(100.0f, (100.0f - a->fierceness) * k->scared_attacked_fierceness + a->scared_level +
                                             p->fierceness * k->scared_attacked_attacker_fierceness);
    } else {
      // Without an animal as attacker only the victim's own nature counts, and injured_level stays
      // as it was.
      a->angry_level = std::min(100.0f, a->fierceness * k->angry_attacked_fierceness + a->angry_level);
      a->scared_level = std::min(100.0f, (100.0f - a->fierceness) * k->scared_attacked_fierceness + a->scared_level);
    }
  } else if (UnitVisitor* visitor = unit.as_visitor()) {
    visitor->visiting_desire = 0.0f;
    visitor_opinions.update(OPINION_BEING_ATTACKED, *visitor, attacker);
  }
}

void register_unit_tasks() {
  // Shares IdleTask with the plain idle task; the true makes applies_to refuse units that are not
  // animals.
  task_types.replace(UNIT_TASK_ANIMAL_BREATHE_HEAVILY,
                     std::make_unique<IdleTask>("UNIT_TASK_ANIMAL_BREATHE_HEAVILY", true));
  task_types.replace(UNIT_TASK_IDLE, std::make_unique<IdleTask>("UNIT_TASK_IDLE", false));
  task_types.replace(UNIT_TASK_CHASING, std::make_unique<ChasingTask>());
  task_types.replace(UNIT_TASK_CHASED, std::make_unique<ChasedTask>());
  task_types.replace(UNIT_TASK_MOVE_AWAY, std::make_unique<MoveAwayTask>());
  task_types.replace(UNIT_TASK_WALK_TO_OTHER, std::make_unique<WalkToOtherTask>());
  task_types.replace(UNIT_TASK_RTS_MOVE, std::make_unique<RtsMoveTask>());
  register_touring_tasks();
  register_live_inside_task();
}
