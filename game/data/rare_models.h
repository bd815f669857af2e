#pragma once
// The rare animal variants are the common animals' model files with another
// texture: at start-up each listed model file of a common animal is written
// again under the rare name, its texture name patched to the rare texture,
// when that file is missing or holds other bytes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct RareModelRow {
  const char* prefix;          // model files MODEL\ANIMAL\<prefix>*.*
  const char* rare_name;       // replaces the prefix in the new file's name
  const char* texture;         // texture name patched
  const char* second_texture;  // patched when `texture` does not occur; may be null
  const char* replacement;     // the rare texture's name
};

inline constexpr RareModelRow RARE_MODEL_ROWS[] = {
    {"bear_black", "RareBear", "bear_black.bmp", nullptr, "RareBear"},
    {"Alligator", "RareCroco", "amer_croco.tga", nullptr, "RareCroco"},
    {"gorilla", "RareGorilla", "gorilla.bmp", nullptr, "RareGorilla"},
    {"tiger", "RareTiger", "tiger.bmp", "tigerbaby.bmp", "RareTiger"},
    {"rhino", "RareRhino", "rhino.bmp", "rhinobaby.bmp", "RareRhino"},
    {"zebra", "RareZebra", "zebra.bmp", nullptr, "RareZebra"},
    {"zebra", "RareHorse", "zebra.bmp", nullptr, "RareHorse"},
};

// The size of a model file's texture-name field.
inline constexpr std::size_t TEXTURE_NAME_FIELD = 20;

// Overwrites each occurrence of `name` (without case, scanning from the end)
// with `replacement` and a terminating zero. A patch only ever covers the
// name itself and the zero padding after it inside one texture-name field;
// an occurrence without room is left alone. Returns the occurrences patched.
int patch_texture_name(std::span<std::uint8_t> data, std::string_view name, std::string_view replacement);

// Patches a whole model file for one row (the second name only when the
// first does not occur).
void patch_rare_model(std::span<std::uint8_t> data, const RareModelRow& row);

// The rare file's name for a listed file name ("bear_black#2.AM1" becomes
// "RareBear#2.AM1"); empty for a file the row skips (a shadow "#s" file, or a
// name that does not start with the prefix).
std::string rare_file_name(const RareModelRow& row, const std::string& file_name);
