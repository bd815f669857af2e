/*
 * Turns the cursor table's records into hot spots and picture pointers. read_cursor_table_file
 * opens the table and passes its records one by one to read_cursor_record, which looks up the
 * stored position in the pictures file. The entries point into that file's data, so they last no
 * longer than it does.
 */
#include "engine/app/cursor_table.h"

#include "engine/core/dbf_table.h"
#include "engine/core/util.h"
#include "engine/render/soft_draw.h"

bool read_cursor_record(int n, const std::uint8_t* record, int record_length, OffsetFile& pictures,
                        CursorPicture& entry, std::string& error) {
  if (!record || record_length < CURSOR_RECORD_DATA_LENGTH) {
    error = "Cursor record " + std::to_string(n) + " of " + CURSOR_TABLE_FILE + " is too short";
    return false;
  }
  const std::uint8_t* p = record + CURSOR_POSITION_AT;
  // Built byte by byte because the field need not be aligned: 10 27 00 00 in hex gives 0x2710,
  // which is 10000.
  std::uint32_t position =
      std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
  std::uint32_t length = 0;
  const std::uint8_t* picture = pictures.get(position, &length);
  // length bounds the check, so a picture whose size runs past its data is refused.
  if (!picture || palette_picture_size(picture, length) == 0) {
    error = "Cursor picture " + std::to_string(n) + " does not lie inside RESOURCE\\" + CURSOR_PICTURE_FILE;
    return false;
  }
  // The entry is written after both checks, so a bad record leaves it unchanged.
  entry.picture = picture;
  entry.hot_x =
      static_cast<std::int16_t>(util.field_int(reinterpret_cast<const char*>(record) + CURSOR_HOT_X_AT, 3));
  entry.hot_y =
      static_cast<std::int16_t>(util.field_int(reinterpret_cast<const char*>(record) + CURSOR_HOT_Y_AT, 3));
  return true;
}

bool read_cursor_table_file(OffsetFile& pictures, std::vector<CursorPicture>& entries, std::string& error) {
  DbfTable table;
  if (!table.open(CURSOR_TABLE_FILE)) {
    error = std::string("Error Loading ") + CURSOR_TABLE_FILE;
    return false;
  }
  return read_cursor_table(
      table.record_count(), table.record_data_length(), [&table](int n) { return table.record(n); }, pictures,
      entries, error);
}
