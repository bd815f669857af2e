#include "game/flow/game_file.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/byte_order.h"
#include "engine/core/compare_text.h"
#include "engine/core/file.h"
#include "engine/core/lzw_codec.h"
#include "engine/core/utf8_cut.h"
#include "engine/render/view_thumbnail.h"
#include "engine/ui/text_tables.h"
#include "game/flow/game.h"
#include "game/flow/game_file_array.h"
#include "game/flow/player_profile.h"
#include "game/flow/save_sections.h"
#include "platform/files/find_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* LOAD_TEMPORARY = "SAVE\\loadgame.TMP";
constexpr const char* BODY_SUFFIX = ".BDY";   // the body while the save is written
constexpr const char* PACKED_SUFFIX = ".LZW";  // its compressed copy
// What a save interrupted by a kill leaves beside the saves: the plain body,
// its compressed copy and the final file's temporary; the running game a
// load interrupted by a kill kept (Game::load_saved_game); and, a decision,
// the decoded body a refused or interrupted load leaves (LOAD_TEMPORARY).
constexpr const char* INTERRUPTED_SAVE_PATTERNS[] = {"*.SAV.BDY", "*.SAV.BDY.LZW", "*.SAV.TMP", "rescue.TMP",
                                                     "loadgame.TMP"};
// The body copied into the final file: what File's u32 lengths can hold.
constexpr std::uint64_t MAX_COPY_BYTES = 0x7FFFFFF0u;

// Records the failure's text (the first since the last listing wins).
bool fail(const char* text) {
  game_file_array.set_message(text);
  return false;
}

bool is_plain_file(const std::string& path) {
  platform::FileEntry entry;
  return path.size() <= GameFile::PATH_CHARS && platform::stat_game_path(path, entry) && !entry.is_folder;
}

// The whole file, or false when it is missing, unreadable or over `limit`.
bool read_whole(const std::string& path, Bytes& out, std::uint64_t limit) {
  File file;
  if (!is_plain_file(path) || !file.open_read(path, false, false, FileUse::quiet)) return false;
  const std::int64_t size = file.size();
  if (size < 0 || static_cast<std::uint64_t>(size) > limit) return false;
  out.assign(static_cast<std::size_t>(size), 0);
  return size == 0 || (file.read(out.data(), static_cast<std::uint32_t>(size)) && !file.ended_early());
}

// A scratch file of the game's own: written plainly, not synced.
bool write_scratch(const std::string& path, const Bytes& data) {
  File file;
  if (data.size() > MAX_COPY_BYTES || !file.create(path, false, false, FileUse::quiet)) return false;
  return (data.empty() || file.write(data.data(), static_cast<std::uint32_t>(data.size()))) && file.close();
}

// Replaces the file only once all of `data` is on the disk.
bool write_whole(const std::string& path, const Bytes& data) {
  File file;
  if (!file.create_replacing(path, false, false, FileUse::quiet)) return false;
  return (data.empty() || file.write(data.data(), static_cast<std::uint32_t>(data.size()))) && file.commit();
}

bool copy_file(const std::string& from, const std::string& to) {
  Bytes data;
  return read_whole(from, data, GameFile::MAX_BODY_BYTES) && write_whole(to, data);
}

bool is_refused_for_packing(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  const std::string name(path.substr(slash == std::string_view::npos ? 0 : slash + 1));
  const std::size_t dot = name.rfind('.');
  return (dot != std::string::npos && compare_ignore_case(name.c_str() + dot, ".lzw") == 0) ||
         compare_ignore_case(name.c_str(), "compress.exe") == 0;
}

// Packs codes least significant bit first onto the end of a growing stream,
// as BitBuffer packs them into a block sized beforehand.
class GrowingCodeSink : public BitCounter {
 public:
  explicit GrowingCodeSink(Bytes& stream) : stream_(stream) {}
  void write_code(std::uint32_t code, std::int32_t n) override {
    pending_ |= static_cast<std::uint64_t>(code & ((1u << n) - 1)) << pending_bits_;
    pending_bits_ += n;
    total += static_cast<std::uint64_t>(n);
    for (; pending_bits_ >= 8; pending_bits_ -= 8, pending_ >>= 8)
      stream_.push_back(static_cast<std::uint8_t>(pending_));
  }
  // The last byte's bits above the stream stay zero.
  void finish() {
    if (pending_bits_ > 0) stream_.push_back(static_cast<std::uint8_t>(pending_));
    pending_ = 0;
    pending_bits_ = 0;
  }

 private:
  Bytes& stream_;
  std::uint64_t pending_ = 0;
  std::int32_t pending_bits_ = 0;
};

