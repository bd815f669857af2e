/*
 * Keeps textures in one of two sorted lists, named or unnamed, and counts references to them;
 * cached and pending hold extra pointers to some of the same textures. load looks in named, then
 * in the remembered missing names, then in the folders. release hands a texture's last reference
 * to cached while caching is on, and purge_unused later drops it; code that must really delete
 * turns caching_enabled off around release. The binary searches rely on sorted lists, so
 * insertions have to keep the order.
 */
#include "engine/render/texture_manager.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "engine/app/config.h"
#include "engine/core/error_reporter.h"
#include "engine/core/file.h"
#include "engine/core/util.h"
#include "engine/render/texture_file.h"
#include "platform/files/find_files.h"
#include "platform/files/path_resolver.h"
#include "platform/image/dds_reader.h"

TextureManager texture_manager;

namespace {

// Terrain and road textures keep exactly four levels.
constexpr const char* FOUR_LEVEL_NAMES[] = {"DirtRoad", "MaskAll",  "RoadAll",  "Terrain0", "Terrain1",
                                            "Terrain2", "Terrain3", "Terrain4", "Terrain5", "Terrain6",
                                            "Terrain7", "TerrainA", "TerrainB"};

bool has_four_levels(const std::string& name) {
  return std::any_of(std::begin(FOUR_LEVEL_NAMES), std::end(FOUR_LEVEL_NAMES),
                     [&](const char* n) { return compare_texture_names(n, name.c_str()) == 0; });
}

// Names are cut to NAME_SIZE characters before a lookup, so longer names that agree up to there
// count as one name; null becomes the empty name.
std::string name_key(const char* name) {
  std::size_t n = name ? std::min(std::strlen(name), static_cast<std::size_t>(Texture::NAME_SIZE)) : 0;
  return std::string(name ? name : "", n);
}

// std::less orders unrelated pointers, which plain < does not promise. A pointer already in the
// list is not added twice.
void insert_by_address(std::vector<Texture*>& list, Texture* t) {
  auto at = std::lower_bound(list.begin(), list.end(), t, std::less<Texture*>());
  if (at == list.end() || *at != t) list.insert(at, t);
}

// Does nothing when the pointer is absent, which lets release try pending without checking.
void erase_by_address(std::vector<Texture*>& list, Texture* t) {
  auto at = std::lower_bound(list.begin(), list.end(), t, std::less<Texture*>());
  if (at != list.end() && *at == t) list.erase(at);
}

// A name from data: it must stay inside the folder and must not be a pattern.
bool acceptable_name(const std::string& name) {
  return !name.empty() && name.find_first_of("*?") == std::string::npos && platform::is_contained_name(name);
}

bool is_file(const std::string& path) {
  platform::FileEntry entry;
  return platform::stat_game_path(path, entry) && !entry.is_folder;
}

bool name_before(const std::string& a, const std::string& b) {
  return compare_texture_names(a.c_str(), b.c_str()) < 0;
}

}  // namespace

int compare_texture_names(const char* a, const char* b) {
  for (;; ++a, ++b) {
    // Through unsigned char, values above 127 sort after ASCII and the terminator sorts first, so
    // "Road" comes before "RoadAll".
    int ca = static_cast<unsigned char>(Util::to_lower_char(*a));
    int cb = static_cast<unsigned char>(Util::to_lower_char(*b));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) return 0;
  }
}

void TextureManager::init() {
  release_all();
  caching_enabled = 1;
  cache_stamp = 1;
}

Texture* TextureManager::adopt(Texture* texture) {
  texture->manager = this;
  insert_by_address(unnamed, texture);
  return texture;
}

Texture* TextureManager::new_texture() { return adopt(new Texture2D); }
Texture* TextureManager::new_cube_texture() { return adopt(new CubeTexture); }
Texture* TextureManager::new_bump_texture() { return adopt(new BumpTexture); }
Texture* TextureManager::new_render_target() { return adopt(new RenderTargetTexture); }

Texture* TextureManager::find(const char* name) const {
  std::string key = name_key(name);
  auto at = std::lower_bound(named.begin(), named.end(), key, [](Texture* t, const std::string& k) {
    return compare_texture_names(t->name(), k.c_str()) < 0;
  });
  return at != named.end() && compare_texture_names((*at)->name(), key.c_str()) == 0 ? *at : nullptr;
}

const char* TextureManager::folder_of_level(std::int32_t level) {
  if (level > 2 || level < -3) return nullptr;
  return FOLDERS[2 - level];
}

