#pragma once
// The workers: what every worker shares, and the tour guide, the maintenance
// worker and the grounds keeper.
//
// worker_training.cpp: the hourly training and the idle step they share;
// worker_kinds.cpp: the kinds' start and their queries; worker_tasks.cpp,
// grounds_keeper_tasks.cpp, maintenance_tasks.cpp, tour_guide_task.cpp:
// their tasks.
#include <cstdint>
#include <initializer_list>

#include "game/people/unit_manager.h"
#include "game/people/unit_staff.h"

class Item;
class Zoo;
struct RoadPiece;

// Task codes of the workers and their step codes.
inline constexpr std::int32_t UNIT_TASK_TOURGUI_DO_NOTHING = 370, UNIT_TASK_MAINTEN_REPAIR_ITEM = 371,
                              UNIT_TASK_GROUNDS_MAIN = 372, UNIT_TASK_GROUNDS_PICK_UP_RUBBISH = 373,
                              UNIT_TASK_GROUNDS_WASH_ROAD = 374;
inline constexpr std::int32_t STEP_GUIDE_DO_NOTHING = 1243;
inline constexpr std::int32_t STEP_REPAIR_START = 1244, STEP_REPAIR_CHOOSE = 1245, STEP_REPAIR_WALK = 1246,
                              STEP_REPAIR_WORK = 1247, STEP_REPAIR_IDLE = 1248, STEP_REPAIR_DONE = 1249;
inline constexpr std::int32_t STEP_GROUNDS_START = 1250, STEP_GROUNDS_CHOOSE = 1251, STEP_GROUNDS_IDLE = 1252,
                              STEP_GROUNDS_DONE = 1253;
inline constexpr std::int32_t STEP_RUBBISH_START = 1254, STEP_RUBBISH_WALK = 1255, STEP_RUBBISH_CLEAN = 1256,
                              STEP_RUBBISH_WALK_ON = 1257, STEP_RUBBISH_DONE = 1258;
inline constexpr std::int32_t STEP_ROAD_START = 1259, STEP_ROAD_WALK = 1260, STEP_ROAD_CLEAN = 1261,
                              STEP_ROAD_WALK_ON = 1262, STEP_ROAD_DONE = 1263;

// Item kinds the workers handle.
inline constexpr std::int16_t ITEM_KIND_RUBBISH = 63, ITEM_KIND_BROOM = 81, ITEM_KIND_REPAIR_TOOL = 82,
                              ITEM_KIND_TOOLBOX = 83, ITEM_KIND_REPAIR_SIGN = 164;

class UnitWorker : public UnitStaff {
 public:
  // A job skill and which skill the managers train in it.
  struct TrainedSkill {
    float& value;
    WorkerSkill which;
  };

  UnitWorker* as_worker() override { return this; }
  // Saved records (staff_saved.cpp): the staff member's, then the worker's.
  bool write(File& file) override;
  bool read(File& file) override;

  // One game hour of training: the zoo's managers train the job skills and
  // diligence; then paid training at `training_level` (UnitStaff::train_skill)
  // stores the new values only when the group's cash covers the hour's cost,
  // which is booked as staff training.
  void train_hour(std::initializer_list<TrainedSkill> job_skills);
  // The idle step the workers share: the current task is suspended and a
  // stroll (1 in 10, when `may_walk`), a special idle or a plain idle of 2
  // to 4 starts in its place.
  void start_idle(bool may_walk);
  // To a free tile of `area` (0 outside every enclosure) within `radius` of
  // (x, z), first on a road and then anywhere; false when none was found or
  // the walk could not start.
  bool walk_near(std::int16_t x, std::int16_t z, std::int16_t radius, std::int16_t area);

  // The most paid training costs over a month (24 game hours); 0 none.
  float training_level = 0.0f;
};

