#include "game/data/rare_models.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/util.h"
#include "game/data/model_species_res.h"
#include "platform/files/find_files.h"
#include "platform/files/path_resolver.h"
#include "platform/files/safe_write.h"

namespace {

constexpr const char* FOLDER = "MODEL\\ANIMAL\\";
// Model files are far smaller; a larger file is not one of them.
constexpr std::uintmax_t MAX_FILE_SIZE = 64u << 20;

// Util's ASCII case rules, inlined: the name is sought at every byte of a
// model file.
char upper_ascii(std::uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c); }
char lower_ascii(std::uint8_t c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c); }

bool same_ignoring_case(const std::uint8_t* data, std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i)
    if (upper_ascii(data[i]) != upper_ascii(static_cast<std::uint8_t>(name[i]))) return false;
  return true;
}

bool ends_with_shadow_mark(const std::string& base) {
  return base.size() >= 2 && base[base.size() - 2] == '#' && Util::to_upper_char(base.back()) == 'S';
}

// Reads into `out`, kept from file to file: a fresh buffer for each model
// was zeroed and paged in anew, most of the writer's time.
bool read_whole(std::ifstream& in, std::vector<std::uint8_t>& out) {
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<std::uintmax_t>(size) > MAX_FILE_SIZE) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  return in.read(reinterpret_cast<char*>(out.data()), size).good() || size == 0;
}

bool read_whole(const std::string& path, std::vector<std::uint8_t>& out) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return in && read_whole(in, out);
}

// True when the file holds exactly `data`; one of another size is not read.
bool holds(const std::string& path, const std::vector<std::uint8_t>& data,
           std::vector<std::uint8_t>& scratch) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() != static_cast<std::streamoff>(data.size())) return false;
  return read_whole(in, scratch) && scratch == data;
}

// The buffers of one run of the writer.
struct RareBuffers {
  std::vector<std::uint8_t> data;
  std::vector<std::uint8_t> existing;
};

// The new file goes to a temporary name first: a failed write never leaves a
// half model that the model table would list.
bool write_whole(const std::string& path, const std::vector<std::uint8_t>& data) {
  platform::SafeWrite out;
  return out.begin(path) && out.write(data.data(), data.size()) && out.commit();
}

// One listed file of a row; false when it could not be read or written.
bool write_rare_file(const RareModelRow& row, const std::string& file_name, RareBuffers& buffers) {
  const std::string new_name = rare_file_name(row, file_name);
  if (new_name.empty()) return true;
  const platform::ResolvedPath source = platform::resolve_in_folder(FOLDER, file_name);
  const platform::ResolvedPath target = platform::resolve_in_folder(FOLDER, new_name);
  if (!source.ok || !target.ok) return false;
  std::vector<std::uint8_t>& data = buffers.data;
  if (!read_whole(source.path, data)) return false;
  const std::size_t dot = file_name.rfind('.');
  if (dot != std::string::npos && Util::equals_ignore_case(file_name.c_str() + dot, ".AM1"))
    patch_rare_model(data, row);
  // A file that already holds these bytes stays as it is: a game folder the
  // game may not write to still starts, and an unchanged file keeps its date.
  if (holds(target.path, data, buffers.existing)) return true;
  return write_whole(target.path, data);
}

}  // namespace

int patch_texture_name(std::span<std::uint8_t> data, std::string_view name, std::string_view replacement) {
  if (name.empty() || data.size() < name.size() || replacement.size() + 1 > TEXTURE_NAME_FIELD) return 0;
  int patched = 0;
  // The candidates, from the last, are the places of the name's first letter
  // in either case, found by memrchr: a call per byte to compare it took a
  // fifth of the game's resource load in the sanitised tests.
  const auto upper = static_cast<unsigned char>(upper_ascii(static_cast<std::uint8_t>(name[0])));
  const auto lower = static_cast<unsigned char>(lower_ascii(static_cast<std::uint8_t>(name[0])));
  const auto last_before = [&](unsigned char c, std::size_t end) {
    const void* at = end == 0 ? nullptr : memrchr(data.data(), c, end);
    return at ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(at) - data.data()) : std::string_view::npos;
  };
  const std::size_t candidates = data.size() - name.size() + 1;
  std::size_t next_upper = last_before(upper, candidates);
  std::size_t next_lower = lower == upper ? std::string_view::npos : last_before(lower, candidates);
  while (next_upper != std::string_view::npos || next_lower != std::string_view::npos) {
    // npos is the largest value: the other one, when found, is the later.
    const std::size_t p = next_upper == std::string_view::npos   ? next_lower
                          : next_lower == std::string_view::npos ? next_upper
                                                                 : std::max(next_upper, next_lower);
    if (p == next_upper) next_upper = last_before(upper, p);
    if (p == next_lower) next_lower = last_before(lower, p);
    if (!same_ignoring_case(&data[p], name)) continue;
    const std::size_t end = p + replacement.size() + 1;  // past the terminator
    if (end > data.size()) continue;
    bool room = true;
    for (std::size_t i = p + name.size(); i < end; ++i) room = room && data[i] == 0;
    if (!room) continue;
    std::copy(replacement.begin(), replacement.end(), data.begin() + static_cast<std::ptrdiff_t>(p));
    data[p + replacement.size()] = 0;
    ++patched;
  }
  return patched;
}

void patch_rare_model(std::span<std::uint8_t> data, const RareModelRow& row) {
  if (patch_texture_name(data, row.texture, row.replacement) == 0 && row.second_texture)
    patch_texture_name(data, row.second_texture, row.replacement);
}

std::string rare_file_name(const RareModelRow& row, const std::string& file_name) {
  const std::size_t dot = file_name.rfind('.');
  const std::string base = file_name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : file_name.substr(dot);
  const std::size_t prefix = std::string_view(row.prefix).size();
  if (ends_with_shadow_mark(base) || base.size() < prefix ||
      !Util::equals_ignore_case(base.substr(0, prefix).c_str(), row.prefix))
    return {};
  return row.rare_name + base.substr(prefix) + extension;
}

void ModelSpeciesRes::create_rare_models() {
  int failed = 0;
  // The folder is listed once, each row taking the files of its prefix: no
  // new name begins with a prefix, so no row finds what another wrote.
  const std::vector<platform::FileEntry> entries = platform::find_names(std::string(FOLDER) + "*.*");
  RareBuffers buffers;
  for (const RareModelRow& row : RARE_MODEL_ROWS) {
    const std::string pattern = std::string(row.prefix) + "*.*";
    for (const platform::FileEntry& entry : entries)
      if (!entry.is_folder && platform::wildcard_match(pattern, entry.name) &&
          !write_rare_file(row, entry.name, buffers))
        ++failed;
  }
  // A read-only game folder keeps the files of the last run; the game goes on.
  if (failed > 0) std::fprintf(stderr, "rare animal models: %d files could not be written\n", failed);
}