Texture* TextureManager::load(const char* name, std::int32_t kind) {
  std::string key = name_key(name);
  // A hit is returned whatever its kind, before the kind argument is checked.
  if (Texture* t = find(key.c_str())) {
    add_ref(t);
    return t;
  }
  if (kind < LOAD_2D || kind > LOAD_BUMP || known_missing(key)) return nullptr;
  std::string path;
  if (locate(key.c_str(), &path)) return load_file(key.c_str(), kind, path);
  remember_missing(key);
  return nullptr;
}

void TextureManager::forget_missing() { missing_.clear(); }

bool TextureManager::known_missing(const std::string& key) {
  // A miss is only valid for the folders it was searched in, so another root or detail level
  // empties the list.
  if (missing_level_ != config.texture_level || missing_root_ != platform::game_root()) {
    missing_.clear();
    missing_level_ = config.texture_level;
    missing_root_ = platform::game_root();
  }
  return std::binary_search(missing_.begin(), missing_.end(), key, name_before);
}

void TextureManager::remember_missing(const std::string& key) {
  missing_.insert(std::upper_bound(missing_.begin(), missing_.end(), key, name_before), key);
}

bool TextureManager::locate(const char* name, std::string* path) {
  const std::string key = name_key(name);
  if (!acceptable_name(key)) return false;
  // Starts at the configured level and goes down, so level 1 tries TEXTURE, TEXTUREL, SAVE,
  // EXHIBIT and USERDATA but not TEXTUREH. The clamp also keeps folder_of_level from returning
  // null.
  for (std::int32_t level = std::clamp<std::int32_t>(config.texture_level, 0, 2); level >= -3; --level) {
    const char* folder = folder_of_level(level);
    if (Util::folder_exists(folder) && find_file(key.c_str(), folder, path)) return true;
  }
  return false;
}

Texture* TextureManager::load_file(const char* name, std::int32_t kind, const std::string& path) {
  bool has_alpha = file_has_alpha(path.c_str());
  Texture* t = kind == LOAD_2D ? new_texture() : kind == LOAD_CUBE ? new_cube_texture() : new_bump_texture();
  t->set_name(name);
  TextureFileOptions options;
  options.levels = kind == LOAD_2D && has_four_levels(name) ? 4 : 0;
  options.cube = kind == LOAD_CUBE;
  options.force_32bit = kind == LOAD_BUMP;
  std::shared_ptr<Texture::DeviceTexture> loaded, bump;
  bool ok = create_texture_from_file(path.c_str(), options, &loaded);
  if (ok && kind == LOAD_BUMP) {
    Texture::build_bump_map(loaded, &bump);
    loaded = std::move(bump);
    ok = loaded != nullptr;
  }
  if (!ok) {
    error_reporter.fatal("Cannot read texture");
    std::int32_t caching = caching_enabled;
    // With caching on, release would keep the failed texture in cached; with it off, dropping the
    // only reference deletes the texture.
    caching_enabled = 0;
    release(t);
    caching_enabled = caching;
    return nullptr;
  }
  t->attach(std::move(loaded), kind);
  if (has_alpha && kind != LOAD_CUBE) t->transparency_cache = 1;
  return t;
}

bool TextureManager::find_file(const char* name, const char* folder, std::string* path) {
  return find_file_at(name, folder, path, 0);
}

bool TextureManager::find_file_at(const char* name, const std::string& folder, std::string* path, int depth) {
  for (const char* extension : EXTENSIONS) {
    std::string candidate = folder + name + "." + extension;
    if (is_file(candidate)) {
      *path = candidate;
      return true;
    }
  }
  // Tested after this folder's own files, so files up to 8 folders down are still found.
  if (depth >= MAX_FOLDER_DEPTH) return false;
  for (const platform::FileEntry& entry : platform::find_files(folder + "*."))
    if (entry.is_folder && entry.name[0] != '.' &&
        find_file_at(name, folder + entry.name + "\\", path, depth + 1))
      return true;
  return false;
}

bool TextureManager::file_has_alpha(const char* path) {
  const char* dot = std::strrchr(path, '.');
  if (!dot) return false;
  if (Util::equals_ignore_case(dot + 1, "TGA")) return true;
  if (!Util::equals_ignore_case(dot + 1, "DDS")) return false;
  File file;
  file.open_read(path, false);
  std::uint8_t header[platform::image::DDS_HEADER_SIZE] = {};
  // Skips the 4-byte magic word, so the buffer starts at the DDS header itself.
  file.seek(4, 0);
  bool whole = file.read(header, sizeof header) && !file.ended_early();
  file.close();
  return whole && platform::image::dds_format_has_alpha(platform::image::dds_pixel_format(header));
}

