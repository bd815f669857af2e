#pragma once
// Every saved game keeps the photos of the game it holds in its own folder,
// "PHOTO\SAVE\" + the save's path below SAVE\ + "\" (for SAVE\QV0003.SAV the
// folder PHOTO\SAVE\QV0003.SAV\), a copy of the running game's PHOTO\CURRENT\
// at the time of the save. Saves made before kept theirs in "PHOTO\" + the
// save's base name + "\", which a load still reads.
#include <string>

constexpr const char* CURRENT_PHOTO_FOLDER = "PHOTO\\CURRENT\\";

// The photo folder of the save at that path; empty for a path that is not
// a file below SAVE\.
std::string save_photo_folder(const char* save_path);
// The folder older saves kept their photos in; empty where that would be
// PHOTO\COLLECT\ or PHOTO\CURRENT\ (read by no save).
std::string old_save_photo_folder(const char* save_path);
// The folder a load takes the save's photos from: its own when it exists,
// else the old one when that exists, else empty.
std::string stored_save_photo_folder(const char* save_path);
// The save's photo folder made again as a copy of PHOTO\CURRENT\. The copy is
// made in a scratch folder of its own and takes the folder's place only once
// every photo is in it, so a failed copy leaves the old folder as it was.
// False when it failed.
bool refresh_save_photos(const char* save_path);
// Empties and removes the save's photo folder. An old-style folder is left:
// it may be that of another save of the same base name.
void delete_save_photos(const char* save_path);
