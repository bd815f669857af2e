#pragma once
// Small test pictures in the file kinds the texture folders hold, made from
// a pattern of 8 x 8 cells in red, green, blue and white, exact in every
// format the kit writes (compressed files use one colour per 4 x 4 block).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace datakit {

// The pattern's colour 0xAARRGGBB at (x, y) of level 0.
std::uint32_t test_pattern(std::uint32_t x, std::uint32_t y);

// kind: dds-argb8, dds-xrgb8, dds-rgb8, dds-r5g6b5, dds-a1r5g5b5, dds-a4r4g4b4,
// dds-dxt1, dds-dxt3, dds-dxt5, dds-cube (A8R8G8B8 faces), tga24, tga32,
// tga32rle, bmp24, bmp8, jpg. `levels` applies to the DDS kinds.
std::vector<std::uint8_t> test_picture(const std::string& kind, std::uint32_t width, std::uint32_t height,
                                       std::uint32_t levels = 1);

// A 24-bit BMP of `pixels` (0xRRGGBB, rows top to bottom).
std::vector<std::uint8_t> bmp24_picture(std::uint32_t width, std::uint32_t height,
                                        const std::vector<std::uint32_t>& pixels);

// A JPEG of `pixels` (0xRRGGBB, rows top to bottom), quality 95.
std::vector<std::uint8_t> jpeg_picture(std::uint32_t width, std::uint32_t height,
                                       const std::vector<std::uint32_t>& pixels);

// An opaque 24-bit TGA ground texture: colour 0xRRGGBB speckled by `seed`.
std::vector<std::uint8_t> ground_picture(std::uint32_t rgb, std::uint32_t seed, std::uint32_t size);
// Frame `frame` of `frames` of a tiling, rippling water picture (32-bit TGA).
std::vector<std::uint8_t> water_frame(std::uint32_t width, std::uint32_t height, std::uint32_t frame,
                                      std::uint32_t frames);

// A thought-bubble picture (32-bit TGA, clear around the bubble): a white
// cloud with a dark rim and a tail of two small puffs, holding a disc of
// colour 0xRRGGBB; `frame` 1 to 3 draws the disc a little larger each time.
std::vector<std::uint8_t> bubble_picture(std::uint32_t rgb, std::uint32_t frame, std::uint32_t size);
// A round cartoon face (24-bit TGA) of mood happy, angry, fear or sad on a
// white ground, in the skin colour 0xRRGGBB.
std::vector<std::uint8_t> face_picture(const std::string& mood, std::uint32_t skin, std::uint32_t size);
// A footprint mask picture (32-bit TGA): each row a string of "0" (white,
// free) and "1" (black, occupied) read from the footprint's corner.
std::vector<std::uint8_t> mask_picture(const std::vector<std::string>& rows);

// The palette file: 8 unused bytes, then 256 red, green, blue triples.
std::vector<std::uint8_t> standard_palette();

}  // namespace datakit

namespace datakit {

// A 32-bit top-down TGA whose pixel (x, y) is pixel(x, y), 0xAARRGGBB.
std::vector<std::uint8_t> tga_picture(std::uint32_t width, std::uint32_t height,
                                      const std::function<std::uint32_t(std::uint32_t x, std::uint32_t y)>& pixel);

// A texture the kit wrote, read back to paint into: an uncompressed 32-bit
// TGA, its pixels 0xAARRGGBB, rows top to bottom.
struct TgaSheet {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t& at(std::uint32_t x, std::uint32_t y) { return pixels[std::size_t(y) * width + x]; }
};
// Throws KitError, naming `what`, when the bytes are not such a picture or are cut short.
TgaSheet read_tga_sheet(const std::vector<std::uint8_t>& bytes, const std::string& what);

}  // namespace datakit
