#pragma once
// The base of every person in a zoo: visitors, staff and the player's
// character. So far it holds what the unit factory gives a new person: its
// gender letter and look. Walking, needs and the people's tasks join it with
// the people subsystem.
#include <cstdint>

#include "game/units/unit.h"

// A person's model (person model table record) and its two look variants.
struct HumanLook {
  std::int16_t model = 0;
  std::int16_t variant1 = 0, variant2 = 0;
};

class UnitHuman : public Unit {
 public:
  UnitHuman* as_human() override { return this; }
  char sex() override { return gender; }
  // Its custom name; the generated names join with the person's records.
  const char* display_name() override { return custom_name ? custom_name : ""; }
  // Task choice comes with the people; until then the stand-in outing of
  // people_stand_in.h (a walk, then an idle spell).
  void select_task() override;
  bool can_enter_cell(const ZooCell& cell) override;

  // Sets up a new person of the human type standing at tile (x, y); a gender
  // of 0 lets the person draw one, a null look keeps the model unchosen.
  virtual void init_human(std::int16_t zoo, std::int16_t tx, std::int16_t ty, std::int16_t human_type,
                          std::uint8_t gender_letter, const HumanLook* human_look);

  // The 1-based index of the first carried item of the kind; 0 for none.
  std::int32_t carried_item_index(std::int16_t kind) const;

  char gender = 'M';
  HumanLook look;  // look.model: its human model record
  // The generated name: first- and last-name records of unit_name_res, 0 none.
  std::int16_t first_name = 0, last_name = 0;
};
