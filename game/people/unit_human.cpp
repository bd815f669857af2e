#include "game/people/unit_human.h"

#include "engine/core/util.h"
#include "game/data/human_res.h"

void UnitHuman::init_human(std::int16_t zoo, std::int16_t tx, std::int16_t ty, std::int16_t human_type,
                           std::uint8_t gender_letter, const HumanLook* human_look) {
  zoo_index = zoo;
  type = human_type;
  // A person table without the kind leaves the footprint at one cell.
  if (human_type >= 1 && human_type <= human_res.count() && human_res.record(human_type).footprint_size > 0)
    size = human_res.record(human_type).footprint_size;
  gender = gender_letter == 'M' || gender_letter == 'F' ? static_cast<char>(gender_letter)
                                                        : (util.random(2) ? 'F' : 'M');
  if (human_look) look = *human_look;
  set_position(tx, ty);
}
