#pragma once
// Staff of a zoo: the managers (whom the research screens list), the
// workers, and the player's character, who works as a zoo keeper of its own
// kind (11). So far each class answers its kind queries and keeps what the
// orders and the people's tasks read; their own tasks run through the
// placeholders of the task registry until the staff land.
#include <vector>

#include "game/flow/research.h"
#include "game/people/unit_human.h"

class Cage;
class Item;
class Zoo;
struct JobApplicant;

// Everybody the zoo employs (unit_staff.cpp): a salary earned every half
// hour and paid at the month's end, diligence, a morale that follows a
// target moved by the zoo's rating and by what happens in it, the paid
// training every worker shares, the player's orders and walking out.
class UnitStaff : public UnitHuman {
 public:
  // Bit 0 of `staff_flags`: morale is at most USTAFF "RetireMM".
  static constexpr std::uint8_t FLAG_LOW_MORALE = 0x01;

  using UnitHuman::init;

  UnitStaff* as_staff() override { return this; }
  // The person's init, a look drawn for it, then the starting morale:
  // r x max("MoraVMin", the zoo's rating), r drawn in "MoraRMin".."MoraRMax".
  void init(std::int16_t zoo, std::int16_t x, std::int16_t z, std::int16_t type_of_person,
            std::uint8_t gender_letter, const HumanLook* human_look) override;
  // Only while it has no task: the person's rule-based choice.
  void select_task() override;
  // Every 30 game minutes: salary accrues; morale (not the player character's).
  void update_upkeep() override;
  // Once a game month: the salary owed is paid.
  void process_extra() override;
  // The kind's overall ability, 0 to 100 for workers.
  virtual float ability() = 0;

  void process_morale();
  // Nothing without debt or without the zoo's group; paid (category 2)
  // when the group's cash covers it, else the target falls by "MoreDeNS".
  void pay_salary();
  void on_animal_birth(Unit& animal);
  void on_animal_death(Unit& animal);
  void compare_with_newcomer(UnitStaff& newcomer);
  void on_colleague_fired(UnitStaff& fired);
  // One skill's hour of paid training at level t with rate c; `cost` keeps
  // the largest single-skill cost. Returns the new skill value.
  float train_skill(float skill, float level, float rate, float& cost) const;
  // The player gives it a task of its kind on the staff screen; false when
  // the task cannot start.
  bool order_task(std::int32_t code);
  // A hired applicant's identity, salary and the skills of its kind
  // (unit_staff_kinds.cpp).
  void apply_applicant(const JobApplicant& applicant);
  // The rating of its zoo's firm; 0 without one.
  float zoo_rating();
  // A target change, kept within 0 to 100.
  void add_target_morale(float by);

  float diligence = 0.0f;
  float target_morale = 0.0f;
  float morale = 0.0f;
  float salary = 0.0f;  // a month's pay is salary / INFO "GM/GD"
  float salary_owed = 0.0f;
  std::uint8_t staff_flags = 0;
  std::uint8_t player_ordered = 0;
};

// The animal code's calls when an animal of the zoo is born or dies: every
// staff member of the zoo reacts, from the last to the first.
void staff_see_animal_born(Zoo& zoo, Unit& animal);
void staff_see_animal_died(Zoo& zoo, Unit& animal);

class UnitWorker : public UnitStaff {
 public:
  UnitWorker* as_worker() override { return this; }
};

class UnitZooKeeper : public UnitWorker {
 public:
  UnitZooKeeper* as_zoo_keeper() override { return this; }
  // UWORKER "ZKSkilCA" to "ZKSkilCD" weigh subdue, care, feeding and curing.
  float ability() override;

  // The feeding orders' work (people_work.cpp): one food item of the type
  // put down in front of the keeper; a food container's empty slots filled;
  // hungry animals of its enclosure let eat at once.
  virtual void place_food(std::int16_t item_type);
  virtual void fill_food_container(std::int32_t container_id);
  virtual void clear_eating_history();
  // The tranquilizer: its range in tiles and whether the next dart hits
  // (always from the fifth dart at one target), by the subdue skill.
  virtual float dart_range();
  virtual bool dart_hits();

  float subdue = 0.0f, care = 0.0f, feeding = 0.0f, curing = 0.0f;  // skills, 0 to 100
  std::int16_t food_list[4] = {};  // item types; the first is the food it carries
  std::int16_t food_list_count = 0;
  std::int32_t second_car_item = 0, car_item = 0;  // item ids while it takes or leaves a car
  std::int16_t dart_count = 0;  // darts fired at the current target

  // The exhibits it is assigned to, as their exhibit items (kind 51); a
  // keeper without any works in every cage (zoo_keeper_assignments.cpp).
  std::int32_t assignment_count() const { return static_cast<std::int32_t>(assignments.size()); }
  // Entry i from 1; null outside the list or for an item gone.
  Item* assignment(std::int32_t i) const;
  // The 1-based index of the item's entry; 0 when it has none.
  std::int32_t assignment_index(const Item& item) const;
  void add_assignment(const Item& item);
  void remove_assignment(const Item& item);
  // The newest assignment of its zoo whose first cell lies in the cage;
  // null for none or without a cage.
  Item* assigned_item_in_cage(const Cage* enclosure) const;

  std::vector<std::int32_t> assignments;  // item ids
};

class UnitTourGuide : public UnitWorker {
 public:
  UnitTourGuide* as_tour_guide() override { return this; }
  float ability() override { return communication; }

  float communication = 0.0f;  // the job skill, 0 to 100; a talk with a visitor trains it
};

class UnitMaintenance : public UnitWorker {
 public:
  UnitMaintenance* as_maintenance() override { return this; }
  float ability() override { return technical; }

  // The repair order's work (people_work.cpp): a sign item (kind 164) put
  // beside the worker; the sign taken away and the carry tool taken back.
  virtual void place_sign();
  virtual void take_tool(bool fade);

  std::int16_t tool_type = 0, repair_tool_type = 0;  // item types
  float technical = 0.0f;  // the repair skill, 0 to 100
  std::int32_t sign_item = 0;
};

class UnitGroundsKeeper : public UnitWorker {
 public:
  UnitGroundsKeeper* as_grounds_keeper() override { return this; }
  float ability() override { return cleaning; }

  float cleaning = 0.0f;  // 0 to 100
};

class UnitPlayerCharacter : public UnitZooKeeper {
 public:
  UnitPlayerCharacter* as_player_character() override { return this; }
};

// The managers and their kinds (unit_manager.h) complete the staff classes.
#include "game/people/unit_manager.h"
