// The workers' task kinds: each kind registers its own.
#include "game/people/unit_worker.h"

void register_worker_tasks() {
  register_tour_guide_task();
  register_maintenance_tasks();
  register_grounds_keeper_tasks();
}
