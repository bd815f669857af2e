/*
 * Runs a screen recording frame by frame. Start creates the surface and then opens the writer;
 * each capture copies the front buffer into the surface and from there, flipped, into the writer's
 * own buffer; stop closes both. Captures outside a running recording do nothing.
 */
#include "engine/media/video_capture.h"

#include <cstring>

#include "engine/app/app.h"
#include "engine/media/video_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"
#include "platform/gfx/device.h"

Surface video_capture_surface;

bool start_video_capture(const char* path, std::int32_t w, std::int32_t h) {
  video_frame_count = 0;
  if (w <= 0 || h <= 0 ||
      !video_capture_surface.create(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h),
                                    VIDEO_CAPTURE_PIXEL_FORMAT))
    return false;
  if (video_writer.open(path, VIDEO_FRAME_RATE, VIDEO_CAPTURE_PIXEL_FORMAT, w, h)) return true;
  // Without a writer the surface has no use, so a failed start leaves neither behind.
  video_capture_surface.release();
  return false;
}

bool capture_video_frame(std::uint32_t sample_ms) {
  Surface& shot = video_capture_surface;
  if (!video_writer.is_open() || !video_writer.frame_buffer || !shot.has_surface() || !renderer.device)
    return false;
  // The writer's buffer was sized when it was opened, so a surface of another size would make the
  // row copies overrun.
  if (static_cast<std::int32_t>(shot.width()) != video_writer.width ||
      static_cast<std::int32_t>(shot.height()) != video_writer.height || shot.bytes_per_pixel != video_writer.bytes_per_pixel)
    return false;
  if (!platform::gfx::succeeded(renderer.device->front_buffer_data(shot.device_surface().get()))) return false;
  // The surface's bits and pitch are used only while it is locked.
  shot.push_lock();
  // Rows are packed in the writer's buffer, while the surface steps by its pitch, which may be
  // wider.
  const std::size_t row = std::size_t(video_writer.width) * std::size_t(video_writer.bytes_per_pixel);
  const auto h = static_cast<std::size_t>(video_writer.height);
  // The writer takes the rows bottom-up: the last screen row first.
  for (std::size_t y = 0; y < h; ++y)
    std::memcpy(video_writer.frame_buffer + (h - 1 - y) * row, shot.bits + y * std::size_t(shot.pitch), row);
  shot.pop_lock();
  // Null says that the frame is already in the writer's buffer.
  video_writer.write_frame(nullptr, sample_ms);
  return true;
}

void stop_video_capture() {
  video_writer.close();
  video_capture_surface.release();
}
