#include "game/flow/game_start.h"

void register_game_hooks() {
  // Game flow, screens and zoo view register their hooks here as they land;
  // until then the application runs its frame loop with nothing to drive.
}
