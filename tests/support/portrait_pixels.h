#pragma once
// A portrait's rectangle of the back buffer read into memory, so a picture
// test can ask where a person's skin shows and what the portrait changed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class PortraitPixels {
 public:
  // The kit's people's skin colours: the first head, the second head, a child's.
  static constexpr std::uint32_t SKINS[] = {0xE8B890u, 0xB07850u, 0xF0C8A0u};

  // Reads the w x h rectangle of the back buffer whose top left is (x, y).
  PortraitPixels(int x, int y, int w, int h);
  // The same rectangle of a picture given as 0xRRGGBB by `pixel`.
  PortraitPixels(int x, int y, int w, int h, const std::function<std::uint32_t(int, int)>& pixel);

  int width() const { return w_; }
  int height() const { return h_; }
  std::uint32_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * w_ + x)]; }
  // Pixels close to a skin colour in rows [from, to].
  int skin(int from, int to) const;
  // Pixels of rows [from, to] that differ from `before` (the same rectangle).
  int changed(const PortraitPixels& before, int from, int to) const;

 private:
  int w_, h_;
  std::vector<std::uint32_t> pixels_;
};

// Each channel of `got` within `tolerance` of `want` (0xRRGGBB).
bool rgb_close(std::uint32_t got, std::uint32_t want, int tolerance = 12);

// A person's head and shoulders framed as a portrait: a face in the upper
// part and little skin low, the shoulders filling much of the lower third
// (pixels changed from `without`, the same rectangle before the portrait was
// drawn) and nothing drawn in the top tenth. The faults found, none when it is.
std::vector<std::string> head_above_shoulders_faults(const PortraitPixels& with, const PortraitPixels& without);
// Each of those faults as a test failure.
void expect_head_above_shoulders(const PortraitPixels& with, const PortraitPixels& without);
