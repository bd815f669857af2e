/*
 * Turns numbered palette pictures into the 32-bit image of the system pointer and keeps its
 * rectangle in step with the hot spot. load reads the palette and the table, select expands one
 * picture into surface and hands it to the device, and move_to shifts the rectangle and places the
 * device. The table's pictures are pointers into picture_file, so that file stays open until
 * release. The device has to be set before select for the picture to reach it.
 */
#include "engine/app/cursor.h"

#include <algorithm>
#include <string>

#include "engine/core/error_reporter.h"
#include "engine/core/file.h"
#include "engine/render/soft_draw.h"

Cursor cursor;

void Cursor::load() {
  picture_file.open(std::string(CURSOR_FOLDER) + CURSOR_PICTURE_FILE, true, false);

  std::uint8_t palette[PALETTE_BYTES] = {};
  File file;
  file.open_read(STANDARD_PALETTE_FILE, true);
  file.seek(STANDARD_PALETTE_OFFSET, 0);
  file.read(palette, PALETTE_BYTES);
  file.close();

  std::vector<CursorPicture> table;
  std::string error;
  // Returning here leaves loaded at 0, so a later select does nothing.
  if (!read_cursor_table_file(picture_file, table, error)) {
    error_reporter.fatal("%s", error.c_str());
    return;
  }
  load_tables(palette, std::move(table));
}

void Cursor::load_tables(const std::uint8_t* palette_rgb, std::vector<CursorPicture> table) {
  // Every palette entry opaque except the key, which stays transparent black.
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t* rgb = palette_rgb + 3 * i;
    // Red 255, green 128, blue 0 becomes 0xFFFF8000.
    argb_map[i] = 0xFF000000u | std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2];
  }
  argb_map[PICTURE_KEY] = 0;
  // The count is an i16; a longer table keeps only what the count can address.
  if (table.size() > 32767) table.resize(32767);
  picture_table = std::move(table);
  picture_count = static_cast<std::int16_t>(picture_table.size());
  std::fill(std::begin(surface), std::end(surface), 0u);
  // The system pointer is shown by us from here on; release takes it back.
  system_cursor_balance = 1;
  loaded = 1;
}

void Cursor::release() {
  // The destructor calls release as well, so a second call must find nothing to do.
  if (!loaded) return;
  if (device) {
    device->show(false);
    device->release();
  }
  system_cursor_balance = 0;
  picture_table.clear();
  picture_file.close();
  loaded = 0;
  // The old pointer may lead into the file just closed; null also makes move_to return at once.
  current_picture = nullptr;
  current_number = 0;
}

void Cursor::select(std::int32_t number) {
  if (!loaded) return;
  // The point the pointer marks must stay put when the hot spot changes. With left 90 and hot_x 10
  // it is 100; a new hot_x of 4 then gives left 96.
  std::int32_t point_x = left + hot_x, point_y = top + hot_y;
  const std::uint8_t* picture;
  std::int32_t new_hot_x, new_hot_y;
  if (number == CURSOR_CUSTOM) {
    if (custom_picture.empty()) return;
    picture = custom_picture.data();
    new_hot_x = custom_hot_x;
    new_hot_y = custom_hot_y;
  } else {
    // Numbers start at 1 and the table at 0. A refused number leaves the former picture selected.
    if (number < 1 || number > picture_count) return;
    const CursorPicture& entry = picture_table[static_cast<std::size_t>(number - 1)];
    picture = entry.picture;
    new_hot_x = entry.hot_x;
    new_hot_y = entry.hot_y;
  }
  current_picture = picture;
  hot_x = new_hot_x;
  hot_y = new_hot_y;
  width = CursorImage::width(picture);
  height = CursorImage::height(picture);
  current_number = static_cast<std::int16_t>(number);
  left = point_x - hot_x;
  top = point_y - hot_y;
  // The right and bottom edges are inclusive: left 96 and width 32 give right 127.
  right = left + width - 1;
  bottom = top + height - 1;
  redraw_surface();
  if (!device) return;
  device->set_picture(surface, hot_x, hot_y);
  // A hidden pointer still gets its new picture above, so it is right when move_to shows it again.
  if (!hidden) {
    device->set_position(left + hot_x, top + hot_y);
    device->show(true);
  }
}

void Cursor::redraw_surface() {
  std::fill(std::begin(surface), std::end(surface), 0u);
  // A picture larger than the cursor is cut at its right and bottom edges.
  constexpr std::int32_t last = platform::CURSOR_SIZE - 1;
  // The limits are inclusive coordinates: a picture 40 wide is drawn up to column 31, one 20 wide
  // up to column 19.
  draw_picture_keyed_part<4>(reinterpret_cast<std::uint8_t*>(surface), platform::CURSOR_SIZE * 4, 0, 0,
                             current_picture, 0, 0, std::min(width - 1, last), std::min(height - 1, last),
                             argb_map);
}

void Cursor::move_to(std::int32_t x, std::int32_t y) {
  // busy turns away a call made while another is still running, and without a picture there is no
  // hot spot or size to work with.
  if (busy || !current_picture) return;
  busy = 1;
  left = x - hot_x;
  top = y - hot_y;
  right = left + width - 1;
  bottom = top + height - 1;
  if (device) {
    if (!hidden) {
      // The device is given the marked point, not the picture's corner, just as in select.
      device->set_position(x, y);
      device->show(true);
    } else {
      device->show(false);
    }
  }
  busy = 0;
}

bool Cursor::set_custom_picture(const std::uint8_t* picture, std::size_t size, std::int32_t new_hot_x,
                                std::int32_t new_hot_y) {
  // Only the bytes the picture really takes are copied, even when the caller's buffer is longer; a
  // size of 0 means it was refused.
  std::size_t bytes = picture ? palette_picture_size(picture, size) : 0;
  if (!bytes) return false;
  custom_picture.assign(picture, picture + bytes);
  custom_hot_x = new_hot_x;
  custom_hot_y = new_hot_y;
  if (current_number == CURSOR_CUSTOM) {
    // assign may have moved the buffer, so the old pointer is dropped and select fetches the new
    // one with its size and hot spot.
    current_picture = nullptr;
    select(CURSOR_CUSTOM);
  }
  return true;
}
