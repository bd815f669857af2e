#pragma once
// Plays one FLIC animation: owns its pixel and palette buffers and copies
// rectangles of the current frame to its caller.
#include <cstdint>

#include "platform/image/flic.h"

class FlicPlayer {
 public:
  FlicPlayer() = default;
  ~FlicPlayer() { close(); }
  FlicPlayer(const FlicPlayer&) = delete;
  FlicPlayer& operator=(const FlicPlayer&) = delete;

  // A game path; closes what was open first.
  bool open_file(const char* name);
  // The block holds `length` bytes and outlives the animation.
  bool open_memory(const std::uint8_t* block, std::uint32_t length);
  void close();
  bool next_frame();
  bool rewind();
  // The inclusive rectangle (corners in any order), cut to the frame, into
  // `target` tightly packed.
  void copy_rect(std::uint8_t* target, std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1) const;
  std::int16_t width() const { return info_.width; }
  std::int16_t height() const { return info_.height; }
  const std::uint8_t* palette() const { return palette_; }
  TFAnimation* animation() const { return animation_; }
  static void set_error_handler(TFErrorHandler handler);

 private:
  bool take(TFAnimation* animation);

  TFAnimation* animation_ = nullptr;
  std::uint8_t* pixels_ = nullptr;
  std::uint8_t* palette_ = nullptr;
  TFAnimationInfo info_{};
  std::int32_t open_ = 0;
};
