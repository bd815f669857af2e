#pragma once
// Creates every Texture, finds textures by name and loads them from the
// texture folders on first use, counts references, keeps a texture whose
// last user let go for a couple of frames, and does the per-frame
// housekeeping. Names carry no folder and no extension and compare
// without case.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/texture.h"

class TextureManager {
 public:
  // Kinds `load` makes.
  static constexpr std::int32_t LOAD_2D = 1, LOAD_CUBE = 2, LOAD_BUMP = 3;
  // Folder by detail level, 2 (high) down to -3; extensions in search order.
  static constexpr const char* FOLDERS[6] = {"TEXTUREH\\", "TEXTURE\\", "TEXTUREL\\",
                                             "SAVE\\",     "EXHIBIT\\", "USERDATA\\"};
  static constexpr const char* EXTENSIONS[4] = {"DDS", "TGA", "BMP", "JPG"};
  // Sub-folders deeper than this are not searched (guards against loops).
  static constexpr int MAX_FOLDER_DEPTH = 8;

  TextureManager() = default;
  ~TextureManager() { release_all(); }
  TextureManager(const TextureManager&) = delete;
  TextureManager& operator=(const TextureManager&) = delete;

  void init();
  void release_all();

  // Empty textures of each kind, unnamed, with one reference for the caller.
  Texture* new_texture();
  Texture* new_cube_texture();
  Texture* new_bump_texture();
  Texture* new_render_target();

  // Find or load; the result carries one reference for the caller. Null when
  // no texture folder holds the name, when the name would leave the folder,
  // or for an unknown kind. A file that cannot be decoded is fatal. A name
  // the folders did not hold is not searched for again (a search walks every
  // folder) until forget_missing, another game root or another texture
  // detail level.
  Texture* load(const char* name, std::int32_t kind);
  // Searches again for every name that was missing: the texture folders changed.
  void forget_missing();
  // The first texture of that name; no reference taken.
  Texture* find(const char* name) const;
  std::int32_t add_ref(Texture* texture);
  void release(Texture* texture);
  void register_name(Texture* texture, const char* new_name);

  void purge_unused(std::int32_t max_age);
  void finish_loads(std::int32_t unused = 0);
  void wait_idle();

  // Depth first: the folder's own files (DDS, TGA, BMP, JPG) before its
  // sub-folders. `folder` is a game path ending in a backslash.
  static bool find_file(const char* name, const char* folder, std::string* path);
  // The file `load` would read for the name, searched the same way; false
  // when no texture folder holds it or the name would leave the folder.
  static bool locate(const char* name, std::string* path);
  static bool file_has_alpha(const char* path);
  // The folder searched first for a detail level (clamped to 0-2).
  static const char* folder_of_level(std::int32_t level);

  // Sorted by name without case (equal names in order of naming).
  std::vector<Texture*> named;
  // The other three sorted by address.
  std::vector<Texture*> unnamed;
  std::vector<Texture*> cached;
  std::vector<Texture*> pending;
  std::int32_t caching_enabled = 0;
  std::int32_t cache_stamp = 0;

 private:
  // Names no texture folder held, sorted without case, and the game root and
  // detail level they were searched at (the level picks the folders).
  std::vector<std::string> missing_;
  std::string missing_root_;
  std::int32_t missing_level_ = 0;

  Texture* adopt(Texture* texture);
  Texture* load_file(const char* name, std::int32_t kind, const std::string& path);
  void remove_named(Texture* texture);
  bool known_missing(const std::string& key);
  void remember_missing(const std::string& key);
  static bool find_file_at(const char* name, const std::string& folder, std::string* path, int depth);
};

extern TextureManager texture_manager;

// Case-blind order of texture names.
int compare_texture_names(const char* a, const char* b);
