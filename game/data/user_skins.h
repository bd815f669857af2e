#pragma once
// Bitmaps the player drops into a USERDATA folder to give animals and people
// further skins. The model tables match them to their records by name.
#include <cstddef>
#include <functional>
#include <vector>

// A skin or texture name as the model tables keep it: at most 32 characters.
struct SkinName {
  static constexpr int LENGTH = 32;
  char name[LENGTH + 1] = {};
};

// Hands over the names (without extension) of the "*.bmp" files of `folder`
// (a game path ending in a backslash), sorted by name without case, last
// first. Names over 32 characters, and names that could leave the folder when
// used as texture names, are skipped.
void for_each_user_skin(const char* folder, const std::function<void(const char* name)>& take);

// Length of `prefix` when `text` starts with it without regard to case and
// the prefix is not empty; 0 otherwise.
std::size_t matched_prefix(const char* text, const char* prefix);

// Appends a name, cut to 32 characters.
void add_skin_name(std::vector<SkinName>& list, const char* name);
