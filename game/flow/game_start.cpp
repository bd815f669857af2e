#include "game/flow/game_start.h"

#include "engine/app/engine_services.h"
#include "engine/sound/sound_services.h"

void register_game_hooks() {
  register_engine_services();
  register_sound_services();
  // Game flow, screens and zoo view register their hooks here as they land;
  // until then the application runs its frame loop with nothing to drive.
}
