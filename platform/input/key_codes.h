#pragma once
// Key numbers of the keyboard items: the classic PC scan codes, with 0x80
// added for the extended keys. The SDL layer maps its scancodes onto these.
#include <cstdint>

namespace platform {

constexpr std::uint8_t KEY_ESCAPE = 0x01;
constexpr std::uint8_t KEY_1 = 0x02;
constexpr std::uint8_t KEY_2 = 0x03;
constexpr std::uint8_t KEY_0 = 0x0B;
constexpr std::uint8_t KEY_BACK = 0x0E;
constexpr std::uint8_t KEY_TAB = 0x0F;
constexpr std::uint8_t KEY_Q = 0x10;
constexpr std::uint8_t KEY_RETURN = 0x1C;
constexpr std::uint8_t KEY_LCONTROL = 0x1D;
constexpr std::uint8_t KEY_A = 0x1E;
constexpr std::uint8_t KEY_LSHIFT = 0x2A;
constexpr std::uint8_t KEY_C = 0x2E;
constexpr std::uint8_t KEY_RSHIFT = 0x36;
constexpr std::uint8_t KEY_MULTIPLY = 0x37;
constexpr std::uint8_t KEY_LALT = 0x38;
constexpr std::uint8_t KEY_SPACE = 0x39;
constexpr std::uint8_t KEY_CAPITAL = 0x3A;
constexpr std::uint8_t KEY_F1 = 0x3B;
constexpr std::uint8_t KEY_F10 = 0x44;
constexpr std::uint8_t KEY_NUMLOCK = 0x45;
constexpr std::uint8_t KEY_SCROLL = 0x46;
constexpr std::uint8_t KEY_NUMPAD7 = 0x47;
constexpr std::uint8_t KEY_NUMPAD8 = 0x48;
constexpr std::uint8_t KEY_NUMPAD5 = 0x4C;
constexpr std::uint8_t KEY_DECIMAL = 0x53;
constexpr std::uint8_t KEY_F11 = 0x57;
constexpr std::uint8_t KEY_F12 = 0x58;
constexpr std::uint8_t KEY_NUMPADENTER = 0x9C;
constexpr std::uint8_t KEY_RCONTROL = 0x9D;
constexpr std::uint8_t KEY_DIVIDE = 0xB5;
constexpr std::uint8_t KEY_RALT = 0xB8;
constexpr std::uint8_t KEY_HOME = 0xC7;
constexpr std::uint8_t KEY_UP = 0xC8;
constexpr std::uint8_t KEY_PRIOR = 0xC9;
constexpr std::uint8_t KEY_LEFT = 0xCB;
constexpr std::uint8_t KEY_RIGHT = 0xCD;
constexpr std::uint8_t KEY_END = 0xCF;
constexpr std::uint8_t KEY_DOWN = 0xD0;
constexpr std::uint8_t KEY_NEXT = 0xD1;
constexpr std::uint8_t KEY_INSERT = 0xD2;
constexpr std::uint8_t KEY_DELETE = 0xD3;
constexpr std::uint8_t KEY_LWIN = 0xDB;
constexpr std::uint8_t KEY_RWIN = 0xDC;
constexpr std::uint8_t KEY_APPS = 0xDD;

// The key number of an SDL scancode; 0 for keys without one.
std::uint8_t key_code_from_sdl(int sdl_scancode);

}  // namespace platform
