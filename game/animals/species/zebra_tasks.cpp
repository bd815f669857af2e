// The zebra's pairs, single acts and scratching post. Both zebras of a pair
// run the same task and are each other's partner; whichever finds the other
// at its step first walks the pair together or plays both orders, and the
// other then has its order and waits.
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/species_machine.h"
#include "game/animals/species/unit_zebra.h"
#include "game/objects/item.h"
#include "game/units/task_type.h"

using namespace species_step;

namespace {

using ZebraTask = SpeciesTask<UnitZebra, &Unit::as_zebra>;
using ZebraSingleOrder = SingleOrderTask<UnitZebra, &Unit::as_zebra>;

constexpr std::int16_t KIND_SCRATCHING_POST = 140;
constexpr std::int32_t LEAST_LOOPS = 5, MOST_LOOPS = 10;

std::int16_t id_of(const Unit& u) { return static_cast<std::int16_t>(u.id); }
std::int16_t draw_loops() { return static_cast<std::int16_t>(util.random_range(LEAST_LOOPS, MOST_LOOPS)); }

struct PairPlay {
  const char* name;
  std::int32_t first;
  // The link's offsets from this zebra to its partner, and its relation.
  void (*offsets)(UnitZebra& self, Unit& partner, std::int16_t& dx, std::int16_t& dz);
  std::uint8_t relation;
  // Both orders, issued by whichever of the two finds the other ready (its
  // own through order(): one the tables lack fails its step).
  void (*act)(UnitZebra& self, Unit& partner);
  // The walk's result (1 led, 2 followed) becomes the task argument.
  bool keeps_walk_role;
  // The act also needs the partner to be an animal.
  bool animal_partner;
};

void beside_head(UnitZebra& self, Unit&, std::int16_t& dx, std::int16_t& dz) {
  dx = 0;
  dz = static_cast<std::int16_t>(-self.size);
}
void alongside(UnitZebra& self, Unit&, std::int16_t& dx, std::int16_t& dz) {
  dx = self.size;
  dz = 0;
}
void mother_and_foal(UnitZebra& self, Unit& partner, std::int16_t& dx, std::int16_t& dz) {
  dx = static_cast<std::int16_t>(self.size - partner.size);
  dz = static_cast<std::int16_t>(self.is_adult ? -partner.size : self.size);
}

// The walk's leader always plays the second lick, whichever side orders.
void lick_heads(UnitZebra& self, Unit& partner) {
  const std::int16_t n = draw_loops();
  const bool led = self.task.argument == 1;
  order(self, led ? "ORDER_ZEBRA_LICK_OTHER2" : "ORDER_ZEBRA_LICK_OTHER1", 0, 0, 0, n, id_of(partner));
  partner.issue_order(led ? "ORDER_ZEBRA_LICK_OTHER1" : "ORDER_ZEBRA_LICK_OTHER2", 0, 0, 0, n, id_of(self));
}
void heads_on_backs(UnitZebra& self, Unit& partner) {
  const std::int16_t n = draw_loops();
  order(self, "ORDER_ZEBRA_PUT_HEAD_ON_OTHER", 0, 0, 0, n, id_of(partner));
  partner.issue_order("ORDER_ZEBRA_PUT_HEAD_ON_OTHER", 0, 0, 0, n, id_of(self));
}
void lick_child(UnitZebra& self, Unit& partner) {
  const std::int16_t n = draw_loops();
  if (self.is_adult) {
    order(self, "ORDER_ZEBRA_LICK_CHILD", 0, 0, 0, n);
    partner.issue_order("ORDER_ZEBRA_LICKED_BY_MOM", 0, 0, 0, n, id_of(self));
  } else {
    order(self, "ORDER_ZEBRA_LICKED_BY_MOM", 0, 0, 0, n, id_of(partner));
    partner.issue_order("ORDER_ZEBRA_LICK_CHILD", 0, 0, 0, n);
  }
}
void fight(UnitZebra& self, Unit& partner) {
  order(self, "ORDER_ZEBRA_FIGHT1", 0, 0, 0, id_of(partner));
  partner.issue_order("ORDER_ZEBRA_FIGHT2", 0, 0, 0, id_of(self));
}

constexpr PairPlay LICK_HEADS{"UNIT_TASK_ZEBRA_LICK_OTHER_HEAD", 1017, beside_head, 0, lick_heads, true, false};
constexpr PairPlay HEAD_ON_BACK{"UNIT_TASK_ZEBRA_PUT_HEAD_ON_OTHER_BACK", 1021, alongside, 4, heads_on_backs, false, false};
constexpr PairPlay LICK_CHILD{"UNIT_TASK_ZEBRA_LICK_CHILD", 1025, mother_and_foal, 0, lick_child, false, true};
constexpr PairPlay FIGHT{"UNIT_TASK_ZEBRA_FIGHT", 1029, alongside, 4, fight, false, false};

// Steps: start, meet (both walk into position), act (both play), done.
class PairTask : public ZebraTask {
 public:
  explicit PairTask(const PairPlay& play) : ZebraTask(play.name, play.first, play.first + 3), play_(play) {}

