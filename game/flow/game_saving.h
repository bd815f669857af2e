#pragma once
// What every save and load of the player goes through: the automatic save,
// the quick save and quick load (the zoo view's keys), and the save screen.
#include <cstdint>

class GameFile;

constexpr const char* AUTO_SAVE_PATH = "SAVE\\AUTOSAV.SAV";
constexpr const char* QUICK_SAVE_PATH = "SAVE\\QUICKSAV.SAV";

// Saves the running game under `path` (the list's entry, or a new one) and
// its thumbnail from the main view, then lists the folder again. A failed
// save is a warning with the recorded message: the old save and thumbnail
// stay and play goes on. Returns the entry of the relisted folder, null
// after a failure.
GameFile* save_game_as(const char* path, const char* description, std::uint8_t kind_of_save);

// SAVE\QUICKSAV.SAV with the quick save's description.
bool quick_save();
// Starts the game of SAVE\QUICKSAV.SAV when it is listed; false when it is
// not. A refused save shows its message and the running game goes on
// (Game::start_game).
bool quick_load();
