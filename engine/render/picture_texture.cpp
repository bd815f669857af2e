#include "engine/render/picture_texture.h"

#include <memory>

#include "engine/core/util.h"
#include "engine/render/texture.h"
#include "engine/render/texture_file.h"
#include "engine/render/texture_manager.h"

Texture* load_picture_texture(const char* game_path) {
  if (!game_path || !game_path[0] || !Util::file_exists(game_path)) return nullptr;
  TextureFileOptions options;
  options.levels = 1;
  std::shared_ptr<Texture::DeviceTexture> loaded;
  // A damaged picture beside a save is the player's file, not the game's: no fatal error.
  if (!create_texture_from_file(game_path, options, &loaded)) return nullptr;
  Texture* texture = texture_manager.new_texture();
  texture->attach(std::move(loaded), TextureManager::LOAD_2D);
  return texture;
}
