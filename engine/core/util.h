#pragma once
// The toolbox every subsystem reaches through `util`: the game's random
// generator, number texts, fixed-width field readers, small text and integer
// helpers, file tests and raw 1-based array operations.
//
// Texts returned as `const char*` live in a static area of their operation
// (or, for the field readers, in the instance's `text`) and stay valid until
// the next call of the same operation; copy them to keep them longer.
// Destinations are spans so a copy is always cut to the room it has: plain
// char arrays convert to them by themselves.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>

class Util {
  // Multiplier and increment of k + 1 generator steps taken at once.
  struct Jump {
    std::uint32_t multiplier;
    std::uint32_t increment;
  };
  static constexpr int JUMP_STEPS = 16;
  static constexpr auto JUMP = [] {
    std::array<Jump, JUMP_STEPS> jumps{};
    Jump j{22695477u, 1u};
    for (Jump& out : jumps) {
      out = j;
      j = {j.multiplier * 22695477u, j.increment * 22695477u + 1u};
    }
    return jumps;
  }();

 public:
  static constexpr int TEXT_SIZE = 400;
  static constexpr int SPIRAL_SIZE = 900;

  // Reports one entry of `walk_folder`: the folder searched (ending in a
  // backslash or empty), the name and the extension with its dot.
  using WalkFunction = std::function<void(const char* folder, const char* name, const char* extension)>;
  // Compares a key with an element: negative, zero or positive.
  using CompareFunction = int (*)(const void* key, const void* element);
  // One range left untouched by `fill_except`.
  struct KeepRange {
    const void* start;
    std::int32_t length;
  };

  Util();

