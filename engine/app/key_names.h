#pragma once
// Characters and names of keys by a fixed US key layout: a key number and the
// input's modifier word give a character, or tell whether a shortcut matches.
#include <cstdint>

// Modifier word bits kept by the input.
constexpr std::uint16_t MOD_LEFT_SHIFT = 0x0001;
constexpr std::uint16_t MOD_RIGHT_SHIFT = 0x0002;
constexpr std::uint16_t MOD_LEFT_CTRL = 0x0004;
constexpr std::uint16_t MOD_RIGHT_CTRL = 0x0008;
constexpr std::uint16_t MOD_LEFT_ALT = 0x0010;
constexpr std::uint16_t MOD_RIGHT_ALT = 0x0020;
constexpr std::uint16_t MOD_NUM_LOCK = 0x0040;
constexpr std::uint16_t MOD_CAPS_LOCK = 0x0080;
constexpr std::uint16_t MOD_SCROLL_LOCK = 0x0100;
constexpr std::uint16_t MOD_INSERT = 0x0200;
constexpr std::uint16_t MOD_SHIFT = 0x0003;
constexpr std::uint16_t MOD_CTRL = 0x000C;
constexpr std::uint16_t MOD_ALT = 0x0030;

// Flags of a match request, combined by OR.
constexpr std::uint16_t MATCH_SHIFT = 0x0002;      // Shift down (else up)
constexpr std::uint16_t MATCH_ANY_SHIFT = 0x0200;  // Shift free; the shifted value matches too
constexpr std::uint16_t MATCH_CTRL = 0x0004;       // Ctrl down (else up)
constexpr std::uint16_t MATCH_ANY_CTRL = 0x0400;
constexpr std::uint16_t MATCH_ALT = 0x0008;  // Alt down (else up)
constexpr std::uint16_t MATCH_ANY_ALT = 0x0800;
constexpr std::uint16_t MATCH_KEYPAD = 0x0010;  // a keypad key (else not)
constexpr std::uint16_t MATCH_ANY_KEYPAD = 0x4000;
constexpr std::uint16_t MATCH_TRANSLATE = 0x8000;   // the result follows Shift and Caps Lock
constexpr std::uint16_t MATCH_CAPITAL = 0x2000;     // the capital value matches too
constexpr std::uint16_t MATCH_LOWER_CASE = 0x0100;  // a result equal to the wanted one in lower case matches
// What the input asks for the character of a key press.
constexpr std::uint16_t MATCH_EVENT_CHARACTER = 0xE200;

// The key's character when the modifier tests pass and `wanted` (0: any) matches; else 0.
std::int32_t scan_code_char(std::int32_t scan_code, std::uint16_t modifiers, std::int32_t wanted,
                            std::uint16_t flags);
// True when the modifier tests pass and the key has that name ("F1", "PAGE UP", "A", ...).
bool key_name_matches(std::int32_t scan_code, std::uint16_t modifiers, const char* name, std::uint16_t flags);
