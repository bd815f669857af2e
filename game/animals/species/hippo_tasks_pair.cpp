// The hippo's tasks with a partner: suckling, the play fight, the tusk
// fight, and an adult taking its young onto its back and putting it down.
#include <algorithm>
#include <memory>

#include "game/animals/species/baby_carry.h"
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_hippo.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/units/unit_array.h"
#include "game/units/unit_tasks.h"

namespace {

using species_step::order;
using HippoTask = SpeciesTask<UnitHippo, &Unit::as_hippo>;

// Where a young stands beside the adult, and the way it faces.
struct Place {
  std::int16_t x, z;
  std::uint8_t facing;
};

// Beside the adult for loading, by its even compass direction; false for
// an odd one.
bool load_place(const Unit& adult, std::int16_t s, Place& p) {
  const std::int16_t x = adult.tile_x, z = adult.tile_z, x2 = adult.tile_x2(), z2 = adult.tile_z2();
  switch (adult.direction()) {
    case 0: p = {x, static_cast<std::int16_t>(z2 + 1), 6}; return true;
    case 2: p = {static_cast<std::int16_t>(x - s), z, 0}; return true;
    case 4: p = {static_cast<std::int16_t>(x2 + 1 - s), static_cast<std::int16_t>(z - s), 2}; return true;
    case 6: p = {static_cast<std::int16_t>(x2 + 1), static_cast<std::int16_t>(z2 + 1 - s), 4}; return true;
    default: return false;
  }
}

// Beside the adult on `side`, an even compass direction, for unloading;
// false for an odd one.
bool unload_place(const Unit& adult, std::uint8_t side, std::int16_t s, std::int16_t& px, std::int16_t& pz,
                  std::uint8_t& facing) {
  const std::int16_t x = adult.tile_x, z = adult.tile_z, x2 = adult.tile_x2(), z2 = adult.tile_z2();
  const auto at = [&](int tx, int tz, std::uint8_t face) {
    px = static_cast<std::int16_t>(tx);
    pz = static_cast<std::int16_t>(tz);
    facing = face;
    return true;
  };
  switch (side) {
    case 0: return at(x + 1, z2 + 1, 2);
    case 2: return at(x - s, z + 1, 4);
    case 4: return at(x + 1, z - s, 6);
    case 6: return at(x2 + 1, z2 - s, 0);
    default: return false;
  }
}

// The valid partner when it is a hippo; the step fails otherwise.
UnitHippo* hippo_partner(Unit& unit) {
  Unit* partner = species_step::valid_partner(unit);
  UnitHippo* hippo = partner ? partner->as_hippo() : nullptr;
  if (!hippo) unit.step_done(0);
  return hippo;
}

// Waits for the adult while it stays paired; fails once it is not.
void wait_for_partner(Unit& unit) {
  if (!species_step::valid_partner(unit)) unit.step_done(0);
}

// "UNIT_TASK_HIPPO_FEED_CHILD" (506-509), the mother's side of suckling.
class FeedChildTask : public HippoTask {
 public:
  FeedChildTask() : HippoTask("UNIT_TASK_HIPPO_FEED_CHILD", 506, 509, true) {}

 protected:
  void on_update(UnitHippo& h) override {
    if (h.task.step == 507) {
      if (Unit* baby = species_step::partner_at(h, 511)) h.link_pair(*baby, 0, h.size, 6, 0);
    } else if (h.task.step == 508) {
      Unit* baby = species_step::partner_at(h, 512);
      if (!baby) return;
      UnitAnimal* young = baby->as_animal();
      const auto n = static_cast<std::int16_t>(young ? static_cast<int>(young->hungry_level / 10.0f) : 0);
      order(h, "ORDER_HIPPO_FEED_BABY", 0, 0, 0, n);
      order(*baby, "ORDER_HIPPO_DRINK_MILK", 0, 0, 0, n, static_cast<std::int16_t>(h.id));
    }
  }
};

// "UNIT_TASK_HIPPO_DRINK_MILK" (510-513): fed, it is neither hungry nor thirsty.
class DrinkMilkTask : public HippoTask {
 public:
  DrinkMilkTask() : HippoTask("UNIT_TASK_HIPPO_DRINK_MILK", 510, 513, true) {}

