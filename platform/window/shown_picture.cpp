/*
 * Fits the game's picture into the window and converts points between the two. The picture's size
 * is shared state set by set_shown_picture_size; a PictureMap reads it once when constructed, so a
 * map made earlier keeps the old size.
 */
#include "platform/window/shown_picture.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<std::int32_t> shown_width{0}, shown_height{0};

// Floor division: points left of or above the picture give negative pixels.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// With a 640-wide picture fitted at x 240, 1440 wide, window x 243 gives 3 * 640 / 1440, pixel 1,
// and x 239 gives -1. The product is taken in 64 bits.
std::int32_t to_picture_axis(std::int32_t w, std::int32_t fit_at, std::int32_t fit_size, std::int32_t size) {
  if (fit_size <= 0) return w;
  return static_cast<std::int32_t>(floor_div((std::int64_t{w} - fit_at) * size, fit_size));
}

std::int32_t to_window_axis(std::int32_t p, std::int32_t fit_at, std::int32_t fit_size, std::int32_t size) {
  // Negating around floor_div rounds up: in the same fit pixel 1 starts at 2.25, so the result is
  // 243, which converts back to 1.
  if (size <= 0) return p;
  // The first whole point of the pixel's cell: inside it whenever a cell is
  // at least one point wide.
  return fit_at + static_cast<std::int32_t>(-floor_div(-std::int64_t{p} * fit_size, size));
}

}  // namespace

PictureFit fit_picture(std::int32_t window_width, std::int32_t window_height, std::int32_t picture_width,
                       std::int32_t picture_height) {
  PictureFit fit{0, 0, window_width, window_height};
  if (window_width <= 0 || window_height <= 0 || picture_width <= 0 || picture_height <= 0) return fit;
  const std::int64_t ww = window_width, wh = window_height, pw = picture_width, ph = picture_height;
  // Compares the aspects by cross-multiplying, without rounding. A 640x480 picture in 1920x1080 is
  // limited by height: width 1440, bars of 240.
  if (ww * ph <= wh * pw) {
    fit.height = static_cast<std::int32_t>(ww * ph / pw);
  } else {
    fit.width = static_cast<std::int32_t>(wh * pw / ph);
  }
  fit.x = (window_width - fit.width) / 2;
  fit.y = (window_height - fit.height) / 2;
  return fit;
}

void set_shown_picture_size(std::int32_t width, std::int32_t height) {
  // One side that is not positive clears both.
  shown_width = width > 0 && height > 0 ? width : 0;
  shown_height = width > 0 && height > 0 ? height : 0;
}

PictureMap::PictureMap(std::int32_t window_width, std::int32_t window_height)
    : picture_width_(shown_width), picture_height_(shown_height) {
  // With no size set, the picture takes the window's size and points convert unchanged.
  if (picture_width_ <= 0 || picture_height_ <= 0) {
    picture_width_ = window_width;
    picture_height_ = window_height;
  }
  fit_ = fit_picture(window_width, window_height, picture_width_, picture_height_);
}

void PictureMap::to_picture(std::int32_t wx, std::int32_t wy, std::int32_t& px, std::int32_t& py) const {
  px = to_picture_axis(wx, fit_.x, fit_.width, picture_width_);
  py = to_picture_axis(wy, fit_.y, fit_.height, picture_height_);
}

void PictureMap::to_window(std::int32_t px, std::int32_t py, std::int32_t& wx, std::int32_t& wy) const {
  wx = to_window_axis(px, fit_.x, fit_.width, picture_width_);
  wy = to_window_axis(py, fit_.y, fit_.height, picture_height_);
}

}  // namespace platform
