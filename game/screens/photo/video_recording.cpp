// A recording's start and the thumbnails made from its first frame.
#include <algorithm>
#include <memory>

#include "engine/media/video_capture.h"
#include "engine/render/jpeg_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/sound/media_reader.h"
#include "game/screens/photo/video_list.h"
#include "platform/gfx/device.h"

namespace gfx = platform::gfx;

namespace {

constexpr std::int32_t THUMBNAIL_PIXEL_FORMAT = 11;  // 32-bit ARGB

// The smallest power of two not below n: 640 gives 1024, 512 stays 512, and 1 or less gives 1.
std::int32_t video_power_of_two_above(std::int32_t n) {
  std::int32_t p = 1;
  while (p < n) p *= 2;
  return p;
}

// The frame's w x h corner of `frame` (32-bit pixels) scaled into a new
// picture of the thumbnail's size, written as a JPEG. Nothing on failure.
void write_thumbnail(const gfx::LockedRect& frame, std::int32_t w, std::int32_t h, std::int32_t out_w,
                     std::int32_t out_h, const char* path) {
  Surface picture;
  if (!picture.create(static_cast<std::uint32_t>(out_w), static_cast<std::uint32_t>(out_h), THUMBNAIL_PIXEL_FORMAT))
    return;
  picture.push_lock();
  for (std::int32_t y = 0; y < out_h; ++y) {
    // Takes the nearest source row without blending. From 600 rows to 120, y = 119 reads row 595,
    // so the index stays below h. Stepping by pitch matters because the texture's rows can be
    // wider than the video.
    const auto* row = static_cast<const std::uint8_t*>(frame.bits) + std::ptrdiff_t(y * h / out_h) * frame.pitch;
    std::uint8_t* out = picture.bits + std::ptrdiff_t(y) * picture.pitch;
    for (std::int32_t x = 0; x < out_w; ++x) {
      const std::uint8_t* pixel = row + std::ptrdiff_t(x * w / out_w) * 4;
      // Three colour bytes are copied and the fourth, alpha, is set to opaque whatever the frame
      // held.
      std::copy(pixel, pixel + 3, out + x * 4);
      out[x * 4 + 3] = 255;
    }
  }
  picture.pop_lock();
  jpeg_writer.write_surface(path, picture);
}

}  // namespace

bool VideoEntry::start_recording() {
  return start_video_capture(path, screen_layout.width(), screen_layout.height());
}

// False means only that the file did not open; true does not promise that pictures were written.
bool VideoEntry::make_thumbnails() {
  // A reader of its own, so a video playing in video_player is not disturbed.
  MediaReader reader;
  if (!reader.open(path, nullptr)) return false;
  const std::int32_t w = reader.video_width(), h = reader.video_height();
  if (w <= 0 || h <= 0) return true;
  Texture* frame = texture_manager.new_texture();
  if (!frame->create(video_power_of_two_above(w), video_power_of_two_above(h), 1, THUMBNAIL_PIXEL_FORMAT)) {
    texture_manager.release(frame);
    return true;
  }
  // Audio blocks may come before the first frame.
  std::uint32_t time = 0;
  // Kind 2 means read on and kind 1 that a frame arrived. Starting at 2 lets the loop begin;
  // another value, or 1000 samples without a frame, ends it without thumbnails.
  int kind = 2;
  for (int n = 0; n < MAX_THUMBNAIL_SAMPLES && kind == 2; ++n) kind = reader.read_sample_into(true, frame, time);
  const std::shared_ptr<gfx::DeviceTexture>& texture = frame->device_texture();
  gfx::LockedRect rect{};
  if (kind == 1 && texture && gfx::succeeded(texture->lock(0, &rect, nullptr, gfx::LOCK_READ_ONLY))) {
    char name[VIDEO_PATH_SIZE];
    // Both pictures are written before the unlock, because rect.bits is valid only while the
    // texture is locked.
    write_thumbnail(rect, w, h, SMALL_THUMBNAIL[0], SMALL_THUMBNAIL[1], thumbnail_name(name, false));
    write_thumbnail(rect, w, h, LARGE_THUMBNAIL[0], LARGE_THUMBNAIL[1], thumbnail_name(name, true));
    texture->unlock(0);
  }
  texture_manager.release(frame);
  reader.close();
  return true;
}