 protected:
  void on_update(UnitHippo& h) override { wait_for_partner(h); }
  void on_step_done(UnitHippo& h, std::int16_t result) override {
    if (h.task.step == 512 && result) {
      h.hungry_level = 0.0f;
      h.thirsty_level = 0.0f;
      h.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
    }
    HippoTask::on_step_done(h, result);
  }
};

// "UNIT_TASK_HIPPO_PLAY_FIGHT" (515-518) and "UNIT_TASK_HIPPO_FIGHT_WITH_TUSK"
// (519-522): side by side, then one order on each; in the tusk fight the
// hippo that starts the fight takes the harm, and each calms down by 10.
class FightTask : public HippoTask {
 public:
  FightTask(const char* name, std::int32_t first, const char* order1, const char* order2, bool tusk)
      : HippoTask(name, first, first + 3, true), order1_(order1), order2_(order2), tusk_(tusk) {}

 protected:
  void on_update(UnitHippo& h) override {
    const std::int32_t join_step = first() + 1, act_step = first() + 2;
    if (h.task.step == join_step) {
      species_step::join(h, join_step, h.size, 0);
    } else if (h.task.step == act_step) {
      Unit* partner = species_step::partner_at(h, act_step);
      if (!partner) return;
      order(h, order1_, 0, 0, 0, static_cast<std::int16_t>(partner->id));
      order(*partner, order2_, 0, 0, 0, static_cast<std::int16_t>(h.id));
      if (tusk_) take_harm(h, partner);
    }
  }
  void on_step_done(UnitHippo& h, std::int16_t result) override {
    if (tusk_ && result && h.task.step == first() + 2) h.angry_level = std::max(0.0f, h.angry_level - 10.0f);
    HippoTask::on_step_done(h, result);
  }

 private:
  const char* order1_;
  const char* order2_;
  bool tusk_;
};

// "UNIT_TASK_HIPPO_RIDE_ADULT" (523-526): the young walks beside the adult
// at once, then waits to be taken up.
class RideAdultTask : public HippoTask {
 public:
  RideAdultTask() : HippoTask("UNIT_TASK_HIPPO_RIDE_ADULT", 523, 526, true) {}

 protected:
  void on_update(UnitHippo& h) override {
    if (h.task.step == 525) {
      wait_for_partner(h);
      return;
    }
    UnitHippo* adult = hippo_partner(h);
    if (!adult) return;
    Place p{};
    if (!load_place(*adult, h.size, p) || !baby_carry::fits(h, p.x, p.z) ||
        animal_task::area_at(h, p.x, p.z) != animal_task::area_at(h, h.tile_x, h.tile_z)) {
      h.step_done(0);
      return;
    }
    order(h, "UNIT_ORDER_MOVE", p.x, p.z, 0, 0, p.facing);
  }
};

// "UNIT_TASK_HIPPO_CARRY_BABY" (528-531): the adult settles, takes the young
// up and hangs it on its back.
class CarryBabyTask : public HippoTask {
 public:
  CarryBabyTask() : HippoTask("UNIT_TASK_HIPPO_CARRY_BABY", 528, 531, true) {}

 protected:
  void on_update(UnitHippo& h) override {
    if (h.task.step == 529) {
      order(h, "UNIT_ORDER_MOVE", h.tile_x, h.tile_z, 0, 0, baby_carry::even_direction(h));
      return;
    }
    UnitHippo* baby = hippo_partner(h);
    if (!baby || baby->task.step != 525) return;
    baby_carry::take_up(h, *baby);
    order(h, "ORDER_HIPPO_CARRY_BABY");
    order(*baby, "ORDER_HIPPO_RIDE_ADULT", 0, 0, 0, static_cast<std::int16_t>(h.id));
  }
  void on_step_done(UnitHippo& h, std::int16_t result) override {
    if (h.task.step == 530 && result) {
      Unit* partner = h.partner_id > 0 && !unit_array.is_free(h.partner_id) ? unit_array.get(h.partner_id) : nullptr;
      if (UnitHippo* baby = partner ? partner->as_hippo() : nullptr)
        baby_carry::attach(*baby, h, ATTACH_BONE, Vector{-30.212f, -3.812f, -0.865f},
                           Vector{-0.184056f, 0.00000191354f, 1.5708f});
    }
    HippoTask::on_step_done(h, result);
  }

