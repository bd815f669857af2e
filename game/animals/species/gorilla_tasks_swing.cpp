// A gorilla plays on a swinging log or tire of its own exhibit: one of them
// with a free place for it, chosen at random; the young has its own order.
#include <memory>
#include <vector>

#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_gorilla.h"
#include "game/objects/item.h"
#include "game/units/task_type.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

using namespace species_step;

namespace {

using GorillaTask = SpeciesTask<UnitGorilla, &Unit::as_gorilla>;

struct Swing {
  const char* task_name;
  std::int32_t first;
  std::int16_t kind;
  const char* use_point;
  const char* adult_order;
  const char* baby_order;
};

constexpr Swing LOG{"UNIT_TASK_GORILLA_PLAY_SWINGING_LOG", 486, 142, "USE_SWINGLOG_GORILLA",
                    "ORDER_GORILLA_PLAY_SWINGLOG", "ORDER_GORILLA_PLAY_SWINGLOG_BABY"};
constexpr Swing TIRE{"UNIT_TASK_GORILLA_PLAY_SWINGING_TIRE", 489, 143, "USE_SWINGTCH_GORILLA",
                     "ORDER_GORILLA_PLAY_SWINGTCH", "ORDER_GORILLA_PLAY_SWINGTCH_BABY"};

// The main list's items of the kind standing in the exhibit.
std::vector<Item*> swings_in(Zoo& zoo, const Cage& exhibit, std::int16_t kind) {
  std::vector<Item*> found;
  for (std::int32_t n = 1; n <= zoo.item_count(true); ++n) {
    Item* item = zoo.item(n, true);
    if (!item || item->type_codes().kind != kind || !zoo.in_map(item->x1, item->z1)) continue;
    if (zoo.cell(item->x1, item->z1)->area_id() == static_cast<std::uint16_t>(exhibit.area_id)) found.push_back(item);
  }
  return found;
}

// Steps first to first + 2; the use point is given back however the play ends.
class SwingTask : public GorillaTask {
 public:
  explicit SwingTask(const Swing& swing)
      : GorillaTask(swing.task_name, swing.first, swing.first + 2, true), s_(swing) {}

 protected:
  void on_update(UnitGorilla& g) override {
    Cage* exhibit = g.cage();
    Zoo* zoo = g.zoo();
    if (!exhibit || !zoo) {
      g.step_done(0);
      return;
    }
    // The rules start these tasks with argument 0: the order's parameter.
    use_random_item(g, swings_in(*zoo, *exhibit, s_.kind), s_.use_point, g.is_baby() ? s_.baby_order : s_.adult_order);
  }
  void on_step_done(UnitGorilla& g, std::int16_t result) override {
    if (g.task.step == first() + 1) g.release_use_points();
    GorillaTask::on_step_done(g, result);
  }
  void on_end(UnitGorilla& g) override { g.release_use_points(); }

 private:
  const Swing& s_;
};

}  // namespace

void register_gorilla_swing_tasks() {
  task_types.replace(UNIT_TASK_GORILLA_PLAY_SWINGING_LOG, std::make_unique<SwingTask>(LOG));
  task_types.replace(UNIT_TASK_GORILLA_PLAY_SWINGING_TIRE, std::make_unique<SwingTask>(TIRE));
}
