// The saved game's sections of the career: 15 the animal profile (the
// collection's life records) and 16 the player profile. Both are read over
// whatever the profiles held; a bad count or record fails the load.
#include "engine/core/file.h"
#include "game/flow/animal_profile.h"
#include "game/flow/player_profile.h"
#include "game/flow/save_sections.h"

bool write_animal_profile_section(File& file) { return animal_profile.write(file); }
bool read_animal_profile_section(File& file) { return animal_profile.read(file); }
bool write_player_profile_section(File& file) { return player_profile.write(file); }
bool read_player_profile_section(File& file) { return player_profile.read(file); }
