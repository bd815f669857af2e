#include "game/flow/game_saving.h"

#include "engine/core/error_reporter.h"
#include "engine/core/file.h"
#include "engine/render/main_scene.h"
#include "engine/ui/text_tables.h"
#include "game/flow/game.h"
#include "game/flow/game_file.h"
#include "game/flow/game_file_array.h"
#include "game/screens/setup/loading_screen.h"

GameFile* save_game_as(const char* path, const char* description, std::uint8_t kind_of_save) {
  // The writer's steps draw nothing.
  loading_screen.set_phase(0);
  GameFile* entry = game_file_array.find(path);
  if (!entry) entry = game_file_array.add_entry(path, false);
  // The target is only replaced by a complete save, so nothing is deleted here.
  const bool saved = entry && entry->save(description, kind_of_save);
  if (!saved) {
    error_reporter.warning("%s", game_file_array.message());
    return nullptr;
  }
  // A thumbnail that could not be made would show another game's picture.
  char picture[GameFile::PATH_CHARS + 1];
  if (!entry->save_picture(main_view)) delete_file(entry->picture_name(picture));
  game_file_array.list_folder(".\\", true);
  return game_file_array.find(path);
}

bool quick_save() { return save_game_as(QUICK_SAVE_PATH, t_basic.text_54(), GameHeader::QUICK_SAVE) != nullptr; }

bool quick_load() {
  GameFile* entry = game_file_array.find(QUICK_SAVE_PATH);
  if (!entry) return false;
  GameStartRequest request;
  request.kind = entry->header.game_kind;
  request.scenario_number = entry->header.scenario_number;
  request.load = 1;
  request.save_file = entry;
  game.start_game(request);
  return true;
}