  // Random numbers: state = state * 22695477 + 1, r = bits 16 to 30.
  void seed();
  void set_seed(std::int32_t value) { state = value; }
  std::int32_t get_seed() const { return state; }
  // A scaling, not a remainder: the product wraps modulo 2^32 above n = 131072.
  std::int32_t random(std::uint32_t n) {
    return static_cast<std::int32_t>((n * static_cast<std::uint32_t>(random15())) >> 15);
  }
  // The generator's step and the draws are inline: particles draw several
  // numbers each as they are emitted.
  std::int32_t random15() { return (random_raw() >> 16) & 0x7FFF; }
  std::int32_t random_raw() {
    // Unsigned arithmetic: the wrap is intended and defined.
    state = static_cast<std::int32_t>(static_cast<std::uint32_t>(state) * 22695477u + 1u);
    return state;
  }
  float random_unit();
  float random_unit_closed();
  std::int32_t random_range(std::int32_t a, std::int32_t b) {
    if (a > b) std::swap(a, b);
    const std::uint32_t span = static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a) + 1u;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) +
                                     static_cast<std::uint32_t>(random(span)));
  }
  float random_float_range(float a, float b) { return float_in_range(random15(), a, b); }
  // The next n draws of random15 at once, the same numbers as n calls: the
  // k-th state is the current one jumped ahead k steps, so the
  // multiplications do not wait for each other.
  template <int N>
  void random15_run(std::int32_t (&out)[N]) {
    static_assert(N >= 1 && N <= JUMP_STEPS);
    const auto s = static_cast<std::uint32_t>(state);
    for (int k = 0; k < N; ++k)
      out[k] = static_cast<std::int32_t>((s * JUMP[k].multiplier + JUMP[k].increment) >> 16) & 0x7FFF;
    state = static_cast<std::int32_t>(s * JUMP[N - 1].multiplier + JUMP[N - 1].increment);
  }
  // A draw r of random15 placed between a and b. r / 32767 is taken in
  // double: rounded to float it is the float quotient for every r (checked
  // for all 32768), without waiting for a division.
  static float float_in_range(std::int32_t r, float a, float b) {
    const auto quotient = static_cast<float>(static_cast<double>(r) * (1.0 / 32767.0));
    return a + quotient * (b - a);
  }

  // Number texts. Styles: 1 separators, 2 money, 3 percent, 4 digits only.
  static const char* format_int(std::int32_t value, std::int32_t style);
  static const char* format_short(std::int16_t value, std::int32_t style);
  static const char* format_int_thunk(std::int32_t value, std::int32_t style);
  static const char* format_money(double value, std::int32_t style);
  static const char* int_text(std::int32_t value);
  // 16 bytes as stored: a little-endian u32, two u16, then eight bytes.
  static const char* format_guid(const std::uint8_t* id);
  static const char* ordinal_text(std::int32_t value);
  static const char* roman_numeral(std::int32_t value);

  // Fixed-width fields: width characters, blank-padded, not terminated.
  const char* field_copy(const char* source, std::int32_t width);
  static void field_text(std::span<char> dest, const char* source, std::int32_t width);
  std::int32_t field_int(const char* source, std::int32_t width);
  float field_float(const char* source, std::int32_t width);
  static bool field_equals(const char* field, const char* key);

  // Text operations; positions are 1-based, n = -1 means to the end.
  static bool substring(std::span<char> dest, const char* source, std::int32_t start, std::int32_t n);
  static std::int32_t find_char(const char* text, char c, std::int32_t start, std::int32_t end);
  static std::int32_t find_text(const char* text, const char* part, std::int32_t start, std::int32_t end);
  static std::int32_t length_without_trailing_blanks(const char* text, std::int32_t start, std::int32_t n);
  static std::int32_t length_without_leading_blanks(const char* text, std::int32_t start, std::int32_t n);
  static void fit_text(std::span<char> dest, const char* source, std::int32_t n);
  static char to_upper_char(char c);
  static char to_lower_char(char c);
  static void trim_right_copy(std::span<char> dest, const char* source);
  static void trim_left_copy(std::span<char> dest, const char* source);
  static void first_word(std::span<char> dest, const char* source);
  static char* trim_right(char* text);
  static char* trim_left(char* text);
  static char* first_word_in_place(char* text);
  static void blank_fill(std::span<char> dest, std::int32_t n);
  static bool is_blank(const char* text, std::int32_t n);
  // Pads to n characters; with a stop character the pad starts at its first
  // occurrence (the text's end when it does not occur).
  static void pad_with_blanks(std::span<char> text, std::int32_t n, char stop = 0);
  static bool is_name_char(char c);
  static bool equals(const char* a, const char* b);
  static bool equals_ignore_case(const char* a, const char* b);
  static std::int32_t text_hash(const char* text, std::int32_t n);
  static void replace_extension(std::span<char> dest, const char* path, const char* extension);

  // Integer and floating-point operations.
  static std::int32_t round(double x);
  static double round_to(double x, std::int32_t decimals);
  // Mode 1 rounds down, 2 up, others to the nearest with halves cut to zero.
  static float round_float(float x, std::int32_t decimals, std::int32_t mode);
  static float round_cents(float x);
  static std::int32_t clamp(std::int32_t v, std::int32_t lo, std::int32_t hi);
  // Inline: boids and the route search call these in their inner loops.
  static float clamp_float(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }
  static double clamp_double(double v, double lo, double hi);
  static std::int32_t chebyshev_distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int32_t dx = x1 > x2 ? x1 - x2 : x2 - x1, dy = y1 > y2 ? y1 - y2 : y2 - y1;
    return dx > dy ? dx : dy;
  }
  static std::int32_t rect_gap(std::int32_t ax1, std::int32_t ay1, std::int32_t ax2, std::int32_t ay2,
                               std::int32_t bx1, std::int32_t by1, std::int32_t bx2, std::int32_t by2);
  static bool rects_overlap(std::int32_t ax1, std::int32_t ay1, std::int32_t ax2, std::int32_t ay2,
                            std::int32_t bx1, std::int32_t by1, std::int32_t bx2, std::int32_t by2);
  static std::int32_t isqrt(std::int64_t v);
  static std::int32_t length2(std::int32_t x, std::int32_t y);
  static std::int32_t distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  static bool nearly_equal(float a, float b, float tolerance);
  static std::int32_t set_bit(std::int32_t value, std::int32_t bit);
  static std::int32_t step_angle(std::int32_t dx, std::int32_t dy);
  static void direction_signs(std::int32_t angle, std::int32_t& dx, std::int32_t& dy);
  static std::int32_t direction8_distance(std::int32_t a, std::int32_t b);
  // Offset of the k-th cell (1-based) of a spiral around a centre, k wrapped
  // into a square of side min(w, h) + 1.
  static void spiral_offset(std::int32_t k, std::int32_t w, std::int32_t h, std::int32_t& dx,
                            std::int32_t& dy);

  // Chance accumulator: a threshold 1 to 100 drawn from `util`.
  void chance_start();
  bool chance_add(std::int32_t amount);

  // Files, folders and time; paths are game paths below the game root.
  static bool file_exists(const char* path);
  static bool folder_exists(const char* path);
  // One new folder (its parent must exist); false when it exists already or cannot be made.
  static bool create_folder(const char* path);
  // Removes a folder only when it is empty.
  static bool remove_empty_folder(const char* path);
  static void file_name_part(std::span<char> dest, const char* path);
  static std::int32_t compare_file_times(const char* a, const char* b);
  static void walk_folder(const char* folder, const char* pattern, const WalkFunction& function,
                          std::int32_t recurse);
  static std::uint32_t time_ms();
  static void wait_seconds(std::int32_t seconds);

  // Raw arrays of n elements of `size` bytes, element i at (i - 1) * size.
  static void array_remove(void* base, std::int32_t n, std::int32_t size, std::int32_t i);
  // Null when i is outside 1 .. n + 1.
  static void* array_insert(void* base, std::int32_t n, std::int32_t size, std::int32_t i,
                            const void* element);
  static std::int32_t array_search(const void* key, const void* base, std::int32_t n, std::int32_t size,
                                   CompareFunction compare, std::int32_t* insertion = nullptr);
  static void fill_words(void* dest, std::uint16_t value, std::int32_t count);
  static void fill_except(void* block, std::uint8_t value, std::int32_t size,
                          std::span<const KeepRange> keep);

  void set_flag() { flag = 1; }
  void clear_flag() { flag = 0; }
  bool flag_is_set() const { return flag != 0; }

  char text[TEXT_SIZE + 1] = {};
  std::uint8_t flag = 0;
  std::int32_t state = 0;
  std::int32_t chance_threshold = 0;
  std::int32_t chance_total = 0;
};

// a * b / c with a 64-bit intermediate; truncated, or rounded with halves
// away from zero. A zero divisor gives 0.
std::int32_t mul_div(std::int32_t a, std::int32_t b, std::int32_t c);
std::uint32_t mul_div_unsigned(std::uint32_t a, std::uint32_t b, std::uint32_t c);
std::int32_t mul_div_round(std::int32_t a, std::int32_t b, std::int32_t c);
std::uint32_t mul_div_round_unsigned(std::uint32_t a, std::uint32_t b, std::uint32_t c);

// Grows or shrinks a heap block from malloc, keeping its first bytes; null
// (with the old block untouched) when memory runs out.
void* resize_block(void* block, std::size_t new_size);

extern Util util;
extern Util util2;