 protected:
  void on_update(UnitZebra& z) override {
    const std::int32_t step = z.task.step;
    if (step == first() + 1) {
      if (Unit* partner = partner_at(z, step)) meet(z, *partner);
    } else if (step == first() + 2) {
      Unit* partner = partner_at(z, step);
      if (!partner) return;
      if (play_.animal_partner && !partner->as_animal()) z.step_done(0);
      else play_.act(z, *partner);
    }
  }
  void on_step_done(UnitZebra& z, std::int16_t result) override {
    if (play_.keeps_walk_role && result && z.task.step == first() + 1) z.task.argument = result;
    ZebraTask::on_step_done(z, result);
  }

 private:
  void meet(UnitZebra& z, Unit& partner) const {
    std::int16_t dx = 0, dz = 0;
    play_.offsets(z, partner, dx, dz);
    z.link_pair(partner, dx, dz, play_.relation, 0);
  }
  const PairPlay& play_;
};

// Lightning's ear task plays nothing and ends at once with success: kept
// running, it would hold the zebra from every other task.
class PointEarTask : public ZebraTask {
 public:
  PointEarTask() : ZebraTask("UNIT_TASK_ZEBRA_POINT_EAR_IN_OTHER_DIR", 0, 0) {}

 protected:
  void on_update(UnitZebra& z) override { z.finish_task(1); }
};

// 320, steps 1038-1040: a scratching post of its cage with a free place;
// none ends the task with success all the same.
class ScratchingPostTask : public ZebraTask {
 public:
  ScratchingPostTask() : ZebraTask("UNIT_TASK_ZEBRA_PLAY_WITH_SCRATCHING_POST", 1038, 1040) {}

 protected:
  void on_update(UnitZebra& z) override {
    if (z.task.step != 1039) return;
    const std::vector<Item*> posts = cage_items_of_kind(z, KIND_SCRATCHING_POST);
    use_random_item(z, posts, "USE_SCRATCHP_ZEBRA", "ORDER_ZEBRA_PLAY_SCRATCHING_POST");
  }
  void on_end(UnitZebra& z) override { z.release_use_points(); }
};

}  // namespace

void register_zebra_tasks() {
  task_types.replace(UNIT_TASK_ZEBRA_LICK_OTHER_HEAD, std::make_unique<PairTask>(LICK_HEADS));
  task_types.replace(UNIT_TASK_ZEBRA_PUT_HEAD_ON_OTHER_BACK, std::make_unique<PairTask>(HEAD_ON_BACK));
  task_types.replace(UNIT_TASK_ZEBRA_LICK_CHILD, std::make_unique<PairTask>(LICK_CHILD));
  task_types.replace(UNIT_TASK_ZEBRA_FIGHT, std::make_unique<PairTask>(FIGHT));
  register_zebra_mud_task();
  task_types.replace(UNIT_TASK_ZEBRA_PLAY_WITH_SCRATCHING_POST, std::make_unique<ScratchingPostTask>());
  task_types.replace(UNIT_TASK_ZEBRA_SHAKE_BODY_N_HEAD,
                     std::make_unique<ZebraSingleOrder>("UNIT_TASK_ZEBRA_SHAKE_BODY_N_HEAD", 1041,
                                                        "ORDER_ZEBRA_SHAKE_BODY_N_HEAD", argument_loops));
  task_types.replace(UNIT_TASK_ZEBRA_POINT_EAR_IN_OTHER_DIR, std::make_unique<PointEarTask>());
}
