#pragma once
// The cursor pictures' table: each record of RESOURCE\CURSOR.RES gives a hot
// spot and the position of a palette picture in RESOURCE\I_CURSOR.RES.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/offset_file.h"

constexpr const char* CURSOR_FOLDER = "RESOURCE\\";
constexpr const char* CURSOR_TABLE_FILE = "RESOURCE\\CURSOR.RES";
constexpr const char* CURSOR_PICTURE_FILE = "I_CURSOR.RES";
constexpr const char* STANDARD_PALETTE_FILE = "RESOURCE\\PAL_STD.RES";
constexpr int STANDARD_PALETTE_OFFSET = 8;

// Field data of one record: 8 unused bytes, hot x and hot y as 3-digit text,
// then the picture's position as four raw little-endian bytes.
constexpr int CURSOR_HOT_X_AT = 8;
constexpr int CURSOR_HOT_Y_AT = 11;
constexpr int CURSOR_POSITION_AT = 14;
constexpr int CURSOR_RECORD_DATA_LENGTH = 18;

struct CursorPicture {
  std::int16_t hot_x = 0, hot_y = 0;
  const std::uint8_t* picture = nullptr;  // inside the loaded pictures file
};

// Fills `entry` from picture n's record; false with the reason in `error`
// when the record is short or its picture does not lie inside `pictures`.
bool read_cursor_record(int n, const std::uint8_t* record, int record_length, OffsetFile& pictures,
                        CursorPicture& entry, std::string& error);

// Reads a whole table from records 1..count; false with the reason at the first bad one.
template <class RecordAt>
bool read_cursor_table(int count, int record_length, RecordAt record_at, OffsetFile& pictures,
                       std::vector<CursorPicture>& entries, std::string& error) {
  entries.assign(count > 0 ? static_cast<std::size_t>(count) : 0, CursorPicture{});
  for (int n = 1; n <= count; ++n)
    if (!read_cursor_record(n, record_at(n), record_length, pictures, entries[n - 1], error)) return false;
  return true;
}

// Reads RESOURCE\CURSOR.RES against `pictures`; a missing file is fatal (File).
bool read_cursor_table_file(OffsetFile& pictures, std::vector<CursorPicture>& entries, std::string& error);