// One pass of the encoder (a sizing pass first would run it twice).
Bytes lzw_encode(const Bytes& data) {
  Bytes stream;
  stream.reserve(data.size() / 4 + 16);
  GrowingCodeSink sink(stream);
  LzwCodec codec;
  codec.encode(data.data(), data.size(), sink);
  sink.finish();
  return stream;
}

// The stream's bytes up to its end code; false for a damaged stream or one
// that claims more than a body can hold.
bool lzw_decode(const Bytes& stream, Bytes& out) {
  LzwCodec codec;
  const std::int64_t n = codec.decompress(stream.data(), stream.size(), nullptr, GameFile::MAX_BODY_BYTES);
  if (n < 0) return false;
  out.assign(static_cast<std::size_t>(n), 0);
  return n == 0 || codec.decompress(stream.data(), stream.size(), out.data(), out.size()) == n;
}

// A packed save's stream alone: the header the trailer measures follows it,
// and a stream cut short must end in a failure, not run on into the header's
// bytes (which can read as codes and an end). False for a trailer that
// measures more than the file holds.
bool cut_trailer(Bytes& file) {
  if (file.size() < 8) return false;
  const std::uint32_t length = byte_order::get_u32(file.data() + file.size() - 8);
  if (length == 0 || length > file.size() - 8) return false;
  file.resize(file.size() - 8 - length);
  return true;
}

// A file name a save may have: a name before its extension, and no control
// character anywhere in the path.
bool is_save_file_name(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  const std::string_view name = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
  return !has_control_char(path) && !name.empty() && name.front() != '.';
}

// A header the load can act on: the modes and the game kind it knows.
bool header_is_usable(const GameHeader& h) {
  return h.app_mode >= 0 && h.app_mode <= 1 && h.app_previous_mode >= 0 && h.app_previous_mode <= 1 &&
         h.game_kind <= GAME_KIND_SCENARIO;
}

}  // namespace

void GameFile::remove_interrupted_saves(const std::string& folder, bool sub_folders) {
  for (const char* pattern : INTERRUPTED_SAVE_PATTERNS)
    for (const platform::FileEntry& entry : platform::find_files(folder + pattern))
      if (!entry.is_folder) delete_file(folder + entry.name);
  if (!sub_folders) return;
  for (const platform::FileEntry& entry : platform::find_files(folder + "*"))
    if (entry.is_folder && folder.size() + entry.name.size() + 1 <= PATH_CHARS)
      remove_interrupted_saves(folder + entry.name + "\\", true);
}

bool GameFile::save(const char* description, std::uint8_t kind_of_save) {
  if (!path[0]) return fail(t_error.text_11());
  const std::string_view here(path);
  const std::size_t slash = here.find_last_of("\\/");
  remove_interrupted_saves(std::string(here.substr(0, slash == std::string_view::npos ? 0 : slash + 1)),
                           false);
  // The body is written to the disk, then read back once and packed in
  // memory into the final file (no compressed copy beside it).
  const std::string body_path = std::string(path) + BODY_SUFFIX;
  Bytes body;
  const bool written = write_body(body_path.c_str());
  const bool read = written && read_whole(body_path, body, MAX_COPY_BYTES);
  delete_file(body_path);
  if (!written) return false;
  if (!read) return fail(t_error.text_10());
  // A body the packer refuses (empty, or over a packed body's limit) is no
  // failure: it stays plain and the header says so.
  const bool packed = !body.empty() && body.size() <= MAX_BODY_BYTES;
  header.fill(packed, description, kind_of_save);
  if (!write_final(packed ? lzw_encode(body) : body)) return false;
  char profile[PATH_CHARS + 1];
  if (header.game_kind == GAME_KIND_SCENARIO) copy_file(PlayerProfile::FILE_NAME, profile_name(profile));
  return true;
}

bool GameFile::write_body(const char* body_path) {
  File file;
  if (!file.create(body_path, false, true, FileUse::quiet)) return fail(t_error.text_11());
  if (!save_game_sections(file) || !file.close()) return fail(t_error.text_10());
  return true;
}

// The body (compressed or plain) and the trailer into a temporary file that
// replaces the save once complete.
bool GameFile::write_final(const Bytes& body) {
  File file;
  if (!file.create_replacing(path, false, false, FileUse::quiet)) return fail(t_error.text_11());
  const bool ok = (body.empty() || file.write(body.data(), static_cast<std::uint32_t>(body.size()))) &&
                  write_trailer(file) && file.commit();
  return ok || fail(t_error.text_10());
}

bool GameFile::write_trailer(File& file) {
  std::uint8_t bytes[GameHeader::SIZE];
  header.write(bytes);
  return file.write(bytes, GameHeader::SIZE) && file.write_u32(GameHeader::SIZE) && file.write_u32(MAGIC);
}

