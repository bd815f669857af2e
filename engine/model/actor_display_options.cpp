/*
 * Keeps a switched-off mark for each option; the unsigned cast gives index -1 entry 255, inside
 * the table.
 */
#include "engine/model/actor_display_options.h"

namespace {
std::uint8_t switched_off[256] = {};
std::uint8_t& mark(std::int8_t index) { return switched_off[std::uint8_t(index)]; }
}  // namespace

void set_actor_display_option(std::int8_t index, bool on) { mark(index) = on ? 0 : 1; }

std::int32_t actor_display_option(std::int8_t index) { return mark(index) ? 0 : 1; }
