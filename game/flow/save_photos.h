#pragma once
// Every saved game keeps the photos of the game it holds in its own folder,
// "PHOTO\" + the save's file name without folder and extension + "\" (for
// SAVE\QV0003.SAV the folder PHOTO\QV0003\), a copy of the running game's
// PHOTO\CURRENT\ at the time of the save.
#include <string>

constexpr const char* CURRENT_PHOTO_FOLDER = "PHOTO\\CURRENT\\";

// The photo folder of the save at that path; empty for a path without a name.
std::string save_photo_folder(const char* save_path);
// The save's photo folder made again as a copy of PHOTO\CURRENT\. The copy is
// made beside it and takes its place only once every photo is in it, so a
// failed copy leaves the old folder as it was. False when it failed.
bool refresh_save_photos(const char* save_path);
// Empties and removes the save's photo folder.
void delete_save_photos(const char* save_path);
