#pragma once
// The pictures the exported web album's pages name (WEBSITE\images\): GIF
// and JPEG files of plain shapes in the album's greens and golds.
#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

// args: kind ("gif" or "jpg"), width, height, colour RRGGBB, then optionally
// a second colour and a shape: "rim" (a one-pixel border, the default with a
// second colour), "left" or "right" (an arrow), "fade" (top to bottom), or
// "clear" alone (a fully transparent GIF).
std::vector<std::uint8_t> web_album_picture(const std::vector<std::string>& args);

// A two-colour GIF: pixel (x, y) takes colour `second` where `mask` says so;
// colour 0 transparent when `clear`.
std::vector<std::uint8_t> two_colour_gif(std::uint32_t width, std::uint32_t height, std::uint32_t first,
                                         std::uint32_t second, const std::vector<std::uint8_t>& mask, bool clear);

}  // namespace datakit