 private:
  static constexpr std::int32_t ATTACH_BONE = 4;  // "bip01 spine1"
};

// "UNIT_TASK_HIPPO_UNCARRY_BABY" (532-535): turned to a side with room, the
// adult puts its young down there (baby_carry.h: with room on no side it
// walks on and tries again); the carrying clock keeps running.
class UncarryBabyTask : public HippoTask {
 public:
  UncarryBabyTask() : HippoTask("UNIT_TASK_HIPPO_UNCARRY_BABY", 532, 535, true) {}

 protected:
  void on_update(UnitHippo& h) override {
    if (h.task.step == 533) {
      baby_carry::turn_to_room(h, unload_place);
      return;
    }
    std::int16_t x = 0, z = 0;
    std::uint8_t facing = 0;
    UnitAnimal* baby = baby_carry::young_to_set_down(h, unload_place, x, z, facing);
    if (!baby) return;
    baby_carry::put_down(h, *baby, x, z, facing, true);
    baby->start_task(UNIT_TASK_HIPPO_UNRIDE_ADULT, 0);
    order(h, "ORDER_HIPPO_UNCARRY_BABY");
    order(*baby, "ORDER_HIPPO_UNRIDE_ADULT", 0, 0, 0, static_cast<std::int16_t>(h.id));
  }
  void on_step_done(UnitHippo& h, std::int16_t result) override {
    if (!baby_carry::turn_again_after_walk(h, 534)) HippoTask::on_step_done(h, result);
  }
};

// "UNIT_TASK_HIPPO_UNRIDE_ADULT" (527): the young's side of unloading, ended
// by its order.
class UnrideAdultTask : public HippoTask {
 public:
  UnrideAdultTask() : HippoTask("UNIT_TASK_HIPPO_UNRIDE_ADULT", 527, 527, true) {}

 protected:
  void on_update(UnitHippo& /*h*/) override {}
  void on_step_done(UnitHippo& h, std::int16_t result) override { h.finish_task(result ? 1 : 0); }
};

}  // namespace

void register_hippo_pair_tasks() {
  task_types.replace(UNIT_TASK_HIPPO_FEED_CHILD, std::make_unique<FeedChildTask>());
  task_types.replace(UNIT_TASK_HIPPO_DRINK_MILK, std::make_unique<DrinkMilkTask>());
  task_types.replace(UNIT_TASK_HIPPO_PLAY_FIGHT,
                     std::make_unique<FightTask>("UNIT_TASK_HIPPO_PLAY_FIGHT", 515, "ORDER_HIPPO_PLAY_FIGHT1",
                                                 "ORDER_HIPPO_PLAY_FIGHT2", false));
  task_types.replace(UNIT_TASK_HIPPO_FIGHT_WITH_TUSK,
                     std::make_unique<FightTask>("UNIT_TASK_HIPPO_FIGHT_WITH_TUSK", 519,
                                                 "ORDER_HIPPO_FIGHT_WITH_TUSK1", "ORDER_HIPPO_FIGHT_WITH_TUSK2", true));
  task_types.replace(UNIT_TASK_HIPPO_RIDE_ADULT, std::make_unique<RideAdultTask>());
  task_types.replace(UNIT_TASK_HIPPO_UNRIDE_ADULT, std::make_unique<UnrideAdultTask>());
  task_types.replace(UNIT_TASK_HIPPO_CARRY_BABY, std::make_unique<CarryBabyTask>());
  task_types.replace(UNIT_TASK_HIPPO_UNCARRY_BABY, std::make_unique<UncarryBabyTask>());
}
