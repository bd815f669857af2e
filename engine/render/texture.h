#pragma once
// The engine's handle on one device texture: reference counted, owned and
// found by name by the TextureManager, with its kind, size, level count and
// two cached answers for the material code (transparent pixels, alpha bits).
// Textures are made only by the manager (TextureManager::new_texture and
// its siblings), then receive a device texture by a create or attach call.
#include <cstdint>
#include <memory>

#include "engine/core/file_request.h"
#include "engine/render/device_object_link.h"
#include "platform/gfx/resources.h"

class TextureManager;

class Texture {
 public:
  using DeviceTexture = platform::gfx::DeviceTexture;
  static constexpr int NAME_SIZE = 32;
  enum Kind : std::int32_t {
    KIND_NONE = 0,
    KIND_2D = 1,
    KIND_CUBE = 2,
    KIND_BUMP = 3,
    KIND_RENDER_TARGET = 4
  };
  // Values of the two caches besides the answers.
  static constexpr std::int32_t NOT_KNOWN = -1;
  static constexpr std::int32_t UNDETERMINED = -2;

  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // 1 when the picture has pixels with alpha below full, 0 when not, -2 when
  // it cannot be told (compressed formats), -1 while a read is pending.
  virtual std::int32_t transparency() { return transparency_cache; }
  // 0, 1, 4 or 8; -2 when it cannot be told; -1 for formats without an answer.
  virtual std::int32_t alpha_bits() { return 8; }

  // Tells the manager first, so the texture moves to the right list.
  void set_name(const char* name);

  // Creation on the renderer's device; failures are fatal "Cannot create texture".
  bool create(std::int32_t width, std::int32_t height, std::int32_t levels, std::int32_t pixel_format);
  bool create_cube(std::int32_t size, std::int32_t levels);
  bool create_bump(std::int32_t width, std::int32_t height, std::int32_t levels, std::int32_t pixel_format);
  bool create_render_target(std::int32_t width, std::int32_t height, std::int32_t levels);
  // Takes over a device texture somebody made (this texture shares it).
  void attach(std::shared_ptr<DeviceTexture> texture, std::int32_t kind);
  void attach_cube(std::shared_ptr<DeviceTexture> texture, std::int32_t kind) {
    attach(std::move(texture), kind);
  }
  void attach_bump(std::shared_ptr<DeviceTexture> texture, std::int32_t kind) {
    attach(std::move(texture), kind);
  }
  void attach_render_target(std::shared_ptr<DeviceTexture> texture, std::int32_t kind);

  // A V8U8 du/dv map of the same size and levels from a 32-bit height image
  // (its first byte per pixel, edges wrapping). Nothing when the source is
  // null or not 32-bit; a device that refuses V8U8 is fatal "Cannot create texture".
  static void build_bump_map(const std::shared_ptr<DeviceTexture>& source,
                             std::shared_ptr<DeviceTexture>* out);

  bool is_loaded() const;
  std::int32_t is_ready() const { return is_loaded() ? 1 : 0; }
  bool is_busy() const;
  std::int32_t raise_read_priority(std::int32_t priority);
  // Hands one reference back to the owning manager; never null.
  static void release(Texture* texture);

  // Called by the renderer for render targets: 0 lost, 1 restored.
  static void on_device_event(void* texture, std::int32_t event, std::int32_t value);
  void restore_render_target();

  std::int32_t kind() const { return kind_; }
  // What a texture stage binds (the same object as device_texture here).
  const std::shared_ptr<DeviceTexture>& base_texture() const { return texture_; }
  const std::shared_ptr<DeviceTexture>& device_texture() const { return texture_; }
  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  std::int32_t levels() const { return levels_; }
  const char* name() const { return name_; }

  // Written by the manager.
  std::int32_t reference_count = 1;
  std::int32_t cache_stamp = 0;
  TextureManager* manager = nullptr;
  std::int32_t transparency_cache = NOT_KNOWN;
  std::int32_t alpha_bits_cache = NOT_KNOWN;
  std::unique_ptr<FileRequest> pending_read;
  std::int32_t read_priority_countdown = 0;

 protected:
  Texture() = default;
  void record(std::shared_ptr<DeviceTexture> texture, std::int32_t kind, std::int32_t width,
              std::int32_t height, std::int32_t levels);
  // The pixel scan and the format table of the 2-D kinds.
  std::int32_t scan_transparency();
  std::int32_t alpha_bits_by_format();
  void register_device_link();

  std::int32_t kind_ = KIND_NONE;
  std::shared_ptr<DeviceTexture> texture_;
  char name_[NAME_SIZE + 1] = {};
  std::int32_t width_ = 0, height_ = 0, levels_ = 0;
  DeviceObjectLink link_;
};

class Texture2D : public Texture {
 public:
  std::int32_t transparency() override { return scan_transparency(); }
  std::int32_t alpha_bits() override { return alpha_bits_by_format(); }
};

class CubeTexture : public Texture {
 public:
  std::int32_t transparency() override { return transparency_cache = 0; }
  std::int32_t alpha_bits() override { return alpha_bits_by_format(); }
};

class BumpTexture : public Texture {
 public:
  std::int32_t transparency() override { return scan_transparency(); }
  std::int32_t alpha_bits() override { return alpha_bits_by_format(); }
};

class RenderTargetTexture : public Texture {
 public:
  ~RenderTargetTexture() override;
  std::int32_t transparency() override { return scan_transparency(); }
  std::int32_t alpha_bits() override { return alpha_bits_by_format(); }
};
