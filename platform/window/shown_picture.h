#pragma once
// Where the game's picture lies in its window. The graphics device scales the
// picture into the window keeping its aspect, with black bars where the
// aspects differ; the pointer's window points and the game's picture pixels
// convert through the same fit.
#include <cstdint>

namespace platform {

struct PictureFit {
  std::int32_t x = 0, y = 0;           // the picture's top left corner in the window
  std::int32_t width = 0, height = 0;  // its size in the window
};

// The largest rectangle of the picture's aspect that fits the window, centred.
PictureFit fit_picture(std::int32_t window_width, std::int32_t window_height, std::int32_t picture_width,
                       std::int32_t picture_height);

// The picture's size as the graphics device shows it; 0 x 0 (no device) means
// the picture is the window itself.
void set_shown_picture_size(std::int32_t width, std::int32_t height);

// Converts between window points and picture pixels for a window of the
// given size and the picture shown in it.
class PictureMap {
 public:
  PictureMap(std::int32_t window_width, std::int32_t window_height);

  // The picture pixel under a window point; outside the picture when the
  // point is on a bar or outside the window.
  void to_picture(std::int32_t wx, std::int32_t wy, std::int32_t& px, std::int32_t& py) const;
  // A window point on a picture pixel, such that the way back finds the same
  // pixel whenever the picture is not shrunk.
  void to_window(std::int32_t px, std::int32_t py, std::int32_t& wx, std::int32_t& wy) const;
  std::int32_t picture_width() const { return picture_width_; }
  std::int32_t picture_height() const { return picture_height_; }

 private:
  PictureFit fit_;
  std::int32_t picture_width_, picture_height_;
};

}  // namespace platform
