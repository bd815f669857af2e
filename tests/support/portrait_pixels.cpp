#include "tests/support/portrait_pixels.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/gl_pictures.h"

bool rgb_close(std::uint32_t got, std::uint32_t want, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance) return false;
  return true;
}

PortraitPixels::PortraitPixels(int x, int y, int w, int h) : w_(w), h_(h), pixels_(static_cast<std::size_t>(w * h)) {
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) pixels_[static_cast<std::size_t>(row * w + col)] = back_buffer_rgb(x + col, y + row);
}

int PortraitPixels::skin(int from, int to) const {
  int n = 0;
  for (int y = from; y <= to; ++y)
    for (int x = 0; x < w_; ++x)
      for (std::uint32_t skin : SKINS) n += rgb_close(at(x, y), skin) ? 1 : 0;
  return n;
}

int PortraitPixels::changed(const PortraitPixels& before, int from, int to) const {
  int n = 0;
  for (int y = from; y <= to; ++y)
    for (int x = 0; x < w_; ++x) n += at(x, y) != before.at(x, y) ? 1 : 0;
  return n;
}

void expect_head_above_shoulders(const PortraitPixels& with, const PortraitPixels& without) {
  const int w = with.width(), h = with.height();
  const int face = with.skin(0, h * 6 / 10);
  EXPECT_GT(face, 80) << "a face in the upper part";
  EXPECT_LT(with.skin(h * 2 / 3, h - 1), face / 2) << "no face low in the portrait";
  EXPECT_GT(with.changed(without, h * 2 / 3, h - 1), w * h / 3 / 3) << "the shoulders fill much of the lower third";
  EXPECT_EQ(with.changed(without, 0, h / 10), 0) << "room above the head";
}