class UnitTourGuide : public UnitWorker {
 public:
  UnitTourGuide* as_tour_guide() override { return this; }
  bool write(File& file) override;  // the worker's record, then the kind's fields
  bool read(File& file) override;
  float ability() override { return communication; }
  void process_role() override;
  // Its block has gone cold: less than 10 hot, or 10 cooler than when chosen.
  bool hot_block_cooled(float current) const;
  // Once cold (or by a 1 in 100 chance), the block a random visitor makes
  // for becomes its hot block, up to 100 visitors drawn.
  void refresh_hot_block(Zoo& map);

  float communication = 0.0f;  // the job skill, 0 to 100; a talk with a visitor trains it
  // The road block it heads for (first cell) and its heat when chosen.
  std::int16_t hot_block_x = 0, hot_block_z = 0;
  float hot_value = 0.0f;
};

class UnitMaintenance : public UnitWorker {
 public:
  using UnitStaff::init;

  UnitMaintenance* as_maintenance() override { return this; }
  bool write(File& file) override;  // the worker's record, then the kind's fields
  bool read(File& file) override;
  float ability() override { return technical; }
  void process_role() override;
  // The staff init; the tools of kinds 83 (carried) and 82 (repairing)
  // drawn when unset, then the carried tool taken up.
  void init(std::int16_t zoo, std::int16_t x, std::int16_t z, std::int16_t type_of_person,
            std::uint8_t gender_letter, const HumanLook* human_look) override;

  // The repair order's work (people_work.cpp): a sign item (kind 164) put
  // beside the worker; the sign taken away and the carry tool taken back.
  virtual void place_sign();
  virtual void take_tool(bool fade);
  // How much the item needs this worker: 0 not at all (not its zoo, not a
  // machine or fence, a kind that never breaks, damage below "MTTMinBL", or
  // another worker's target unless `take_anyway`; that worker goes to
  // `other`), 2 a broken fence, else 1.
  std::int32_t repair_need(Item& item, Unit** other, bool take_anyway);
  // The cell in front of the worker lies within the item.
  bool faces_item(const Item& item);

  std::int16_t tool_type = 0, repair_tool_type = 0;  // item types: carried, repairing
  float technical = 0.0f;                            // the repair skill, 0 to 100
  std::int32_t sign_item = 0;
  std::int32_t last_target = 0;   // item id
  std::uint8_t repeat_count = 0;  // repair walks in a row to the last target
};

class UnitGroundsKeeper : public UnitWorker {
 public:
  using UnitStaff::init;

  UnitGroundsKeeper* as_grounds_keeper() override { return this; }
  bool write(File& file) override;  // the worker's record, then the kind's fields
  bool read(File& file) override;
  float ability() override { return cleaning; }
  void process_role() override;
  // The staff init, then a broom (kind 81) in hand.
  void init(std::int16_t zoo, std::int16_t x, std::int16_t z, std::int16_t type_of_person,
            std::uint8_t gender_letter, const HumanLook* human_look) override;

  // The nearest rubbish (kind 63) of its zoo by squared world distance, the
  // first met on a tie. The last target is passed over once after three
  // tries in a row; another keeper's target only with `take_anyway` (that
  // keeper goes to `other`). Null for none.
  Item* nearest_rubbish(std::int32_t* distance, Unit** other, bool take_anyway);
  // The same over the zoo's dirty road pieces.
  RoadPiece* nearest_dirty_road(std::int32_t* distance, Unit** other, bool take_anyway);

  float cleaning = 0.0f;                 // 0 to 100
  std::int32_t last_rubbish_target = 0;  // item id
  std::int16_t last_road_target = 0;     // road-piece id
  std::uint8_t repeat_count = 0;         // tries in a row at the last target
};

// Puts the workers' tasks in their registry slots; run by register_task_types.
void register_worker_tasks();
// The kinds' tasks, each in its own file.
void register_grounds_keeper_tasks();
void register_maintenance_tasks();
void register_tour_guide_task();
