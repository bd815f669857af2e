#pragma once
// The table of display options that the option menus and the developer
// commands switch, indexed by a signed byte. It keeps marks of options
// switched off, so every option reads as on until it is switched off. The
// actors' display filters read the options record instead.
#include <cstdint>

void set_actor_display_option(std::int8_t index, bool on);
// 1 or 0.
std::int32_t actor_display_option(std::int8_t index);
