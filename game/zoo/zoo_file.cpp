/*
 * Saves a zoo as a map file and fills a zoo from one. Saving sets the header from the zoo, builds
 * the whole file in memory and only then replaces the file on disk. Loading checks the stored
 * header against the zoo, runs the section readers of the stored version, then rebuilds what is
 * derived from the map. The message and the count of unknown names are shared by all ZooFile
 * objects, so a later load or save can overwrite them.
 */
#include "game/zoo/zoo_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/file.h"
#include "engine/core/read_stream.h"
#include "engine/core/util.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_file_io.h"
#include "game/zoo/zoo_file_least.h"
#include "platform/files/path_resolver.h"

namespace {

char message[ZooFile::PATH_LENGTH + 1] = {};

// Formats take the path first and the reason second. Text beyond 260 characters is cut.
void set_message(const char* format, const std::string& path, const std::string& why) {
  std::snprintf(message, sizeof message, format, path.c_str(), why.c_str());
}

constexpr const char* ZOO_FOLDER = "ZOO";

}  // namespace

const char* zoo_file_message() { return message; }

bool is_plain_file(const std::string& game_path) {
  const platform::ResolvedPath r = platform::resolve_path(game_path);
  std::error_code ec;
  // With the error code passed in, a failed lookup gives false instead of an exception.
  return r.ok && std::filesystem::is_regular_file(r.path, ec);
}

ZooFile::ZooFile(std::string path) { set_path(std::move(path)); }

void ZooFile::set_path(std::string path) {
  // A longer path is cut without notice.
  if (path.size() > PATH_LENGTH) path.resize(PATH_LENGTH);
  path_ = std::move(path);
}

void ZooFile::base_name(std::span<char> out) const {
  if (out.empty()) return;
  const std::size_t slash = path_.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  // The folder is gone by now, so a dot in its name does no harm. Only the last dot counts:
  // "ZOO\Old.Park.ZOO" gives "Old.Park".
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  // One place is kept for the closing zero, so room for 5 holds 4 characters.
  const std::size_t n = std::min(name.size(), out.size() - 1);
  std::memcpy(out.data(), name.data(), n);
  out[n] = '\0';
}

// --- header ---

void ZooFile::open_header(File& file) {
  ReadStream in;
  // Ten bytes are the five 16-bit fields: flag, version, width, height and group. If they cannot
  // be loaded, the record keeps its old values.
  if (!in.load_from_file(file, 10)) return;
  read_header(in);
}

bool ZooFile::read_header(ReadStream& in) {
  flag = in.read_u16();
  version = in.read_u16();
  if (flag == 1) read_size(in);
  return !in.ended_early();
}

void ZooFile::read_size(ReadStream& in) {
  width = static_cast<std::int16_t>(in.read_u16());
  height = static_cast<std::int16_t>(in.read_u16());
  group = static_cast<std::int16_t>(in.read_u16());
}

void ZooFile::set_header(const Zoo& zoo) {
  flag = 1;
  version = VERSION;
  width = zoo.width;
  height = zoo.height;
  group = zoo.group_id;
}

void ZooFile::write_header(ZooFileOut& out) const {
  out.u16(flag);
  out.u16(version);
  out.i16(width);
  out.i16(height);
  out.i16(group);
}

// --- saving ---

void ZooFile::write_sections(ZooFileOut& out, const Zoo& zoo) const {
  // The order of these calls is the file format, so it must match the order in which the version's
  // sections are read.
  write_terrain(out, zoo);
  write_zoo_rect(out, zoo);
  write_zones(out, zoo);
  write_items(out, zoo);
  write_animals(out, zoo);
  write_staff(out, zoo);
  write_visitors(out, zoo);
  write_roads(out, zoo);
  write_base_terrain(out, zoo);
  write_decor(out, zoo);
  write_train_stations(out, zoo);
  write_boat_rides(out, zoo);
}

