/*
 * Returns 1 when the RESOURCE folder is found, 0 with a message otherwise.
 */
#include "game/flow/game_entry.h"

#include <cstdio>

#include "platform/files/find_files.h"

int game_entry() {
  platform::FileEntry resource;
  // A plain file named RESOURCE fails too.
  if (!platform::stat_game_path("RESOURCE", resource) || !resource.is_folder) {
    std::fprintf(stderr, "Vantarra: no data tree found beside the program.\n");
    return 0;
  }
  return 1;
}
