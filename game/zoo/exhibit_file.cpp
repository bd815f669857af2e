/*
 * Loads and saves exhibit designs and keeps the header of the file at path. Loading runs the bytes
 * through the format reader into name-based records, and apply_design_record then turns the names
 * into type numbers of the current item and terrain tables. Saving goes the other way: set_header
 * fills the members, header_record and design_record build records from them and from the design,
 * and write_xbt turns these into bytes. The header members are shared by both directions, so each
 * load or save overwrites what the other left. A failure in either leaves its text in message.
 */
#include "game/zoo/exhibit_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/file.h"
#include "engine/core/read_stream.h"
#include "engine/core/util.h"
#include "game/data/terrain_res.h"
#include "game/objects/item_res.h"
#include "game/zoo/exhibit_design.h"
#include "game/zoo/exhibit_hooks.h"
#include "game/zoo/zoo_cell.h"
#include "platform/files/path_resolver.h"

namespace {

void copy_text(std::span<char> out, const std::string& text) { std::snprintf(out.data(), out.size(), "%s", text.c_str()); }

// The format must hold exactly one %s, which takes the path.
std::string message_for(const char* format, const char* path) {
  char text[ExhibitFile::PATH_LENGTH + 1];
  std::snprintf(text, sizeof text, format, path);
  return text;
}

}  // namespace

void ExhibitFile::make_folder() const {
  const platform::ResolvedPath p = platform::resolve_path(path);
  std::error_code ec;
  // The error code overload keeps a failed creation from throwing; save_design notices it when the
  // file itself cannot be created.
  if (p.ok) std::filesystem::create_directories(std::filesystem::path(p.path).parent_path(), ec);
}

void ExhibitFile::set_path(const char* text) { std::snprintf(path, sizeof path, "%s", text ? text : ""); }

bool ExhibitFile::read_header(ByteSource& file) {
  XbtHeader h;
  const bool ok = read_xbt_header(file, h);
  // Both versions are stored before the test below, so an unknown header version returns true with
  // the other members left as they were.
  header_version = static_cast<std::int16_t>(h.header_version);
  design_version = static_cast<std::int16_t>(h.design_version);
  if (!ok || !h.known_version()) return ok;
  saved_utc = h.saved_utc;
  saved_local = h.saved_local;
  free_item_types();
  // A result of 0 means the item table lacks the name, so item_types can end up shorter than the
  // stored list.
  for (const std::string& name : h.item_type_names)
    if (const int type = item_res.find(name.c_str())) item_types.push_back(static_cast<std::int16_t>(type));
  game_date = h.game_date;
  game_time = h.game_time;
  start_year = h.start_year;
  copy_text(display_name, h.display_name);
  return true;
}

bool ExhibitFile::load_design(ExhibitDesign& design) {
  design.release();
  // The file layer ends the game when a file it opens is missing: look first.
  ReadStream file;
  if (!Util::file_exists(path) || !file.open_file(path, false)) {
    message = message_for("Error opening file %s.", path);
    return false;
  }
  // The record is applied only after both parts were read whole, so a damaged file leaves the
  // design released rather than half filled.
  XbtDesign record;
  // The order matters: read_header sets design_version and leaves the source at the first byte of
  // the design part.
  if (!read_header(file) || !read_xbt_design(file, static_cast<std::uint16_t>(design_version), record)) {
    message = message_for("Error reading file %s", path);
    return false;
  }
  apply_design_record(record, design);
  return true;
}

void ExhibitFile::apply_design_record(const XbtDesign& record, ExhibitDesign& design) {
  design.release();
  design.allocate(record.width, record.height);
  // Maps the file's 1-based terrain index to a type of the current table. If two stored names are
  // found as types 4 and 2, the table is {1, 4, 2} and a corner with index 2 becomes type 2; slot
  // 0 gives type 1.
  std::vector<std::uint8_t> terrain_of(record.terrain_names.size() + 1, 1);
  for (std::size_t i = 0; i < record.terrain_names.size(); ++i) {
    const std::int16_t t = terrain_res.find_terrain(record.terrain_names[i].c_str());
    terrain_of[i + 1] = static_cast<std::uint8_t>(t > 0 && t <= CORNER_TERRAIN_MASK ? t : 1);
  }
  for (std::size_t i = 0; i < record.corners.size(); ++i) {
    const XbtCorner& c = record.corners[i];
    // An index past the stored names also falls back to type 1.
    design.corners[i] = {c.z, c.terrain < terrain_of.size() ? terrain_of[c.terrain] : std::uint8_t(1)};
  }
  design.cells = record.cells;
  for (const XbtEntry& e : record.entries) {
    const int type = item_res.find(e.type_name.c_str());
    if (type == 0) continue;
    // The mask keeps the direction within 0 to 7, so a stored 9 becomes 1.
    design.entries.push_back({e.name, static_cast<std::int16_t>(type), static_cast<std::uint8_t>(e.direction & 7), e.x,
                              e.y, e.face, e.height_offset, e.damage});
  }
}

