#include "game/people/unit_human.h"

#include "engine/core/util.h"
#include "game/data/human_res.h"
#include "game/people/people_stand_in.h"
#include "game/zoo/zoo_cell.h"

void UnitHuman::select_task() { stand_in_choose_task(*this); }

bool UnitHuman::can_enter_cell(const ZooCell& cell) { return cell.human_passable(); }

void UnitHuman::init_human(std::int16_t zoo, std::int16_t tx, std::int16_t ty, std::int16_t human_type,
                           std::uint8_t gender_letter, const HumanLook* human_look) {
  type = human_type;
  // A person table without the kind leaves the footprint at one cell.
  std::int16_t footprint = 1;
  if (human_type >= 1 && human_type <= human_res.count() && human_res.record(human_type).footprint_size > 0)
    footprint = human_res.record(human_type).footprint_size;
  gender = gender_letter == 'M' || gender_letter == 'F' ? static_cast<char>(gender_letter)
                                                        : (util.random(2) ? 'F' : 'M');
  if (human_look) look = *human_look;
  init(zoo, tx, ty, footprint);
}
