/*
 * Packs files with the LZW codec, singly into .lzw files or as a folder tree in one archive, and
 * unpacks both. An archive is a u32 count, a table of fixed-size entries, then the compressed
 * streams in table order. Whole files pass through memory: read, coded, then written by way of a
 * temporary file. Folder jobs first collect their list with walk(), and pack_folder() and
 * unpack_archive() leave their table in entries and file_count, even when they fail partway.
 */
#include "engine/core/lzw_packer.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/core/file.h"
#include "engine/core/util.h"
#include "platform/files/find_files.h"
#include "platform/files/path_resolver.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Larger inputs do not fit the u32 lengths of File and of the archive.
constexpr std::uint64_t MAX_FILE_BYTES = 0x7FFFFFF0u;

// The casts matter: tolower is undefined for negative char values, which bytes above 127 can be.
bool same_text_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::size_t name_start(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? 0 : slash + 1;
}

bool has_lzw_extension(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  return dot != std::string_view::npos && dot >= name_start(path) &&
         same_text_nocase(path.substr(dot), ".lzw");
}

bool is_packer_program(std::string_view name) { return same_text_nocase(name, "compress.exe"); }

// The whole file, or false when it cannot be read.
bool read_whole(std::string_view path, Bytes& out) {
  if (!Util::file_exists(std::string(path).c_str())) return false;
  File file;
  // Player use with reports off makes a failed open return false quietly instead of ending the
  // program.
  if (!file.open_read(path, false, false, FileUse::player)) return false;
  const std::int64_t size = file.size();
  if (size < 0 || static_cast<std::uint64_t>(size) > MAX_FILE_BYTES) return false;
  out.assign(static_cast<std::size_t>(size), 0);
  // An empty file succeeds with an empty result.
  return size == 0 || file.read(out.data(), static_cast<std::uint32_t>(size));
}

// A failed write never leaves a half file in place of the old one.
bool write_whole(std::string_view path, const std::uint8_t* data, std::size_t n) {
  File file;
  if (!file.create_replacing(path, true, false, FileUse::player)) return false;
  // commit() runs only after a full write; otherwise the destructor closes the file uncommitted
  // and the temporary is discarded.
  return (n == 0 || file.write(data, static_cast<std::uint32_t>(n))) && file.commit();
}

// The encoder runs twice, first to count bits and then to write them. The count is rounded up to
// bytes: empty input yields two 9-bit codes, 18 bits, hence 3 bytes. The spare bytes are trimmed
// at the end.
Bytes compress_bytes(LzwCodec& codec, const Bytes& data) {
  const std::uint64_t bits = codec.compressed_size(data.data(), data.size());
  Bytes stream(static_cast<std::size_t>((bits + 7) / 8) + 7);
  codec.compress(data.data(), data.size(), stream.data(), stream.size());
  stream.resize(static_cast<std::size_t>((bits + 7) / 8));
  return stream;
}

// The decoded bytes, or false for a damaged stream.
bool decompress_bytes(LzwCodec& codec, const Bytes& stream, Bytes& out) {
  // With null output the codec only counts, so an oversized claim is refused before memory is set
  // aside for it.
  const std::int64_t n = codec.decompress(stream.data(), stream.size(), nullptr, 0);
  if (n < 0 || static_cast<std::uint64_t>(n) > MAX_FILE_BYTES) return false;
  out.assign(static_cast<std::size_t>(n), 0);
  return codec.decompress(stream.data(), stream.size(), out.data(), out.size()) == n;
}