std::vector<std::uint8_t> ZooFile::image(const Zoo& zoo) {
  set_header(zoo);
  ZooFileOut out;
  write_header(out);
  write_sections(out, zoo);
  return std::move(out.bytes);
}

bool ZooFile::save(const Zoo& zoo) {
  set_header(zoo);
  if (!Util::folder_exists(ZOO_FOLDER)) {
    // A failure here is not reported by itself; the write below has to report it.
    const platform::ResolvedPath folder = platform::resolve_path(ZOO_FOLDER);
    std::error_code ec;
    if (folder.ok) std::filesystem::create_directories(folder.path, ec);
  }
  const std::vector<std::uint8_t> bytes = image(zoo);
  // The player's map: a failure is a message, and the old file stays whole.
  File file;
  // The chain stops at the first failure, so commit is reached only after all the bytes are
  // written.
  if (!file.create_replacing(path_, true, false, FileUse::player) ||
      !file.write(bytes.data(), static_cast<std::uint32_t>(bytes.size())) || !file.commit()) {
    set_message("Error writing file %s%s", path_, "");
    return false;
  }
  message[0] = '\0';
  return true;
}

// --- loading ---

bool ZooFile::load(Zoo& zoo, bool keep_units) const {
  // A missing file is the player's trouble, not the game's end.
  ReadStream in;
  if (!is_plain_file(path_) || !in.open_file(path_, false)) {
    set_message("Error opening file %s.%s", path_, "");
    return false;
  }
  return load_bytes(in, zoo, keep_units);
}

namespace {

// Steps 5 to 12 of a load: what the zoo needs once its sections are in.
void finish_load(Zoo& zoo, bool keep_units, std::uint16_t file_version) {
  // The units are read even when unwanted, because a body without lengths gives no way to skip
  // their sections.
  if (!keep_units) remove_all_units(zoo);
  // A map has one more corner than cells each way, hence the <=. The outer edge is set to height 0
  // before the recalculation, which then works from the final heights.
  for (int x = 0; x <= zoo.width; ++x) zoo.corner(x, 0)->z = zoo.corner(x, zoo.height)->z = 0.0f;
  for (int y = 0; y <= zoo.height; ++y) zoo.corner(0, y)->z = zoo.corner(zoo.width, y)->z = 0.0f;
  reopen_train_stations(zoo);
  reopen_boat_rides(zoo);
  zoo.create_bus();
  zoo.recal_everything_after_adjust_z(0, 0, zoo.width - 1, zoo.height - 1, true);
  if (file_version <= 19) zoo.recal_is_outside_area();
  zoo.invalidate_all(7);
}

std::int32_t unknown_in_last_load = 0;

}  // namespace

std::int32_t zoo_file_unknown_names() { return unknown_in_last_load; }

bool ZooFile::load_bytes(ReadStream& stream, Zoo& zoo, bool keep_units) const {
  // The header is read again: the file's own version decides the sections,
  // and its size must be the zoo's.
  ZooFile header;
  header.read_header(stream);
  ZooFileIn in(stream);
  if (header.flag == 1 && (header.width != zoo.width || header.height != zoo.height))
    in.fail("its size is not the zoo's");
  else if (header.flag != 1)
    in.fail("it has no map size");
  else if (header.version < 1 || header.version > VERSION)
    in.fail(("its version " + std::to_string(header.version) + " is unknown").c_str());
  // A refused header (a flipped byte in the version, most likely) reads no
  // sections, and the zoo is not finished as if it held a map.
  const bool header_read = !in.damaged();
  // The readers follow the version in the file, not the one in this record.
  const bool read = header_read && read_sections(in, zoo, header.version);
  unknown_in_last_load = in.unknown_names;
  // Depends on the header alone: a zoo whose sections broke off partway is still finished with
  // what was read, though the load returns false.
  if (header_read) finish_load(zoo, keep_units, header.version);
  if (read) {
    message[0] = '\0';
    return true;
  }
  set_message("Damaged zoo file %s: %s", path_, in.why());
  return false;
}
