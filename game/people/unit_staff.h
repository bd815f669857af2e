#pragma once
// Staff of a zoo: the managers (whom the research screens list), the
// workers, and the player's character, who works as a zoo keeper of its own
// kind (11). This header holds what they share; each kind has its own.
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
  // Saved records (staff_saved.cpp): the person's, then the staff member's.
  bool write(File& file) override;
  bool read(File& file) override;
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
