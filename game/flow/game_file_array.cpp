#include "game/flow/game_file_array.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <unordered_set>

#include "engine/core/compare_text.h"
#include "engine/core/utf8_cut.h"
#include "engine/core/util.h"
#include "platform/files/find_files.h"
#include "platform/files/path_resolver.h"

GameFileArray game_file_array;

namespace {

constexpr int FREE_NAMES = 10000;

void copy_text(std::span<char> dest, std::string_view text) {
  if (dest.empty()) return;
  const std::size_t n = std::min(text.size(), dest.size() - 1);
  std::memcpy(dest.data(), text.data(), n);
  dest[n] = 0;
}

// "0042" for 42: four digits, zero-padded.
std::string four_digits(int n) {
  std::string digits = "0000";
  for (int i = 3; i >= 0; --i, n /= 10) digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + n % 10);
  return digits;
}

std::string lower_case(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The folder above `folder` (both ending in a backslash); SAVE\ stays SAVE\.
std::string parent_folder(std::string_view folder) {
  if (compare_ignore_case(std::string(folder).c_str(), GameFileArray::TOP_FOLDER) == 0) return std::string(folder);
  std::string up(folder.substr(0, folder.size() - 1));
  const std::size_t slash = up.rfind('\\');
  return slash == std::string::npos ? std::string(GameFileArray::TOP_FOLDER) : up.substr(0, slash + 1);
}

// A sub-folder the player named: one or more plain components below the
// current folder, never "..", a drive or an absolute path.
bool is_sub_folder_name(std::string_view name) {
  if (name.empty() || name.back() != '\\') return false;
  name.remove_suffix(1);
  return !name.empty() && platform::is_contained_name(name);
}

}  // namespace

void GameFileArray::init() {
  copy_text(current_folder, TOP_FOLDER);
  if (!Util::folder_exists(TOP_FOLDER)) Util::create_folder(TOP_FOLDER);
  GameFile::remove_interrupted_saves(TOP_FOLDER, true);
  list_folder(current_folder, false);
}

void GameFileArray::list_folder(const char* folder, bool navigate) {
  if (!folder) return;
  const std::string here = current_folder;
  if (!navigate) {
    list(folder);
  } else if (std::strcmp(folder, ".\\") == 0) {
    list(here.c_str());
  } else if (std::strcmp(folder, "..\\") == 0) {
    list(parent_folder(here).c_str());
  } else if (is_sub_folder_name(folder)) {
    list((here + folder).c_str());
  }
}

void GameFileArray::list(const char* folder) {
  const std::string base = folder;
  if (base.size() > GameFile::PATH_CHARS) return;  // refused: the list stays as it is
  clear();
  std::vector<platform::FileEntry> found = platform::find_files(base + "*.SAV");
  // Decision: names are one name whatever their case, as on the file system
  // the game was made for, where a.sav and A.SAV cannot both exist. Of such
  // files one is listed, the first that reads, and none that a folder's name
  // takes: each listed save so has a photo folder (matched without case) of
  // its own, which saving or deleting another save cannot touch.
  std::unordered_set<std::string> taken;
  for (const platform::FileEntry& e : found)
    if (e.is_folder) taken.insert(lower_case(e.name));
  const std::uint8_t suppressed = suppress_messages;
  suppress_messages = 1;  // unreadable files are skipped without a word
  for (auto it = found.rbegin(); it != found.rend(); ++it)
    if (!it->is_folder && !taken.contains(lower_case(it->name)) && add_entry((base + it->name).c_str(), true))
      taken.insert(lower_case(it->name));
  suppress_messages = suppressed;
  message_[0] = 0;
  copy_text(current_folder, base);
  // Newest first; saves of the same moment keep their order.
  std::stable_sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
    return a->header.save_time_utc() > b->header.save_time_utc();
  });
  for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i]->id = static_cast<std::int16_t>(i + 1);
}

GameFile* GameFileArray::add_entry(const char* path, bool read_header) {
  auto file = std::make_unique<GameFile>();
  if (!file->open_header(path, read_header)) return nullptr;
  entries_.push_back(std::move(file));
  entries_.back()->id = static_cast<std::int16_t>(entries_.size());
  return entries_.back().get();
}

GameFile* GameFileArray::find(const char* path) const {
  if (!path) return nullptr;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (compare_ignore_case((*it)->path, path) == 0) return it->get();
  return nullptr;
}

void GameFileArray::free_name(std::span<char> buffer) const {
  if (buffer.empty()) return;
  std::string prefix(buffer.data(), strnlen(buffer.data(), buffer.size()));
  // Control characters and folder separators never go into the file name.
  std::erase_if(prefix, [](char c) {
    return has_control_char({&c, 1}) || c == '\\' || c == '/' || c == ':';
  });
  // The prefix gives way to the number and ".SAV" within the path's length.
  const std::string folder = current_folder;
  const std::size_t room = std::min<std::size_t>(GameFile::PATH_CHARS, buffer.size() - 1);
  constexpr std::size_t NUMBER_AND_EXTENSION = 8;
  if (folder.size() + NUMBER_AND_EXTENSION > room) {
    buffer[0] = 0;  // no name fits
    return;
  }
  prefix.resize(utf8_fit(prefix, room - folder.size() - NUMBER_AND_EXTENSION));
  const std::string stem = folder + prefix;
  // The listed paths without case, once: a full folder asks 10,000 names.
  std::unordered_set<std::string> taken;
  for (const auto& file : entries_) taken.insert(lower_case(file->path));
  std::string name;
  for (int n = 0; n < FREE_NAMES; ++n) {
    name = stem + four_digits(n) + ".SAV";
    if (!taken.contains(lower_case(name))) break;
  }
  copy_text(buffer, name);
}

GameFile* GameFileArray::entry(int i) const {
  return i >= 1 && i <= count() ? entries_[static_cast<std::size_t>(i - 1)].get() : nullptr;
}

void GameFileArray::set_message(const char* text) {
  if (suppress_messages || message_[0] || !text || !text[0]) return;
  copy_text(message_, text);
}

void GameFileArray::clear() {
  while (!entries_.empty()) entries_.pop_back();
  entries_.shrink_to_fit();
}
