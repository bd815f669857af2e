#pragma once
// One interface layout: a table of the INTERFAC resource set read into an
// array of named parts, each a rectangle of a texture. Panels find their
// pictures by part name; the ground meshes find their tiles in the atlas
// layouts the same way.
#include <cstdint>
#include <vector>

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

  // Frees the old parts, reads the named table of the selected resource set
  // (missing or unfit: fatal "Error Loading %s") and marks it loaded.
  InterfaceLayout& load(const char* table_name);
  // Reads the parts of an open table; false, leaving no parts, when its
  // records are shorter than a layout record.
  bool read_table(DbfTable& table);
  void free();

  bool is_loaded() const { return loaded != 0; }
  std::int32_t part_count() const { return static_cast<std::int32_t>(parts_.size()); }
  // Part n from 1, unchecked.
  const LayoutPart* part(std::int32_t n) const { return &parts_[static_cast<std::size_t>(n - 1)]; }
  // The first part of that name, letter case ignored; null when none.
  const LayoutPart* find_part(const char* name) const;

  std::uint8_t loaded = 0;

 private:
  std::vector<LayoutPart> parts_;
};
