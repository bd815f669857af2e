/*
 * Feeds raw frames to a WebM encoder and owns the buffer in which callers build them. The writer
 * is either fully open, with encoder, buffer and sizes set, or closed. Opening closes any earlier
 * recording first, and an encoder failure during a write closes the writer too.
 */
#include "engine/media/video_writer.h"

#include <cstring>

#include "engine/app/app.h"
#include "platform/files/path_resolver.h"
#include "platform/media/webm_writer.h"

VideoWriter video_writer;

namespace {

// The engine's frame formats a recording takes, by their bytes in memory.
bool frame_layout(std::int32_t pixel_format, platform::FrameLayout& layout) {
  switch (pixel_format) {
    case 2:  // X1R5G5B5
      layout = platform::FrameLayout::x1r5g5b5;
      return true;
    case 3:  // R5G6B5
      layout = platform::FrameLayout::r5g6b5;
      return true;
    case 5:  // R8G8B8
      layout = platform::FrameLayout::b8g8r8;
      return true;
    case 7:   // X8R8G8B8
    case 11:  // A8R8G8B8
      layout = platform::FrameLayout::b8g8r8x8;
      return true;
    default:
      return false;
  }
}

}  // namespace

VideoWriter::VideoWriter() = default;
VideoWriter::~VideoWriter() { close(); }

// Must cover the same formats as frame_layout, because open sizes the buffer with this result; 0
// means unsupported.
std::int32_t VideoWriter::frame_bytes_per_pixel(std::int32_t pixel_format) {
  switch (pixel_format) {
    case 2:
    case 3:
      return 2;
    case 5:
      return 3;
    case 7:
    case 11:
      return 4;
    default:
      return 0;
  }
}

bool VideoWriter::open(const char* path, std::int32_t, std::int32_t pixel_format, std::int32_t frame_width,
                       std::int32_t frame_height) {
  close();
  if (!app.media_runtime_available || !path) return false;
  platform::FrameLayout layout{};
  const platform::ResolvedPath target = platform::resolve_path(path);
  if (!target.ok || !frame_layout(pixel_format, layout)) return false;
  // The encoder stays local until it has opened, so a failure returns with the writer still
  // closed.
  auto encoder = std::make_unique<platform::WebmWriter>();
  if (!encoder->open(target.path, layout, frame_width, frame_height)) return false;
  bytes_per_pixel = frame_bytes_per_pixel(pixel_format);
  width = frame_width;
  height = frame_height;
  // Widened before multiplying so that large frames do not overflow 32 bits; 640 x 480 at 4 bytes
  // takes 1228800.
  buffer_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                     static_cast<std::size_t>(bytes_per_pixel),
                 0);
  frame_buffer = buffer_.data();
  video_input = 0;
  encoder_ = std::move(encoder);
  open_ = 1;
  return true;
}

void VideoWriter::write_frame(const std::uint8_t* data, std::uint32_t ms) {
  if (!open_ || !encoder_) return;
  // Null data, or the buffer itself, means the frame is already in place. Other data must hold a
  // full buffer of packed, bottom-up rows.
  if (data && data != frame_buffer) std::memcpy(frame_buffer, data, buffer_.size());
  if (video_input < 0) return;
  // Bottom-up rows: the top screen row is the buffer's last.
  const std::int32_t row = width * bytes_per_pixel;
  // The negative stride walks the rows from the top down: with 3 rows of 16 bytes it starts at
  // offset 32, then reads 16 and 0.
  const std::uint8_t* top = frame_buffer + static_cast<std::size_t>(height - 1) * static_cast<std::size_t>(row);
  encoder_->write_frame(top, width, height, -row, ms);
  // A failing encoder closed itself: the recording ends without a file.
  if (!encoder_->is_open()) close();
}

bool VideoWriter::close() {
  if (!open_) return false;
  // True only if the encoder was still open and finished successfully; a second close returns
  // false. The encoder ends before the buffer is dropped.
  const bool finished = encoder_ && encoder_->is_open() && encoder_->close();
  encoder_.reset();
  frame_buffer = nullptr;
  buffer_.clear();
  // clear alone would keep the frame's memory reserved.
  buffer_.shrink_to_fit();
  video_input = -1;
  open_ = 0;
  return finished;
}
