/*
 * Copies a rectangle of pixels once, at construction, so a snapshot taken before a portrait is
 * drawn can be compared with one taken after. Counts of skin-coloured and changed pixels over
 * bands of rows then feed four layout checks. Their failures are collected as text, and a thin
 * wrapper turns each into a non-fatal test failure.
 */
#include "tests/support/portrait_pixels.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/gl_pictures.h"

bool rgb_close(std::uint32_t got, std::uint32_t want, int tolerance) {
  // Shifts 0, 8 and 16 cover blue, green and red; the top byte is ignored.
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance) return false;
  return true;
}

PortraitPixels::PortraitPixels(int x, int y, int w, int h) : PortraitPixels(x, y, w, h, back_buffer_rgb) {}

PortraitPixels::PortraitPixels(int x, int y, int w, int h,
                               const std::function<std::uint32_t(int, int)>& pixel)
    : w_(w), h_(h), pixels_(static_cast<std::size_t>(w * h)) {
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col)
      pixels_[static_cast<std::size_t>(row * w + col)] = pixel(x + col, y + row);
}

int PortraitPixels::skin(int from, int to) const {
  int n = 0;
  for (int y = from; y <= to; ++y)
    for (int x = 0; x < w_; ++x)
      for (std::uint32_t skin : SKINS) n += rgb_close(at(x, y), skin) ? 1 : 0;
  return n;
}

// The comparison is exact, so a difference of one level in one channel counts.
int PortraitPixels::changed(const PortraitPixels& before, int from, int to) const {
  int n = 0;
  for (int y = from; y <= to; ++y)
    for (int x = 0; x < w_; ++x) n += at(x, y) != before.at(x, y) ? 1 : 0;
  return n;
}

std::vector<std::string> head_above_shoulders_faults(const PortraitPixels& with,
                                                     const PortraitPixels& without) {
  const int w = with.width(), h = with.height();
  const int face = with.skin(0, h * 6 / 10), low_skin = with.skin(h * 2 / 3, h - 1);
  const int shoulders = with.changed(without, h * 2 / 3, h - 1), above = with.changed(without, 0, h / 10);
  std::vector<std::string> faults;
  // The text names what was expected, and the number is the count measured instead.
  const auto fault = [&](bool holds, const char* what, int value) {
    if (!holds) faults.push_back(std::string(what) + " (" + std::to_string(value) + " pixels)");
  };
  fault(face > 80, "a face in the upper part", face);
  fault(low_skin < face / 2, "no face low in the portrait", low_skin);
  // A third of the lower third: at 90 x 120, more than 1200 of its 3600 pixels must change.
  fault(shoulders > w * h / 3 / 3, "the shoulders fill much of the lower third", shoulders);
  fault(above == 0, "room above the head", above);
  return faults;
}

void expect_head_above_shoulders(const PortraitPixels& with, const PortraitPixels& without) {
  for (const std::string& fault : head_above_shoulders_faults(with, without)) ADD_FAILURE() << fault;
}