// Text longer than size - 1 is cut so that a terminator remains; clearing the field first keeps
// stray stack bytes out of the archive.
void put_text(std::uint8_t* field, std::size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// A field without a terminator is refused, so the text never runs on into the next field.
bool get_text(const std::uint8_t* field, std::size_t size, std::string& text) {
  const void* end = std::memchr(field, 0, size);
  if (!end) return false;
  text.assign(reinterpret_cast<const char*>(field), static_cast<const std::uint8_t*>(end) - field);
  return true;
}

std::uint32_t get_u32(const std::uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void put_u32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void announce(const std::string& folder, const std::string& name) {
  if (folder.empty())
    std::printf("%s compressed\n", name.c_str());
  else
    std::printf("%s%s compressed\n", folder.c_str(), name.c_str());
}

}  // namespace

// Folder, name, offset and length sit at fixed positions, and read() takes them from the same
// ones. The constant record size lets pack_folder() overwrite the table in place.
bool ArchiveEntry::write(File& file) const {
  std::uint8_t bytes[BYTES];
  put_text(bytes, FOLDER_SIZE, folder);
  put_text(bytes + FOLDER_SIZE, NAME_SIZE, name);
  put_u32(bytes + FOLDER_SIZE + NAME_SIZE, offset);
  put_u32(bytes + FOLDER_SIZE + NAME_SIZE + 4, length);
  return file.write(bytes, BYTES);
}

bool ArchiveEntry::read(const std::uint8_t* bytes) {
  if (!get_text(bytes, FOLDER_SIZE, folder) || !get_text(bytes + FOLDER_SIZE, NAME_SIZE, name)) return false;
  offset = get_u32(bytes + FOLDER_SIZE + NAME_SIZE);
  length = get_u32(bytes + FOLDER_SIZE + NAME_SIZE + 4);
  return true;
}

// False also means the file was passed over: an .lzw file or the packer itself is not compressed.
bool LzwPacker::compress_file(std::string_view path) {
  if (path.empty() || has_lzw_extension(path) || is_packer_program(path.substr(name_start(path))))
    return false;
  Bytes data;
  if (!read_whole(path, data)) return false;
  const Bytes stream = compress_bytes(codec, data);
  return write_whole(std::string(path) + ".lzw", stream.data(), stream.size());
}

bool LzwPacker::decompress_file(std::string_view path) {
  Bytes stream, data;
  if (!read_whole(path, stream) || !decompress_bytes(codec, stream, data)) return false;
  std::string_view target = path;
  const std::size_t dot = path.rfind('.');
  const std::size_t start = name_start(path);
  // The last extension goes only if another dot remains in the name: "map.dat.lzw" becomes
  // "map.dat", while "map.lzw" is overwritten with its own decoded bytes.
  if (dot != std::string_view::npos && dot >= start &&
      path.substr(start, dot - start).find('.') != std::string_view::npos)
    target = path.substr(0, dot);
  return write_whole(target, data.data(), data.size());
}

std::string LzwPacker::game_path(const std::string& relative) const {
  if (folder.empty()) return relative;
  std::string base = folder;
  if (base.back() != '\\' && base.back() != '/') base += '\\';
  return base + relative;
}

// relative is empty or ends in a backslash, so names can be appended directly; the recursion keeps
// that form.
void LzwPacker::walk_folder(const std::string& relative, std::string_view archive_path,
                            std::vector<TreeFile>& out) const {
  // Resolved paths are compared, since one file can be spelled in several ways.
  const platform::ResolvedPath archive = platform::resolve_path(archive_path);
  for (const platform::FileEntry& e : platform::find_files(game_path(relative + "*"))) {
    if (e.is_folder) {
      walk_folder(relative + e.name + "\\", archive_path, out);
      continue;
    }
    // Empty files are left out too, so they do not reappear on unpacking.
    if (e.size == 0 || has_lzw_extension(e.name) || is_packer_program(e.name)) continue;
    // The archive being written is not part of what it packs.
    const platform::ResolvedPath here = platform::resolve_path(game_path(relative + e.name));
    if (archive.ok && here.ok && here.path == archive.path) continue;
    out.push_back({relative, e.name});
  }
}

std::vector<LzwPacker::TreeFile> LzwPacker::walk(std::string_view archive_path) const {
  std::vector<TreeFile> files;
  walk_folder("", archive_path, files);
  return files;
}

bool LzwPacker::pack_folder(std::string_view archive_path) {
  const std::vector<TreeFile> files = walk(archive_path);
  entries.assign(files.size(), ArchiveEntry{});
  file_count = static_cast<std::int32_t>(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Checked before the archive is created; put_text() would otherwise cut the name silently.
    if (files[i].folder.size() >= ArchiveEntry::FOLDER_SIZE ||
        files[i].name.size() >= ArchiveEntry::NAME_SIZE)
      return false;  // would not survive the fixed fields
    entries[i].folder = files[i].folder;
    entries[i].name = files[i].name;
  }
  File archive;
  if (!archive.create_replacing(archive_path, true, false, FileUse::player)) return false;
  // Written twice: first to take up the table's room ahead of the streams, then again once offsets
  // and lengths are known.
  auto write_table = [&] {
    if (!archive.write_u32(static_cast<std::uint32_t>(entries.size()))) return false;
    for (const ArchiveEntry& e : entries)
      if (!e.write(archive)) return false;
    return true;
  };
  if (!write_table()) return false;
  // The first stream starts right after the count and table; with streams of 100 and 50 bytes, the
  // second starts 100 further on.
  std::uint64_t offset = 4 + ArchiveEntry::BYTES * entries.size();
  for (std::size_t i = 0; i < files.size(); ++i) {
    Bytes data;
    if (!read_whole(game_path(files[i].folder + files[i].name), data)) return false;
    const Bytes stream = compress_bytes(codec, data);
    if (offset + stream.size() > 0xFFFFFFFFu) return false;
    if (!archive.write(stream.data(), static_cast<std::uint32_t>(stream.size()))) return false;
    entries[i].offset = static_cast<std::uint32_t>(offset);
    entries[i].length = static_cast<std::uint32_t>(stream.size());
    offset += stream.size();
    announce(files[i].folder, files[i].name);
  }
  // The table must be rewritten before commit(), which puts the archive in place. Any earlier
  // return leaves the old archive as it was.
  return archive.seek(0, 0) == 0 && write_table() && archive.commit();
}

// Returns 1 on success, -1 when the table claims more entries than the file can hold, and 0 for
// other failures. Files written before a failure stay.
std::int32_t LzwPacker::unpack_archive(std::string_view archive_path) {
  Bytes archive;
  if (!read_whole(archive_path, archive) || archive.size() < 4) return 0;
  const std::uint64_t count = get_u32(archive.data());
  // The 64-bit count keeps the product from wrapping, and passing this test means at starts no
  // further than the archive's end.
  if (4 + count * ArchiveEntry::BYTES > archive.size()) return -1;
  entries.assign(static_cast<std::size_t>(count), ArchiveEntry{});
  file_count = static_cast<std::int32_t>(count);
  std::size_t at = 4 + static_cast<std::size_t>(count) * ArchiveEntry::BYTES;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    ArchiveEntry& e = entries[i];
    if (!e.read(archive.data() + 4 + i * ArchiveEntry::BYTES)) return 0;
    // Streams follow one another; their lengths must fit what is there.
    if (e.length > archive.size() - at) return 0;
    const Bytes stream(archive.begin() + static_cast<std::ptrdiff_t>(at),
                       archive.begin() + static_cast<std::ptrdiff_t>(at + e.length));
    at += e.length;
    Bytes data;
    if (!decompress_bytes(codec, stream, data)) return 0;
    // Names from the archive never leave the target folder.
    const platform::ResolvedPath out = platform::resolve_in_folder(folder, e.folder + e.name);
    if (!out.ok || e.name.empty()) return 0;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(out.path).parent_path(), ec);
    // An existing folder is no error, so ec is tested rather than the return value.
    if (ec) return 0;
    if (!write_whole(game_path(e.folder + e.name), data.data(), data.size())) return 0;
  }
  return 1;
}

bool LzwPacker::compress_folder_files(std::string_view archive_path) {
  // The list is complete before the first .lzw file is written, so new output is not picked up.
  // The first failure stops the run.
  for (const TreeFile& f : walk(archive_path)) {
    if (!compress_file(game_path(f.folder + f.name))) return false;
    announce(f.folder, f.name);
  }
  return true;
}
