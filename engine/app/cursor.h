#pragma once
// The mouse pointer, shown by the system over every frame (the program never
// draws it): a numbered set of palette pictures with hot spots, one of them
// selected and drawn into a 32 x 32 colour picture for the cursor device.
#include <cstdint>
#include <vector>

#include "engine/app/cursor_table.h"
#include "engine/core/offset_file.h"
#include "platform/input/cursor_device.h"

// Size of a palette picture: u16 width and height at its start.
struct CursorImage {
  static std::int32_t width(const std::uint8_t* picture) { return picture[0] | picture[1] << 8; }
  static std::int32_t height(const std::uint8_t* picture) { return picture[2] | picture[3] << 8; }
};

constexpr std::int16_t CURSOR_CUSTOM = -1;
constexpr int PALETTE_BYTES = 768;

class Cursor {
 public:
  Cursor() = default;
  ~Cursor() { release(); }
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  // The system's cursor, registered by the application at start-up.
  void set_device(platform::CursorDevice* cursor_device) { device = cursor_device; }

  // Reads CURSOR.RES, I_CURSOR.RES and PAL_STD.RES; bad data is a fatal report.
  void load();
  // The end of load once the files are read: `picture_file` holds the
  // pictures the table points into, `palette_rgb` 256 red, green, blue triples.
  void load_tables(const std::uint8_t* palette_rgb, std::vector<CursorPicture> table);
  void release();
  // Picture 1 to picture_count, or CURSOR_CUSTOM; other numbers are refused.
  void select(std::int32_t number);
  void move_to(std::int32_t x, std::int32_t y);
  // A caller's own picture (copied) as picture CURSOR_CUSTOM; false when it is not a palette picture.
  bool set_custom_picture(const std::uint8_t* picture, std::size_t size, std::int32_t hot_x,
                          std::int32_t hot_y);

  std::uint8_t loaded = 0;
  std::uint8_t hidden = 0;
  std::int16_t current_number = 0;
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  std::int32_t hot_x = 0, hot_y = 0;
  std::int32_t width = 0, height = 0;
  std::uint8_t busy = 0;
  const std::uint8_t* current_picture = nullptr;
  // 0xAARRGGBB, rows from the top; 0 is transparent black.
  std::uint32_t surface[platform::CURSOR_SIZE * platform::CURSOR_SIZE] = {};
  std::vector<std::uint8_t> custom_picture;
  std::int32_t custom_hot_x = 0, custom_hot_y = 0;
  std::int16_t picture_count = 0;
  std::vector<CursorPicture> picture_table;
  OffsetFile picture_file;
  std::uint32_t argb_map[256] = {};
  std::int32_t system_cursor_balance = 0;
  platform::CursorDevice* device = nullptr;

 private:
  void redraw_surface();
};

extern Cursor cursor;
