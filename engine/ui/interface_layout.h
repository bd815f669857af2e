#pragma once
// One interface layout: a table of the INTERFAC resource set read into an
// array of named parts, each a rectangle of a texture. Panels find their
// pictures by part name; the ground meshes find their tiles in the atlas
// layouts the same way.
#include <cstdint>
#include <memory>

class DbfTable;

struct LayoutPart {
  char name[9];           // at most 8 characters, trailing blanks removed
  char texture_name[33];  // the texture the part is cut from
  // Source rectangle in texels, inclusive; -1 stands for the texture's edge
  // (four -1: the whole texture).
  std::int16_t src_x1, src_y1, src_x2, src_y2;
  std::int16_t rotation;  // quarter turns added to the caller's
  std::int16_t width, height;

  bool whole_texture() const { return src_x1 < 0 && src_y1 < 0; }
};

class InterfaceLayout {
 public:
  // Bytes of field data a layout record needs.
  static constexpr int RECORD_LENGTH = 65;
  static constexpr int NAME_WIDTH = 8;
  static constexpr int TEXTURE_NAME_WIDTH = 32;

  InterfaceLayout() = default;
  ~InterfaceLayout() { free(); }
  InterfaceLayout(const InterfaceLayout&) = delete;
  InterfaceLayout& operator=(const InterfaceLayout&) = delete;

  // Frees the old parts, reads the named table of the selected resource set
  // and marks the layout loaded.
  InterfaceLayout& load(const char* table_name);
  // Reads the named table of the selected resource set; a missing table, or
  // one whose fields are not a layout's, is fatal "Error Loading %s".
  void read_table(const char* table_name);
  // Reads the parts of an open table (its field descriptors read); false,
  // leaving no parts, when its fields are not a layout's.
  bool read_table(DbfTable& table);
  // Frees the parts; the count keeps its value.
  void free();

  bool is_loaded() const { return loaded != 0; }
  std::int32_t part_count() const { return part_count_; }
  // Part n from 1; null outside 1 to the count or without parts.
  const LayoutPart* part(std::int32_t n) const {
    return parts_ && n >= 1 && n <= part_count_ ? &parts_[static_cast<std::size_t>(n - 1)] : nullptr;
  }
  // The first part of that name, letter case ignored; null when none.
  const LayoutPart* find_part(const char* name) const;

  std::uint8_t loaded = 0;

 private:
  std::int32_t part_count_ = 0;
  std::unique_ptr<LayoutPart[]> parts_;
};

// True when the table's field descriptors are a layout record's: C 8, C 32,
// N 4 four times, N 1, N 4 twice, in that order.
bool is_layout_table(const DbfTable& table);