std::int32_t TextureManager::add_ref(Texture* texture) {
  if (!texture) return 0;
  texture->cache_stamp = cache_stamp;
  return ++texture->reference_count;
}

void TextureManager::release(Texture* texture) {
  if (!texture) return;
  // The last user's reference passes to the cache: the count goes from 1 to 2 here and back to 1
  // below, so the texture lives on in cached. A load that finds it makes the count 2 again, and it
  // stays listed.
  if (texture->reference_count == 1 && caching_enabled) {
    add_ref(texture);
    texture->cache_stamp = cache_stamp;
    insert_by_address(cached, texture);
  }
  if (--texture->reference_count > 0) return;
  if (texture->name()[0])
    remove_named(texture);
  else
    erase_by_address(unnamed, texture);
  erase_by_address(pending, texture);
  delete texture;
}

void TextureManager::remove_named(Texture* texture) {
  // Equal names may sit side by side, so the range is searched for this very pointer. The search
  // uses the texture's current name, which must still be the one it was filed under.
  auto [first, last] = std::equal_range(named.begin(), named.end(), texture, [](Texture* a, Texture* b) {
    return compare_texture_names(a->name(), b->name()) < 0;
  });
  auto at = std::find(first, last, texture);
  if (at != last) named.erase(at);
}

// Moves the pointer between the lists but does not write the name; name() must still give the old
// one here. A new name goes in after existing equal ones, so find keeps returning the earliest.
void TextureManager::register_name(Texture* texture, const char* new_name) {
  std::string key = name_key(new_name);
  if (texture->name()[0])
    remove_named(texture);
  else if (key.empty())
    return;
  else
    erase_by_address(unnamed, texture);
  if (key.empty()) {
    insert_by_address(unnamed, texture);
    return;
  }
  auto at = std::upper_bound(named.begin(), named.end(), key, [](const std::string& k, Texture* t) {
    return compare_texture_names(k.c_str(), t->name()) < 0;
  });
  named.insert(at, texture);
}

// Each pass raises the stamp of a young texture and keeps it: with stamp 1 and max_age 2 it
// survives two passes and is released on the third. A max_age of 0 releases the whole list.
// Caching is off meanwhile, or release would put textures straight back; a texture with another
// user only loses the cache's reference.
void TextureManager::purge_unused(std::int32_t max_age) {
  std::int32_t caching = caching_enabled;
  caching_enabled = 0;
  std::vector<Texture*> list = std::move(cached);
  cached.clear();
  for (Texture* t : list) {
    if (max_age != 0 && t->cache_stamp <= max_age) {
      ++t->cache_stamp;
      // Kept entries stay in their old order, so cached remains sorted by address.
      cached.push_back(t);
    } else {
      release(t);
    }
  }
  caching_enabled = caching;
}

void TextureManager::finish_loads(std::int32_t) {
  for (auto it = pending.begin(); it != pending.end();) {
    Texture* t = *it;
    FileRequest* read = t->pending_read.get();
    if (read && !read->done) {
      if (t->read_priority_countdown > 0) --t->read_priority_countdown;
      ++it;
      continue;
    }
    // read points at the request that pending_read owns, so the reset comes after the callback.
    // The callback must not change pending, as that would invalidate the iterator.
    if (read && read->callback) read->callback(read->user_value, read->buffer, read->bytes_read);
    t->pending_read.reset();
    it = pending.erase(it);
  }
}

// Sleeps 10 ms for each busy texture, so 3 busy ones mean 30 ms. finish_loads also runs on the
// last round, with none busy, so finished reads still get their callbacks.
void TextureManager::wait_idle() {
  for (;;) {
    int busy = 0;
    for (const auto* list : {&named, &unnamed})
      for (Texture* t : *list) busy += t->is_busy() ? 1 : 0;
    if (busy > 0) std::this_thread::sleep_for(std::chrono::milliseconds(busy * 10));
    finish_loads();
    if (busy == 0) return;
  }
}

void TextureManager::release_all() {
  purge_unused(0);
  caching_enabled = 0;
  // Each pointer is popped before its release, so the loops end even if other references keep a
  // texture alive. Caching stays off until init turns it on.
  for (std::vector<Texture*>* list : {&pending, &unnamed, &named})
    while (!list->empty()) {
      Texture* t = list->back();
      list->pop_back();
      release(t);
    }
  pending.shrink_to_fit();
  unnamed.shrink_to_fit();
  named.shrink_to_fit();
  cached.clear();
  cached.shrink_to_fit();
  forget_missing();
}
