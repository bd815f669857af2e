#pragma once
// The fixed vocabularies of animation: actions (what is played) and conditions
// (which variant of it). Scripts and tables name them; the running game uses codes.
#include <cstdint>
#include <string_view>

struct AnimationName {
  std::int16_t code;
  const char* name;  // at most 32 characters
};

inline constexpr int ACTION_COUNT = 811;
inline constexpr int CONDITION_COUNT = 28;
inline constexpr int ACTION_NAME_SIZE = 33;  // the stored name field, terminator included

// Code of the first action whose name equals `name` ignoring case; -1 for none.
int action_code(std::string_view name);
// Name of an action code 0..ACTION_COUNT-1 (unchecked, as the callers hold valid codes).
const char* action_name(int code);
// Code 0..27 of the condition named `name` ignoring case; -1 for none.
int condition_code(std::string_view name);
// Name of a condition code 0..CONDITION_COUNT-1 (unchecked).
const char* condition_name(int code);
