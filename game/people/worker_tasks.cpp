// The workers' task kinds.
#include "game/people/unit_worker.h"

void register_worker_tasks() {}
