#pragma once
// The header of a saved game: 137 bytes in the file's plain trailer, read by
// the save list without touching the body. It says whether the body is
// compressed, when and from which mode the game was saved, the calendar's
// date, the player's description and what kind of game and save it was.
#include <cstddef>
#include <cstdint>

class GameHeader {
 public:
  static constexpr std::size_t SIZE = 137;
  static constexpr std::size_t DESCRIPTION_CHARS = 100;

  // Kinds of save, as the callers pass them.
  enum : std::uint8_t { SAVED_FROM_SCREEN = 0, QUICK_SAVE = 1, AUTO_SAVE = 2 };

  // Takes the running game's state: the clocks, the application's modes, the
  // calendar, the game's kind and scenario; a longer description is cut
  // between two UTF-8 characters.
  void fill(bool compressed_body, const char* text, std::uint8_t kind_of_save);

  // The 137 bytes as stored; the description always ends in a terminator.
  void write(std::uint8_t (&out)[SIZE]);
  void read(const std::uint8_t (&in)[SIZE]);

  template <class Io>
  void image_fields(Io& io) {
    io.u8(compressed).u32(save_time_utc_low).u32(save_time_utc_high).u32(save_time_local_low)
        .u32(save_time_local_high).i8(app_mode).i8(app_previous_mode).i32(date).f32(minutes)
        .i32(start_year).text(description).u8(reserved).i16(scenario_number).u8(game_kind)
        .u8(kind_of_save);
  }

  // Save times as FILETIME: 100-ns intervals since 1 January 1601.
  std::uint64_t save_time_utc() const { return std::uint64_t{save_time_utc_high} << 32 | save_time_utc_low; }

  std::uint8_t compressed = 0;  // 1: the body is one LZW stream
  std::uint32_t save_time_utc_low = 0, save_time_utc_high = 0;
  std::uint32_t save_time_local_low = 0, save_time_local_high = 0;
  std::int8_t app_mode = 0;  // 1 the zoo view
  std::int8_t app_previous_mode = 0;
  std::int32_t date = 0;       // the calendar's day number
  float minutes = 0.0f;        // within the month
  std::int32_t start_year = 0;
  char description[DESCRIPTION_CHARS + 1] = {};
  std::uint8_t reserved = 0;  // always 0; a file with another value is refused
  std::int16_t scenario_number = 0;
  std::uint8_t game_kind = 0;
  std::uint8_t kind_of_save = 0;
};