bool GameFile::load() { return prepare_load() && load_prepared(); }

bool GameFile::prepare_load() {
  if (!header_is_usable(header)) return fail(t_error.text_9());
  if (!header.compressed) return is_plain_file(path) || fail(t_error.text_12());
  // The save's stream decoded in memory into the temporary body; it is
  // scratch, so it is not synced.
  Bytes stream, body;
  if (!read_whole(path, stream, MAX_BODY_BYTES) || !cut_trailer(stream) || !lzw_decode(stream, body) ||
      !write_scratch(LOAD_TEMPORARY, body))
    return fail(t_error.text_9());
  return true;
}

bool GameFile::load_prepared() {
  if (header.compressed) {
    // A failed read leaves the temporary file for a look at what went wrong.
    if (!load_body(LOAD_TEMPORARY)) return false;
    delete_file(LOAD_TEMPORARY);
  } else if (!load_body(path)) {
    return false;
  }
  char profile[PATH_CHARS + 1];
  if (header.game_kind == GAME_KIND_SCENARIO) copy_file(profile_name(profile), PlayerProfile::FILE_NAME);
  app.set_mode(header.app_mode);
  app.previous_mode = header.app_previous_mode;
  return true;
}

// The sections stop after the 17th, so a plain save's trailer is never read as body.
bool GameFile::load_body(const char* body_path) {
  File file;
  if (!is_plain_file(body_path) || !file.open_read(body_path, false, true, FileUse::quiet))
    return fail(t_error.text_12());
  if (!load_game_sections(file)) return fail(t_error.text_9());
  return true;
}

bool GameFile::save_picture(View3D& view) {
  char jpeg_path[PATH_CHARS + 1];
  return save_view_thumbnail(view, THUMBNAIL_SIDE, THUMBNAIL_ROWS, picture_name(jpeg_path));
}

char* GameFile::picture_name(std::span<char> buffer) const {
  std::string name = path;
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  name += ".JPG";
  const std::size_t n = std::min(name.size(), buffer.size() - 1);
  std::memcpy(buffer.data(), name.data(), n);
  buffer[n] = 0;
  return buffer.data();
}

char* GameFile::profile_name(std::span<char> buffer) const {
  std::string name = path;
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot + 1);
  name += "PRF";
  const std::size_t n = std::min(name.size(), buffer.size() - 1);
  std::memcpy(buffer.data(), name.data(), n);
  buffer[n] = 0;
  return buffer.data();
}

bool GameFile::open_header(const char* file_path, bool read) {
  if (!file_path || std::strlen(file_path) > PATH_CHARS || !is_save_file_name(file_path))
    return fail(t_error.text_12());
  std::strcpy(path, file_path);
  if (!read) return true;
  File file;
  if (!is_plain_file(path) || !file.open_read(path, false, false, FileUse::quiet)) return fail(t_error.text_12());
  // Text 13 or 15 when read_header recorded one; otherwise this one.
  return read_header(file) || fail(t_error.text_9());
}

bool GameFile::read_header(File& file) {
  const std::int64_t size = file.size();
  if (size < 4 || file.seek(-4, 2) < 0 || file.read_u32() != MAGIC || file.ended_early())
    return fail(t_error.text_13());
  if (size < 8 || file.seek(-8, 2) < 0) return false;
  const std::uint32_t length = file.read_u32();
  if (file.ended_early() || length == 0 || length > static_cast<std::uint64_t>(size - 8)) return false;
  // A longer header is cut; a shorter one leaves the rest as it was.
  std::uint8_t bytes[GameHeader::SIZE];
  header.write(bytes);
  const std::uint32_t n = std::min<std::uint32_t>(length, GameHeader::SIZE);
  if (file.seek(size - 8 - length, 0) < 0 || !file.read(bytes, n) || file.ended_early()) return false;
  if (bytes[132] != 0) return fail(t_error.text_15());
  header.read(bytes);
  return true;
}

bool GameFile::compress(const char* file_path) {
  if (!file_path || is_refused_for_packing(file_path)) return false;
  Bytes data;
  if (!read_whole(file_path, data, MAX_BODY_BYTES) || data.empty()) return false;
  const std::string packed = std::string(file_path) + PACKED_SUFFIX;
  if (!write_whole(packed, lzw_encode(data))) return false;
  if (rename_file(packed, file_path)) return true;
  delete_file(packed);
  return false;
}

bool GameFile::decompress(const char* file_path) {
  Bytes stream, data;
  return file_path && read_whole(file_path, stream, MAX_BODY_BYTES) && lzw_decode(stream, data) &&
         write_whole(file_path, data);
}
