/*
 * Turns keyboard scan codes into characters and key names and tests them against a wanted one
 * under modifier rules. A constant table built at compile time holds the characters of each key.
 * scan_code_char looks the key up, checks the modifiers, picks a character and compares it.
 * key_name_matches sends one-character names down that path and looks longer ones up in a second
 * table.
 */
#include "engine/app/key_names.h"

#include <array>
#include <cstring>

namespace {

// `capital` is what Caps Lock alone gives: 'A' for the A key, but still '1' for the 1 key. All
// zeros means the key has no character.
struct KeyChars {
  std::uint16_t base = 0, shifted = 0, capital = 0;
  bool keypad = false;
};

using KeyTable = std::array<KeyChars, 256>;

// Codes run on from `first`, so 'q' lands at 0x10 and 'w' at 0x11. The loop stops at the end of
// `base`, so `shifted` must be at least as long.
constexpr void put_row(KeyTable& t, int first, const char* base, const char* shifted) {
  for (int i = 0; base[i]; ++i) {
    auto b = static_cast<std::uint16_t>(base[i]);
    auto s = static_cast<std::uint16_t>(shifted[i]);
    bool letter = base[i] >= 'a' && base[i] <= 'z';
    t[first + i] = {b, s, letter ? s : b, false};
  }
}

constexpr void put_same(KeyTable& t, int code, std::uint16_t value, bool keypad = false) {
  t[code] = {value, value, value, keypad};
}

constexpr KeyTable build_key_table() {
  KeyTable t{};
  put_same(t, 0x01, 27);
  put_row(t, 0x02, "1234567890-=", "!@#$%^&*()_+");
  put_same(t, 0x0E, 8);
  put_same(t, 0x0F, 9);
  put_row(t, 0x10, "qwertyuiop[]", "QWERTYUIOP{}");
  put_same(t, 0x1C, 13);
  put_row(t, 0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~");
  put_row(t, 0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?");
  put_same(t, 0x37, '*', true);
  put_same(t, 0x39, 32);
  // Keys without a character get their scan code in the high byte, F1 becoming 0x3B00, which no
  // plain character can equal.
  for (int code = 0x3B; code <= 0x44; ++code) put_same(t, code, static_cast<std::uint16_t>(code * 256));
  const char keypad[] = "789-456+1230.";
  // The 13 characters fill 0x47 to 0x53 in order, from '7' to '.'.
  for (int i = 0; keypad[i]; ++i) put_same(t, 0x47 + i, static_cast<std::uint16_t>(keypad[i]), true);
  put_same(t, 0x57, 0x5700);
  put_same(t, 0x58, 0x5800);
  put_same(t, 0x8D, '=');
  put_same(t, 0x91, '@');
  put_same(t, 0x92, ':');
  put_same(t, 0x93, '_');
  put_same(t, 0x9C, 13, true);
  put_same(t, 0xB3, ',');
  put_same(t, 0xB5, '/', true);
  // Dropping 0x80 first gives 0xC8 the value 0x4800, distinct from the '8' of keypad key 0x48.
  for (int code : {0xC7, 0xC8, 0xC9, 0xCB, 0xCD, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3})
    put_same(t, code, static_cast<std::uint16_t>((code - 0x80) * 256));
  return t;
}

constexpr KeyTable KEY_TABLE = build_key_table();

KeyChars key_chars(std::int32_t scan_code) {
  if (scan_code < 0 || scan_code > 255) return {};
  return KEY_TABLE[static_cast<std::size_t>(scan_code)];
}

// One modifier: `must` demands it down, `free` lets it be, neither demands it up.
bool modifier_passes(bool down, std::uint16_t flags, std::uint16_t must, std::uint16_t free) {
  // Tested first, so `free` wins when both flags are set.
  if (flags & free) return true;
  return down == ((flags & must) != 0);
}

// The keypad counts as a fourth modifier: without a keypad flag, keypad keys are refused. Caps
// Lock and Num Lock are not checked here.
bool modifiers_pass(bool keypad, std::uint16_t modifiers, std::uint16_t flags) {
  return modifier_passes(modifiers & MOD_SHIFT, flags, MATCH_SHIFT, MATCH_ANY_SHIFT) &&
         modifier_passes(modifiers & MOD_CTRL, flags, MATCH_CTRL, MATCH_ANY_CTRL) &&
         modifier_passes(modifiers & MOD_ALT, flags, MATCH_ALT, MATCH_ANY_ALT) &&
         modifier_passes(keypad, flags, MATCH_KEYPAD, MATCH_ANY_KEYPAD);
}

std::int32_t translated(const KeyChars& k, std::uint16_t modifiers) {
  bool shift = modifiers & MOD_SHIFT;
  // Equal base and capital mark a key that Caps Lock does not affect.
  if (k.base == k.capital) return shift ? k.shifted : k.base;
  // Shift undoes Caps Lock, so the A key with both gives 'a'.
  if (modifiers & MOD_CAPS_LOCK) return shift ? k.base : k.capital;
  return shift ? k.shifted : k.base;
}

std::int32_t lower_case(std::int32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

struct KeyName {
  std::uint8_t code;
  const char* name;
  const char* num_lock_name;  // null when Num Lock does not rename it
  bool keypad;
};

constexpr KeyName KEY_NAMES[] = {
    {0x3B, "F1", nullptr, false},
    {0x3C, "F2", nullptr, false},
    {0x3D, "F3", nullptr, false},
    {0x3E, "F4", nullptr, false},
    {0x3F, "F5", nullptr, false},
    {0x40, "F6", nullptr, false},
    {0x41, "F7", nullptr, false},
    {0x42, "F8", nullptr, false},
    {0x43, "F9", nullptr, false},
    {0x44, "F10", nullptr, false},
    {0x47, "HOME", "7", true},
    {0x48, "UP", "8", true},
    {0x49, "PAGE UP", "9", true},
    {0x4B, "LEFT", "4", true},
    {0x4C, "CENTER", "5", true},
    {0x4D, "RIGHT", "6", true},
    {0x4F, "END", "1", true},
    {0x50, "DOWN", "2", true},
    {0x51, "PAGE DOWN", "3", true},
    {0x52, "INSERT", "0", true},
    {0x53, "DELETE", ".", true},
    {0x57, "F11", nullptr, false},
    {0x58, "F12", nullptr, false},
    {0xC7, "HOME", nullptr, false},
    {0xC8, "UP", nullptr, false},
    {0xC9, "PAGE UP", nullptr, false},
    {0xCB, "LEFT", nullptr, false},
    {0xCD, "RIGHT", nullptr, false},
    {0xCF, "END", nullptr, false},
    {0xD0, "DOWN", nullptr, false},
    {0xD1, "PAGE DOWN", nullptr, false},
    {0xD2, "INSERT", nullptr, false},
    {0xD3, "DELETE", nullptr, false},
    {0xDB, "LEFT WINDOW", nullptr, false},
    {0xDC, "RIGHT WINDOW", nullptr, false},
    {0xDD, "APP MENU", nullptr, false},
};

}  // namespace

// Returns the key's own character, not `wanted`: with MATCH_ANY_SHIFT alone, the 1 key matches '!'
// yet returns '1'. A `wanted` of 0 accepts any character, and 0 means no match.
std::int32_t scan_code_char(std::int32_t scan_code, std::uint16_t modifiers, std::int32_t wanted,
                            std::uint16_t flags) {
  KeyChars k = key_chars(scan_code);
  if (!modifiers_pass(k.keypad, modifiers, flags)) return 0;
  std::int32_t result = (flags & MATCH_TRANSLATE) ? translated(k, modifiers) : k.base;
  if (wanted == 0 || wanted == result) return result;
  if ((flags & MATCH_ANY_SHIFT) && wanted == k.shifted) return result;
  if ((flags & MATCH_CAPITAL) && wanted == k.capital) return result;
  // Only `wanted` is lowered, so a result of 'a' matches 'A', but a translated 'A' does not match
  // 'a'.
  if ((flags & MATCH_LOWER_CASE) && result == lower_case(wanted)) return result;
  return 0;
}

bool key_name_matches(std::int32_t scan_code, std::uint16_t modifiers, const char* name,
                      std::uint16_t flags) {
  if (!name || !name[0]) return false;
  if (!name[1]) {
    return scan_code_char(scan_code, modifiers, static_cast<unsigned char>(name[0]), flags) != 0;
  }
  for (const KeyName& k : KEY_NAMES) {
    if (k.code != scan_code) continue;
    // Each code occurs once in the table, so the search can end here.
    if (!modifiers_pass(k.keypad, modifiers, flags)) return false;
    // With Num Lock on, key 0x47 goes by "7" and no longer matches "HOME".
    const char* shown = (k.num_lock_name && (modifiers & MOD_NUM_LOCK)) ? k.num_lock_name : k.name;
    return std::strcmp(shown, name) == 0;
  }
  return false;
}
