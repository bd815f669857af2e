// Suckling: "UNIT_TASK_KOALA_FEED_CHILD" (179) on the mother and
// "UNIT_TASK_KOALA_DRINK_MILK" (180) on the young, paired by the response
// table. The young comes off her back to drink and rides on her afterwards,
// whether or not it rode before.
#include <memory>

#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_koala.h"
#include "game/units/task_type.h"
#include "game/units/unit_array.h"

using namespace species_step;

namespace {

using KoalaTask = SpeciesTask<UnitKoala, &Unit::as_koala>;

// Runs suckling as two tasks that watch each other's progress. The mother waits at 598 until her
// partner is at 602, then takes the young off her back and issues both orders herself; the young's
// own update merely fails its step if the partner is lost. When her order succeeds she loads the
// young onto her back, while the young's own success clears its hunger and thirst.
constexpr std::int32_t BABY_DRINKS = 602;

class FeedChildTask : public KoalaTask {
 public:
  FeedChildTask() : KoalaTask("UNIT_TASK_KOALA_FEED_CHILD", 596, 599) {}

 protected:
  void on_update(UnitKoala& k) override {
    if (k.task.step != 598) return;
    Unit* partner = partner_at(k, BABY_DRINKS);
    UnitKoala* baby = koala_step::koala_of(partner);
    if (!baby) return;
    k.riding_baby_id = 0;
    baby->riding_adult_id = 0;
    baby->set_position(k.tile_x, k.tile_z);
    baby->set_direction(k.direction());
    baby->attach_to_owner(nullptr, 0, Vector{}, Vector{});
    baby->remove_from_scene(false);
    baby->flags |= Unit::FLAG_SHOW_AT_ONCE;
    // Both orders share one count, a unit for each full 10 points of hunger: 75 gives 7, and 9
    // gives 0. It has to be read before the young's success resets hungry_level.
    const auto n = static_cast<std::int16_t>(baby->hungry_level / 10.0f);
    order(k, "ORDER_FEED_CHILD", 0, 0, 0, n);
    order(*baby, "ORDER_DRINK_MILK", 0, 0, 0, n, static_cast<std::int16_t>(k.id));
  }
  void on_step_done(UnitKoala& k, std::int16_t result) override {
    std::int32_t& step = k.task.step;
    if (step == 596 && result) {
      step = 598;
    } else if (step == 598) {
      Unit* partner = result && k.partner_id > 0 && !unit_array.is_free(k.partner_id) ? unit_array.get(k.partner_id)
                                                                                       : nullptr;
      // Unlike carry_baby, load_baby restores the links and the attachment but leaves both
      // carry_start_clock values alone.
      if (UnitKoala* baby = koala_step::koala_of(partner)) k.load_baby(*baby);
      step = 599;
    } else if (step == 599 && result) {
      k.finish_task(1);
    }
  }
};

class DrinkMilkTask : public KoalaTask {
 public:
  DrinkMilkTask() : KoalaTask("UNIT_TASK_KOALA_DRINK_MILK", 600, 603) {}

 protected:
  void on_update(UnitKoala& k) override {
    if (k.task.step == BABY_DRINKS && !valid_partner(k)) k.step_done(0);
  }
  void on_step_done(UnitKoala& k, std::int16_t result) override {
    std::int32_t& step = k.task.step;
    if (step == 600 && result) {
      step = BABY_DRINKS;
    } else if (step == BABY_DRINKS) {
      // A failed drink also moves on to 603, where the task finishes with 1, but hunger and thirst
      // stay as they were.
      if (result) {
        k.hungry_level = 0.0f;
        k.thirsty_level = 0.0f;
        k.animal_flags &= static_cast<std::uint8_t>(~UnitAnimal::FLAG_HAS_EAT);
      }
      step = 603;
    } else if (step == 603 && result) {
      k.finish_task(1);
    }
  }
};

}  // namespace

void register_koala_suckle_tasks() {
  task_types.replace(UNIT_TASK_KOALA_FEED_CHILD, std::make_unique<FeedChildTask>());
  task_types.replace(UNIT_TASK_KOALA_DRINK_MILK, std::make_unique<DrinkMilkTask>());
}
