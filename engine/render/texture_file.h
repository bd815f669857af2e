#pragma once
// Makes device textures from picture files (DDS, TGA, BMP, JPG) on the
// renderer's device, in the managed pool, at the file's size. Levels the
// file lacks are box-filtered (compressed ones encoded again); compressed
// files are decoded when the device cannot sample their format.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gfx/resources.h"
#include "platform/image/image.h"

struct TextureFileOptions {
  std::uint32_t levels = 0;  // 0: the full chain
  bool cube = false;         // a plain picture fills all six faces
  bool force_32bit = false;  // height images for bump maps
};

// The file's bytes decoded, by its extension; false and a reason when refused.
bool read_texture_image(const char* path, platform::image::Image& out, std::string* error);

// The level-0 pixels of the texture `TextureManager::load` would read for the
// name, as 32-bit A8R8G8B8 (or X8R8G8B8) pixels, without a device; false and
// a reason when no texture folder holds it or it cannot be decoded.
bool read_named_texture_pixels(const char* name, platform::image::Image& out, std::string* error);

// A decoded picture made into a texture: its levels, format and faces as the
// options ask (missing levels of a compressed picture encoded in its format,
// or the picture decoded when the device cannot sample it), then uploaded.
bool create_texture_from_decoded(platform::image::Image& image, const TextureFileOptions& options,
                                 std::shared_ptr<platform::gfx::DeviceTexture>* out, std::string* error);

// False when the file cannot be read or decoded, or the device refuses it.
bool create_texture_from_file(const char* path, const TextureFileOptions& options,
                              std::shared_ptr<platform::gfx::DeviceTexture>* out,
                              std::string* error = nullptr);

// The same for a picture file held in memory, its type told by its first bytes.
bool create_texture_from_memory(const std::uint8_t* bytes, std::size_t size, const TextureFileOptions& options,
                                std::shared_ptr<platform::gfx::DeviceTexture>* out,
                                std::string* error = nullptr);

// Uploads a decoded picture as it is (levels and faces included).
bool create_texture_from_image(const platform::image::Image& image,
                               std::shared_ptr<platform::gfx::DeviceTexture>* out);