void ExhibitFile::set_header(const ExhibitDesign& design, const char* name) {
  header_version = design_version = XBT_VERSION;
  ExhibitHooks& hooks = exhibit_hooks();
  saved_utc = hooks.now_utc();
  saved_local = hooks.now_local();
  const ExhibitCalendar calendar = hooks.calendar();
  game_date = calendar.date;
  game_time = calendar.time;
  start_year = calendar.start_year;
  const std::string kept = name ? name : "";  // the name may be this file's own
  std::snprintf(display_name, sizeof display_name, "%s", kept.c_str());
  free_item_types();
  item_types.reserve(8);
  // Types are listed once, in order of first use: entries of types 5, 9, 5 give 5, 9.
  for (const ExhibitEntry& e : design.entries)
    if (std::find(item_types.begin(), item_types.end(), e.item_type) == item_types.end()) {
      if (item_types.size() == item_types.capacity()) item_types.reserve(item_types.size() + 8);
      item_types.push_back(e.item_type);
    }
}

XbtHeader ExhibitFile::header_record() const {
  XbtHeader h;
  h.header_version = static_cast<std::uint16_t>(header_version);
  h.design_version = static_cast<std::uint16_t>(design_version);
  h.saved_utc = saved_utc;
  h.saved_local = saved_local;
  // Names are stored instead of numbers, so a file still resolves when the item table is ordered
  // differently.
  for (std::int16_t type : item_types) h.item_type_names.emplace_back(item_res[type].name);
  h.game_date = game_date;
  h.game_time = game_time;
  h.start_year = start_year;
  h.display_name = display_name;
  return h;
}

XbtDesign ExhibitFile::design_record(const ExhibitDesign& design) const {
  XbtDesign d;
  d.width = design.width;
  d.height = design.height;
  // The whole terrain table is written in order from type 1, so a corner's type number already is
  // its 1-based index into the stored names and needs no translation.
  for (int t = 1; t <= terrain_res.count(); ++t) d.terrain_names.emplace_back(terrain_res[std::int16_t(t)].name);
  for (const ExhibitCorner& c : design.corners) d.corners.push_back({c.terrain, c.z});
  d.cells = design.cells;
  for (const ExhibitEntry& e : design.entries)
    d.entries.push_back({e.name, item_res[e.item_type].name, e.direction, e.x, e.y, e.face, e.height_offset, e.damage});
  return d;
}

bool ExhibitFile::save_design(const ExhibitDesign& design, const char* name) {
  // Must come before header_record, which reads the members set here. They keep the new values
  // even when writing fails.
  set_header(design, name);
  std::vector<std::uint8_t> bytes;
  write_xbt(bytes, header_record(), design_record(design));
  make_folder();
  File file;
  if (!file.create_replacing(path, false, false, FileUse::player)) {
    message = message_for("Error creating file %s", path);
    return false;
  }
  // The commit is reached only after every byte was written.
  if (!file.write(bytes.data(), static_cast<std::uint32_t>(bytes.size())) || !file.commit()) {
    message = message_for("Error writing file %s", path);
    return false;
  }
  return true;
}

// The result points into the caller's buffer and lives as long as it does; a path too long for the
// buffer is cut.
const char* ExhibitFile::thumbnail_path(std::span<char> buffer) const {
  std::string p = path;
  const std::size_t dot = p.rfind('.');
  if (dot != std::string::npos) p.resize(dot);
  copy_text(buffer, p + ".JPG");
  return buffer.data();
}
