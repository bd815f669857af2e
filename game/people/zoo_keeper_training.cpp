// The zoo keeper's hourly training: the managers of its zoo (the curator,
// the vet, the education director) train its four skills and its
// diligence, then the paid training at its training level, booked only when
// the group's cash covers the hour; the player character never trains.
#include "game/people/unit_zoo_keeper.h"

void UnitZooKeeper::process_role() {
  if (as_player_character()) return;
  train_hour({{subdue, WorkerSkill::SUBDUE},
              {care, WorkerSkill::CARE},
              {feeding, WorkerSkill::FEEDING},
              {curing, WorkerSkill::CURING}});
}
