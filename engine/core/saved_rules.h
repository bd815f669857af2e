#pragma once
// What a stored record must hold before the running game computes with it:
// each record type keeps one table of rules beside its reader, a row for a
// value with why it is checked. The reader refuses the record at the first
// rule that does not hold and names that rule.
//
//   const SavedRule<Unit> UNIT_RULES[] = {
//       {"footprint", [](const Unit& u) { return saved_range::count_in(u.size, MAX_SIDE); },
//        "every cell walk of it runs over its side"},
//   };
//   if (broken_rule(unit, UNIT_RULES)) return false;
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

template <class T>
struct SavedRule {
  const char* value;
  bool (*holds)(const T&);
  const char* why;
};

// The value of the first rule the record breaks; nullptr when it keeps all.
template <class T, std::size_t N>
const char* broken_rule(const T& record, const SavedRule<T> (&rules)[N]) {
  for (const SavedRule<T>& rule : rules)
    if (!rule.holds(record)) return rule.value;
  return nullptr;
}

namespace saved_range {

inline constexpr float TURN = 2.0f * std::numbers::pi_v<float>;

// A count of things held in an array or a type's places: 0 to `most`.
constexpr bool count_in(std::int64_t count, std::int64_t most) { return count >= 0 && count <= most; }

// A number between the two, both included; never a NaN.
inline bool within(float v, float low, float high) { return v >= low && v <= high; }

// An angle within `turns` whole turns of 0 either way: what a running game
// holds is within one, and anything larger is a value no step of it makes.
inline bool angle(float a, float turns = 4.0f) { return within(a, -turns * TURN, turns * TURN); }

// Every float of the list within `limit` either way: none a NaN or an infinity.
template <std::size_t N>
bool all_within(const float (&v)[N], float limit) {
  for (float x : v)
    if (!within(x, -limit, limit)) return false;
  return true;
}

}  // namespace saved_range
