#pragma once
// The base of every person in a zoo: visitors, staff and the player's
// character. It holds the person's identity (type, name, country, gender),
// look (model, two texture variants, scale), the choice of a task from the
// person type's rules of HTASK.RES with the test that guards every start of
// a person's task, the road bookkeeping of its steps, and the three tasks
// every person runs (human_tasks.h).
//
// unit_human.cpp: identity, look and place; human_task_choice.cpp: the rule
// test and the choice; human_skin.cpp: the look on a model instance.
#include <cstdint>

#include "game/units/unit.h"

class Actor;
class Plane;
struct HumanTaskRule;

// A person's model (person model table record) and its two look variants
// (head, body); 0 is "not chosen" for each.
struct HumanLook {
  std::int16_t model = 0;
  std::int16_t variant1 = 0, variant2 = 0;

  void clear() { *this = HumanLook{}; }
};

class UnitHuman : public Unit {
 public:
  // Room for the joined first and last name (15 characters each).
  static constexpr int NAME_TEXT_SIZE = 40;

  using Unit::init;

  // The person's part of its saved record, after the unit's (unit_human_saved.cpp).
  bool write(File& file) override;
  bool read(File& file) override;
  UnitHuman* as_human() override { return this; }
  char sex() override { return gender; }
  // The custom name; otherwise "first last" from the name records, in one
  // buffer the next call overwrites.
  const char* display_name() override;
  bool can_start_task(std::int32_t code) override;
  void select_task() override;
  bool can_enter_cell(const ZooCell& cell) override;
  // Notes the tile it leaves a road piece from, then moves.
  void set_tile(std::int16_t x, std::int16_t z) override;

  // A new person of the type standing at tile (x, z): the type's footprint,
  // the look (null: none chosen yet) with a scale drawn from its model
  // record. A gender other than 'M' or 'F' is drawn.
  virtual void init(std::int16_t zoo, std::int16_t x, std::int16_t z, std::int16_t type_of_person,
                    std::uint8_t gender_letter, const HumanLook* human_look);
  // Completes the look from the person models of its type and gender, of
  // the age group ('K', 'A', 'S'; 0 any), and draws the scale.
  void pick_look(char age_group);
  // Shows the look on a model instance (apply_human_skin).
  void apply_skin(Actor& instance) const;

  // The 1-based index of the first carried item of the kind; 0 for none.
  std::int32_t carried_item_index(std::int16_t kind) const;
  // The person table record (the unit's type).
  std::int16_t human_type() const { return type; }
  // The rule test of the choice and of every start (can_start_task).
  bool rule_allows(const HumanTaskRule& rule);

  std::int16_t first_name = 0, last_name = 0;  // unit_name_res records; 0 none
  std::int16_t country = 0;                     // country_res record
  HumanLook look;
  float scale = 0.0f;
  char gender = 'M';
  // The tile it stood on when it last stepped off a road piece; kept for
  // the saved game.
  std::int16_t last_road_x = -1, last_road_z = -1;
};

// Shows variant 1 (head list) and variant 2 (body list) of person model
// record `model` on a model instance: in the base plane and its levels of
// detail, every material whose first texture is named like the list's
// first name gets the variant's texture. A variant of 0, or beyond its
// list, changes nothing. Null instance or plane: nothing.
void apply_human_skin(Actor* instance, std::int16_t model, std::int16_t variant1, std::int16_t variant2);
void apply_human_skin(Plane* mesh, std::int16_t model, std::int16_t variant1, std::int16_t variant2);
