#pragma once
// Pictures built of areas (32-bit TGA): each area a rectangle whose look is a
// function of the position inside it, with words centred on it; what no area
// covers is clear. The screens' buttons come in four states side by side.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace datakit::area_atlas {

inline constexpr std::uint32_t CLEAR = 0x00000000u, GOLD = 0xFFE0B040u, GREY = 0xFF808080u, WHITE = 0xFFFFFFFFu;

struct Area {
  std::uint32_t x, y, w, h;
  std::function<std::uint32_t(std::uint32_t, std::uint32_t)> pixel;
  std::string words;
  std::uint32_t word_pixels = 0;
  std::uint32_t ink = WHITE;
};

// Up as it is, down darker, over lighter, disabled grey.
std::uint32_t shaded(std::uint32_t colour, int state);
// A plate with a one-pixel rim.
Area plate(std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h, std::uint32_t fill, std::uint32_t rim,
           std::string words = {}, std::uint32_t pixels = 0);
Area fill(std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h, std::uint32_t colour);
// A button's states side by side, `step` apart: gold-rimmed plates, the disabled one grey.
void add_states(std::vector<Area>& areas, std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h,
                std::uint32_t step, int states, std::uint32_t colour, const std::string& words, std::uint32_t pixels);
// The picture of `width` x `height`; the first area holding a pixel draws it.
std::vector<std::uint8_t> build(std::uint32_t width, std::uint32_t height, const std::vector<Area>& parts);

}  // namespace datakit::area_atlas
