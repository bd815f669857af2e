/*
 * Plays a FLIC animation into a pixel and a palette buffer allocated here and serves clipped
 * rectangles of the current frame. Both open functions close the previous animation, then pass the
 * new one to take(), the only place that sets open_. While open_ is 0, next_frame and rewind
 * return false and copy_rect leaves the target untouched.
 */
#include "platform/image/flic_player.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

bool FlicPlayer::open_file(const char* name) {
  close();
  return take(TFAnimation_NewFile(name));
}

bool FlicPlayer::open_memory(const std::uint8_t* block, std::uint32_t length) {
  close();
  return take(TFAnimation_NewMem(block, length));
}

// A failed buffer allocation leaves the animation without that buffer, and
// every decode then fails with its "No buffers present" report.
bool FlicPlayer::take(TFAnimation* animation) {
  if (!animation) return false;
  animation_ = animation;
  TFAnimation_GetInfo(animation, &info_);
  pixels_ = static_cast<std::uint8_t*>(std::calloc(std::size_t(info_.width) * std::size_t(info_.height), 1));
  palette_ = static_cast<std::uint8_t*>(std::calloc(TF_PALETTE_SIZE, 1));
  TFBuffers_Set(animation, pixels_, palette_);
  open_ = 1;
  return true;
}

void FlicPlayer::close() {
  if (!open_) return;
  // The animation goes first, while the buffers it was given still exist.
  TFAnimation_Delete(animation_);
  animation_ = nullptr;
  std::free(pixels_);
  std::free(palette_);
  pixels_ = palette_ = nullptr;
  open_ = 0;
}

bool FlicPlayer::next_frame() { return open_ && TFFrame_Decode(animation_); }
bool FlicPlayer::rewind() { return open_ && TFFrame_Rewind(animation_); }

void FlicPlayer::copy_rect(std::uint8_t* target, std::int16_t x0, std::int16_t y0, std::int16_t x1,
                           std::int16_t y1) const {
  if (!open_ || !pixels_ || !target) return;
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  // The target's row length follows the clipped rectangle: on a frame 320 wide, x from -5 to 9
  // gives left 0, right 9 and rows of 10 bytes, not 15.
  const int left = std::max<int>(x0, 0), right = std::min<int>(x1, info_.width - 1);
  const int top = std::max<int>(y0, 0), bottom = std::min<int>(y1, info_.height - 1);
  if (left > right || top > bottom) return;
  const std::size_t row = static_cast<std::size_t>(right - left + 1);
  for (int y = top; y <= bottom; ++y, target += row)
    std::memcpy(target, pixels_ + static_cast<std::size_t>(y) * info_.width + left, row);
}

void FlicPlayer::set_error_handler(TFErrorHandler handler) { TFError_SetHandler(handler); }
