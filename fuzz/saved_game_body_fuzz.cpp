// The body of a saved game from its first marker on, read into an emptied
// world over the data kit's tables (the tree the build made, copied to the
// run's game root once), then the world ended again. Whatever the bytes,
// the load finishes or refuses, the game's loading flag is down after it,
// no owner link is left waiting, and ending the world frees what was read.
#include <cstddef>
#include <cstdint>

#include "engine/core/file.h"
#include "fuzz/fuzz_files.h"
#include "game/flow/game.h"
#include "game/flow/owner_links.h"
#include "game/flow/save_sections.h"
#include "game/objects/item_array.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo_array.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz::load_game_tables(), true);
  (void)ready;
  fuzz::put_file("SAVE/BODY.TMP", data, size);
  File file;
  if (!file.open_read("SAVE\\BODY.TMP", false, true)) return 0;
  // A load goes into a world that was ended and made ready again.
  game.clear_world();
  (void)load_game_sections(file);
  if (game.loading != 0 || pending_owner_link_count() != 0) __builtin_trap();
  game.end_game();
  if (zoo_array.size() != 0 || unit_array.size() != 0 || item_array.size() != 0) __builtin_trap();
  return 0;
}
