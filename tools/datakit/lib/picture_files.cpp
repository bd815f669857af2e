/*
 * Builds whole picture files in memory as byte vectors: DDS, TGA, BMP and JPEG images, a palette,
 * and one reader that turns TGA bytes back into pixels. Public functions check sizes or input,
 * then choose a writer and a pixel source; the TGA and BMP writers call that source with
 * coordinates while they append header and pixel bytes. Colours travel as 0xAARRGGBB integers, and
 * the put functions store them low byte first, which gives the blue, green, red order these
 * formats use. The water frames share a phase variable that must be set before their pixels are
 * drawn.
 */
#include "tools/datakit/lib/picture_files.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "tools/datakit/lib/kit_error.h"

namespace datakit {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Keeps the low eight bits and drops the rest, so callers pass shifted values such as c >> 8
// without masking them.
void put8(Bytes& b, std::uint32_t v) { b.push_back(static_cast<std::uint8_t>(v)); }
void put16(Bytes& b, std::uint32_t v) {
  put8(b, v);
  put8(b, v >> 8);
}
void put32(Bytes& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// Side length at a mip level, held at 1 once the shift reaches zero: a side of 16 gives 2 at level
// 3 and 1 at level 5.
std::uint32_t side(std::uint32_t s, std::uint32_t level) { return (s >> level) ? s >> level : 1; }

// Samples the full-size pattern at the top-left pixel each mip texel covers, so level 1 texel (4,
// 0) reads (8, 0) and the 8-pixel cells shrink to 4 there.
std::uint32_t pattern_at(std::uint32_t level, std::uint32_t x, std::uint32_t y) {
  return test_pattern(x << level, y << level);
}

// A non-zero four_cc selects block compression, and the bit count and masks are then zero. For
// plain layouts the masks say where each channel sits; a zero alpha mask means the layout stores
// no alpha.
struct DdsFormat {
  const char* kind;
  std::uint32_t flags, four_cc, bits, r, g, b, a;
};

// The first letter goes in the lowest byte, so put32 writes the letters in reading order. The
// argument needs at least four characters.
constexpr std::uint32_t fourcc(const char* c) {
  return static_cast<std::uint32_t>(c[0]) | static_cast<std::uint32_t>(c[1]) << 8 |
         static_cast<std::uint32_t>(c[2]) << 16 | static_cast<std::uint32_t>(c[3]) << 24;
}

// The flags mark what follows: 0x4 a four-letter code, 0x40 RGB masks, 0x41 RGB masks with alpha.
// The cube entry has the same layout as dds-argb8; dds() tells it apart by its name.
constexpr DdsFormat DDS_FORMATS[] = {
    {"dds-argb8", 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
    {"dds-cube", 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
    {"dds-xrgb8", 0x40, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0},
    {"dds-rgb8", 0x40, 0, 24, 0xFF0000, 0xFF00, 0xFF, 0},
    {"dds-r5g6b5", 0x40, 0, 16, 0xF800, 0x7E0, 0x1F, 0},
    {"dds-a1r5g5b5", 0x41, 0, 16, 0x7C00, 0x3E0, 0x1F, 0x8000},
    {"dds-a4r4g4b4", 0x41, 0, 16, 0xF00, 0xF0, 0xF, 0xF000},
    {"dds-dxt1", 0x4, fourcc("DXT1"), 0, 0, 0, 0, 0},
    {"dds-dxt3", 0x4, fourcc("DXT3"), 0, 0, 0, 0, 0},
    {"dds-dxt5", 0x4, fourcc("DXT5"), 0, 0, 0, 0, 0},
};

// One pixel packed under the masks of an uncompressed layout.
std::uint32_t pack(const DdsFormat& f, std::uint32_t argb) {
  // Scales 0..255 to the mask's width with rounding, then moves it into place. With mask 0xF800
  // the shift is 11 and top is 31, so 128 becomes (3968 + 127) / 255 = 16, stored as 0x8000.
  auto channel = [](std::uint32_t value8, std::uint32_t mask) {
    // Must come before the bit count below, since __builtin_ctz is undefined for zero.
    if (!mask) return 0u;
    int shift = __builtin_ctz(mask);
    std::uint32_t top = mask >> shift;
    return ((value8 * top + 127) / 255) << shift;
  };
  return channel(argb >> 16 & 255, f.r) | channel(argb >> 8 & 255, f.g) | channel(argb & 255, f.b) |
         channel(argb >> 24, f.a);
}

// Cuts off the low bits of each channel, where pack() rounds, so the two can differ by one step
// for the same colour. Alpha is dropped.
std::uint32_t rgb565(std::uint32_t argb) {
  return (argb >> 19 & 31) << 11 | (argb >> 10 & 63) << 5 | (argb >> 3 & 31);
}

// A block of one colour: both end colours equal, every index 0.
void solid_block(Bytes& b, std::uint32_t four_cc, std::uint32_t argb) {
  // DXT3 puts eight bytes of 4-bit alpha values before the colours; all ones makes the 16 texels
  // opaque whatever alpha argb carries.
  if (four_cc == fourcc("DXT3")) {
    for (int i = 0; i < 8; ++i) put8(b, 0xFF);
  } else if (four_cc == fourcc("DXT5")) {
    // DXT5 starts with two alpha end values and then six bytes of 3-bit indices; index 0 picks the
    // first end value, 255.
    put8(b, 255);
    put8(b, 255);
    for (int i = 0; i < 6; ++i) put8(b, 0);
  }
  put16(b, rgb565(argb));
  put16(b, rgb565(argb));
  put32(b, 0);
}

void dds_level(Bytes& b, const DdsFormat& f, std::uint32_t w, std::uint32_t h, std::uint32_t level) {
  if (f.four_cc) {
    // Block counts round up, so a level 10 wide has 3 blocks and one 1 wide still has a whole
    // block. A block takes the colour at its top-left texel, which is exact while pattern cells
    // are at least 4 texels wide, at levels 0 and 1.
    for (std::uint32_t by = 0; by < (h + 3) / 4; ++by)
      for (std::uint32_t bx = 0; bx < (w + 3) / 4; ++bx)
        solid_block(b, f.four_cc, pattern_at(level, bx * 4, by * 4));
    return;
  }
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x) {
      std::uint32_t v = pack(f, pattern_at(level, x, y));
      // Writes 2, 3 or 4 bytes per pixel, lowest first, with no padding between rows.
      for (std::uint32_t i = 0; i < f.bits / 8; ++i) put8(b, v >> (8 * i));
    }
}

// Writes the 4-byte magic, a 124-byte header and then the pixel data. The order and number of the
// put32 calls fix the field offsets, so a field added or dropped shifts everything after it.
Bytes dds(const DdsFormat& f, std::uint32_t w, std::uint32_t h, std::uint32_t levels) {
  bool cube = std::string(f.kind) == "dds-cube";
  Bytes b;
  put32(b, fourcc("DDS "));
  put32(b, 124);
  // 0x1007 declares that caps, height, width and pixel format are present; 0x20000 adds the mip
  // count.
  put32(b, 0x1007 | (levels > 1 ? 0x20000 : 0));
  put32(b, h);
  put32(b, w);
  put32(b, f.four_cc ? 0 : w * f.bits / 8);
  put32(b, 0);
  put32(b, levels);
  for (int i = 0; i < 11; ++i) put32(b, 0);
  // The pixel format block, which opens with its own size of 32 bytes.
  for (std::uint32_t v : {32u, f.flags, f.four_cc, f.bits, f.r, f.g, f.b, f.a}) put32(b, v);
  put32(b, 0x1000 | (levels > 1 || cube ? 0x400008 : 0));
  // 0x200 marks a cube map and 0xFC00 its six faces. The format stores one face's whole mip chain
  // before the next face, hence the loop order below; all six faces carry the same pattern.
  put32(b, cube ? 0xFE00 : 0);
  for (int i = 0; i < 3; ++i) put32(b, 0);
  for (int face = 0; face < (cube ? 6 : 1); ++face)
    for (std::uint32_t l = 0; l < levels; ++l) dds_level(b, f, side(w, l), side(h, l), l);
  return b;
}

// A soft round drop: pale blue, opaque at the centre, clear at the rim.
std::uint32_t drop_pixel(std::uint32_t w, std::uint32_t h, std::uint32_t x, std::uint32_t y) {
  // The half-pixel offset measures from pixel centres and keeps the drop symmetric: at width 4 the
  // columns fall at -0.75, -0.25, 0.25 and 0.75.
  double dx = (x + 0.5) / w * 2 - 1, dy = (y + 0.5) / h * 2 - 1;
  double r2 = dx * dx + dy * dy;
  double a = r2 >= 1 ? 0 : 1 - r2;
  // The colour stays the same where alpha is 0, so filtering at the rim does not pull in a dark
  // fringe.
  return static_cast<std::uint32_t>(a * 255 + 0.5) << 24 | 0xC8E6FF;
}

using PixelAt =
    std::function<std::uint32_t(std::uint32_t w, std::uint32_t h, std::uint32_t x, std::uint32_t y)>;

// Phase of the water frame being written, in turns.
double water_phase = 0;

// Blue-green water with two crossing ripples that move with the phase; the
// ripples wrap at the picture's edges so the texture tiles.
std::uint32_t water_pixel(std::uint32_t w, std::uint32_t h, std::uint32_t x, std::uint32_t y) {
  constexpr double TURN = 6.283185307179586;
  const double u = double(x) / w, v = double(y) / h;
  // The factors of u and v are whole numbers, so crossing the picture adds whole turns and
  // opposite edges meet. The phase also enters as a whole turn, so the animation closes after a
  // phase of 1.
  const double ripple = 0.5 * std::sin(TURN * (2 * u + v + water_phase)) + 0.5 * std::sin(TURN * (u - 3 * v - water_phase));
  const double light = 0.5 + 0.25 * ripple;  // 0.25 to 0.75
  // With light at most 0.75 the largest channel is 0.95 * 0.75 * 255, about 182, so no channel
  // spills into its neighbour when shifted.
  const auto channel = [&](double base) { return static_cast<std::uint32_t>(base * light * 255 + 0.5); };
  return 0xFF000000u | channel(0.35) << 16 | channel(0.75) << 8 | channel(0.95);
}

// Adapts test_pattern to the PixelAt signature; the pattern does not depend on the picture's size.
std::uint32_t pattern_pixel(std::uint32_t, std::uint32_t, std::uint32_t x, std::uint32_t y) {
  return test_pattern(x, y);
}

Bytes tga(std::uint32_t w, std::uint32_t h, std::uint32_t bits, bool rle, PixelAt pixel = pattern_pixel) {
  Bytes b;
  put8(b, 0);
  put8(b, 0);
  // Image type 2 is plain true colour, 10 the run-length form.
  put8(b, rle ? 10 : 2);
  for (int i = 0; i < 5; ++i) put8(b, 0);
  put16(b, 0);
  put16(b, 0);
  put16(b, w);
  put16(b, h);
  put8(b, bits);
  put8(b, bits == 32 ? 0x28 : 0x20);  // top-down rows, alpha bits
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w;) {
      // Without run-length coding run stays 1 and the loop steps one pixel at a time.
      std::uint32_t c = pixel(w, h, x, y), run = 1;
      if (rle) {
        while (x + run < w && run < 128 && pixel(w, h, x + run, y) == c) ++run;
        // The high bit marks a run packet and the low seven bits hold the length less one, hence
        // the limit of 128. Eight equal pixels give 0x87, a lone pixel 0x80. Runs stop at the
        // row's end.
        put8(b, 0x80 | (run - 1));
      }
      put8(b, c);
      put8(b, c >> 8);
      put8(b, c >> 16);
      if (bits == 32) put8(b, c >> 24);
      x += run;
    }
  return b;
}

Bytes bmp(std::uint32_t w, std::uint32_t h, std::uint32_t bits,
          const std::function<std::uint32_t(std::uint32_t, std::uint32_t)>& pixel = test_pattern) {
  // The same four colours as test_pattern, without alpha; the 8-bit form finds its palette indices
  // by matching against them, so the two lists must agree.
  const std::uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  std::uint32_t palette_bytes = bits == 8 ? 256 * 4 : 0;
  // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits take 15 bytes, and (120 + 31)
  // / 32 * 4 gives 16.
  std::uint32_t stride = ((w * bits + 31) / 32) * 4;
  Bytes b;
  put16(b, 0x4D42);
  put32(b, 54 + palette_bytes + stride * h);
  put32(b, 0);
  // Pixel data begins after the 14-byte file header, the 40-byte info header and the palette, if
  // there is one.
  put32(b, 54 + palette_bytes);
  put32(b, 40);
  put32(b, w);
  put32(b, h);
  put16(b, 1);
  put16(b, bits);
  put32(b, 0);
  put32(b, stride * h);
  for (int i = 0; i < 4; ++i) put32(b, 0);
  for (std::uint32_t i = 0; i < palette_bytes / 4; ++i) put32(b, i < 4 ? colours[i] : 0);
  // A positive height in the header means rows are stored bottom first. The test before the
  // decrement lets the unsigned counter stop after row 0.
  for (std::uint32_t y = h; y-- > 0;) {
    std::size_t start = b.size();
    for (std::uint32_t x = 0; x < w; ++x) {
      std::uint32_t c = pixel(x, y) & 0xFFFFFF;
      if (bits == 8) {
        // A colour that matches none of the first three ends at index 3, white.
        std::uint32_t index = 0;
        while (index < 3 && colours[index] != c) ++index;
        put8(b, index);
      } else {
        put8(b, c);
        put8(b, c >> 8);
        put8(b, c >> 16);
      }
    }
    while (b.size() - start < stride) put8(b, 0);
  }
  return b;
}

Bytes jpg(std::uint32_t w, std::uint32_t h) {
  std::vector<std::uint32_t> pixels(std::size_t(w) * h);
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x) pixels[std::size_t(y) * w + x] = test_pattern(x, y) & 0xFFFFFF;
  return jpeg_picture(w, h, pixels);
}

}  // namespace

// Expects w * h pixels, top row first, and ignores their alpha. JPEG is lossy, so decoded colours
// may differ slightly from those given.
std::vector<std::uint8_t> jpeg_picture(std::uint32_t w, std::uint32_t h, const std::vector<std::uint32_t>& pixels) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  // The error manager has to be in place before jpeg_create_compress, which can already report
  // errors through it.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // Starting from a null buffer of size 0, libjpeg allocates the output itself and enlarges it as
  // needed; freeing it is left to this function.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = w;
  info.image_height = h;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first; the quality comes after,
  // or the defaults would overwrite it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(w * 3);
  // jpeg_write_scanlines advances next_scanline, which both ends this loop and selects the source
  // row.
  while (info.next_scanline < h) {
    for (std::uint32_t x = 0; x < w; ++x) {
      const std::uint32_t c = pixels[std::size_t(info.next_scanline) * w + x];
      row[x * 3] = static_cast<std::uint8_t>(c >> 16);
      row[x * 3 + 1] = static_cast<std::uint8_t>(c >> 8);
      row[x * 3 + 2] = static_cast<std::uint8_t>(c);
    }
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&info, &p, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The pointer and size are final once jpeg_finish_compress has run, and destroying the
  // compressor does not release the buffer, so it is copied and then freed here.
  Bytes b(out, out + size);
  std::free(out);
  return b;
}

std::uint32_t test_pattern(std::uint32_t x, std::uint32_t y) {
  static const std::uint32_t colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  // Cells are 8 pixels square, and each cell row starts two colours further on: (8, 0) is green,
  // (0, 8) blue, (8, 8) white, and (16, 8) gives 4 % 4, red again.
  return colours[((x / 8) + 2 * (y / 8)) % 4];
}

std::vector<std::uint8_t> water_frame(std::uint32_t width, std::uint32_t height, std::uint32_t frame,
                                      std::uint32_t frames) {
  // Must be set before tga() runs, since water_pixel reads the phase from the shared variable;
  // calls must therefore not overlap in time. Frame 9 of 8 wraps to 1/8, and zero frames gives
  // phase 0.
  water_phase = frames ? double(frame % frames) / frames : 0;
  return tga(width, height, 32, false, water_pixel);
}

std::vector<std::uint8_t> test_picture(const std::string& kind, std::uint32_t w, std::uint32_t h,
                                       std::uint32_t levels) {
  if (w == 0 || h == 0 || w > 4096 || h > 4096) throw KitError("test picture size out of range");
  // The level count matters to the DDS kinds; the other kinds ignore it.
  if (levels == 0) levels = 1;
  for (const DdsFormat& f : DDS_FORMATS)
    if (kind == f.kind) return dds(f, w, h, levels);
  if (kind == "tga24") return tga(w, h, 24, false);
  if (kind == "tga32") return tga(w, h, 32, false);
  if (kind == "tga32rle") return tga(w, h, 32, true);
  if (kind == "drop") return tga(w, h, 32, false, drop_pixel);
  if (kind == "bmp24") return bmp(w, h, 24);
  if (kind == "bmp8") return bmp(w, h, 8);
  if (kind == "jpg") return jpg(w, h);
  throw KitError("unknown test picture kind \"" + kind + "\"");
}

std::vector<std::uint8_t> bmp24_picture(std::uint32_t width, std::uint32_t height,
                                        const std::vector<std::uint32_t>& pixels) {
  // Guards the lookup below, which indexes the vector without a bounds check.
  if (pixels.size() != std::size_t(width) * height) throw KitError("bmp24_picture: pixel count differs from the size");
  return bmp(width, height, 24, [&](std::uint32_t x, std::uint32_t y) { return pixels[y * width + x]; });
}

std::vector<std::uint8_t> ground_picture(std::uint32_t rgb, std::uint32_t seed, std::uint32_t size) {
  if (size == 0 || size > 1024) throw KitError("ground picture size out of range");
  // The base colour with a speckle of lighter and darker texels, the same for
  // the same seed; the picture tiles seamlessly since no texel looks at another.
  return tga(size, size, 24, false,
             [rgb, seed](std::uint32_t, std::uint32_t, std::uint32_t x, std::uint32_t y) {
               // Unsigned overflow wraps, so the hash gives the same result for the same position
               // and seed on each run.
               std::uint32_t h = (x * 73856093u) ^ (y * 19349663u) ^ (seed * 83492791u);
               h ^= h >> 13;
               h *= 0x5bd1e995u;
               h ^= h >> 15;
               // Gives -20 to 20. One shift serves all three channels, so texels vary in
               // brightness rather than in hue.
               const int shift = static_cast<int>(h % 41) - 20;
               std::uint32_t out = 0xFF000000;
               for (int c = 0; c < 3; ++c) {
                 // Signed arithmetic lets the sum go below zero before clamping: a channel of 10
                 // with shift -20 becomes 0, not a large wrapped value.
                 const int v = static_cast<int>((rgb >> (8 * c)) & 0xFF) + shift;
                 out |= static_cast<std::uint32_t>(std::clamp(v, 0, 255)) << (8 * c);
               }
               return out;
             });
}

std::vector<std::uint8_t> bubble_picture(std::uint32_t rgb, std::uint32_t frame, std::uint32_t size) {
  if (size < 8 || size > 1024) throw KitError("bubble picture size out of range");
  // A colour above 0xFFFFFF would reach into the alpha byte.
  if (rgb > 0xFFFFFF || frame < 1 || frame > 3) throw KitError("bubble picture colour or frame out of range");
  return tga(size, size, 32, false, [rgb, frame](std::uint32_t w, std::uint32_t h, std::uint32_t x, std::uint32_t y) {
    // Unit coordinates, y up; the cloud sits in the upper part, its tail below left.
    const double u = (x + 0.5) / w * 2 - 1, v = 1 - (y + 0.5) / h * 2;
    // Squared distance scaled by the ellipse's radii: below 1 inside, 1 on the edge, above 1
    // outside.
    const auto inside = [&](double cx, double cy, double rx, double ry) {
      const double dx = (u - cx) / rx, dy = (v - cy) / ry;
      return dx * dx + dy * dy;
    };
    const double cloud = inside(0.05, 0.2, 0.9, 0.7);
    const double puff1 = inside(-0.55, -0.62, 0.16, 0.13), puff2 = inside(-0.78, -0.86, 0.09, 0.08);
    // The disc grows with the frame, with radii 0.34, 0.40 and 0.46. It is tested first, so it
    // covers the cloud.
    const double disc = inside(0.05, 0.2, 0.28 + 0.06 * frame, 0.28 + 0.06 * frame);
    if (disc <= 1) return 0xFF000000u | rgb;
    // The smallest distance joins the three shapes into one, so a rim lying deep inside another
    // shape draws no outline; values from 0.8 to 1 form the dark border.
    const double nearest = std::min({cloud, puff1, puff2});
    if (nearest > 1) return 0u;
    return nearest > 0.8 ? 0xFF303030u : 0xFFFFFFFFu;
  });
}

std::vector<std::uint8_t> face_picture(const std::string& mood, std::uint32_t skin, std::uint32_t size) {
  if (size < 8 || size > 512) throw KitError("face picture size out of range");
  if (mood != "happy" && mood != "angry" && mood != "fear" && mood != "sad")
    throw KitError("face mood must be happy, angry, fear or sad");
  // A round face of the skin colour on white: two eyes, brows that slant for
  // anger, wide eyes for fear, and a mouth that curves up or down.
  return tga(size, size, 24, false, [mood, skin](std::uint32_t w, std::uint32_t h, std::uint32_t x, std::uint32_t y) {
    const double u = (x + 0.5) / w * 2 - 1, v = (y + 0.5) / h * 2 - 1;  // v grows downwards
    constexpr std::uint32_t INK = 0xFF202020, WHITE = 0xFFFFFFFF;
    if (u * u + v * v > 0.9) return WHITE;
    const double eye_r = mood == "fear" ? 0.14 : 0.09;
    for (double ex : {-0.35, 0.35}) {
      if ((u - ex) * (u - ex) + (v + 0.25) * (v + 0.25) < eye_r * eye_r) return INK;
      // The slope changes sign with the side, so both brows drop towards the nose: at the inner
      // end, 0.2 from the eye's centre, v is -0.45 + 0.12 = -0.33, lower on the picture.
      if (mood == "angry" && std::abs(u - ex) < 0.2 && std::abs(v + 0.45 - (ex < 0 ? 1 : -1) * (u - ex) * 0.6) < 0.04)
        return INK;
    }
    // Since v grows downwards, a positive bend lowers the mouth's middle: happy gives 0.47 at the
    // centre and about 0.40 at the ends, a smile. Angry and sad share the same downward curve, and
    // fear is a straight line.
    const double bend = mood == "happy" ? 0.35 : mood == "fear" ? 0.0 : -0.35;
    if (std::abs(u) < 0.45 && std::abs(v - (0.4 + bend * (0.2 - u * u))) < 0.05) return INK;
    return 0xFF000000u | skin;
  });
}

std::vector<std::uint8_t> mask_picture(const std::vector<std::string>& rows) {
  // The empty test comes first, so rows[0] is not read from an empty list.
  if (rows.empty() || rows.size() > 256 || rows[0].empty() || rows[0].size() > 256)
    throw KitError("mask picture rows out of range");
  for (const std::string& r : rows)
    if (r.size() != rows[0].size() || r.find_first_not_of("01") != std::string::npos)
      throw KitError("mask picture rows are strings of 0 and 1 of one length");
  // Row r, column c of the footprint is pixel (width - 1 - c, r): written
  // mirrored, so the rows read as the footprint from its corner.
  return tga(static_cast<std::uint32_t>(rows[0].size()), static_cast<std::uint32_t>(rows.size()), 32, false,
             [&rows](std::uint32_t w, std::uint32_t, std::uint32_t x, std::uint32_t y) {
               // A 1 becomes opaque black and a 0 opaque white; the row "100" puts its black pixel
               // at x = 2.
               return rows[y][w - 1 - x] == '1' ? 0xFF000000u : 0xFFFFFFFFu;
             });
}

std::vector<std::uint8_t> standard_palette() {
  // 0-15 the sixteen basic colours, 16-231 a 6 x 6 x 6 colour cube, 232-254
  // a grey ramp ending in white, 255 the key colour of keyed pictures.
  static const std::uint8_t basic[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                            {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                            {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                            {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  // Eight zero bytes precede the 256 colours, for 776 bytes in all, so entry i starts at 8 + 3 *
  // i.
  Bytes b(8, 0);
  for (const auto& c : basic) b.insert(b.end(), c, c + 3);
  // Red changes slowest and blue fastest, so steps r, g, b land at index 16 + 36 r + 6 g + b; pure
  // red is 16 + 180 = 196.
  for (int i = 0; i < 216; ++i) {
    const std::uint8_t steps[6] = {0, 51, 102, 153, 204, 255};
    b.push_back(steps[i / 36]);
    b.push_back(steps[i / 6 % 6]);
    b.push_back(steps[i % 6]);
  }
  for (int i = 232; i < 255; ++i)
    b.insert(b.end(), 3, static_cast<std::uint8_t>((255 * (i - 231) + 11) / 23));
  // The same magenta also stands at index 13 and, from the cube, at 201, so the key is identified
  // by its index and not by its colour.
  b.insert(b.end(), {255, 0, 255});
  return b;
}

}  // namespace datakit

namespace datakit {

TgaSheet read_tga_sheet(const std::vector<std::uint8_t>& b, const std::string& what) {
  // The length test comes first because the other tests read header bytes up to 16. Type 2 without
  // a colour map is the plain form that tga() writes when not run-length coding.
  if (b.size() < 18 || b[1] != 0 || b[2] != 2 || b[16] != 32)
    throw KitError(what + " is not an uncompressed 32-bit TGA");
  TgaSheet s;
  s.width = b[12] | std::uint32_t(b[13]) << 8;
  s.height = b[14] | std::uint32_t(b[15]) << 8;
  // Byte 0 is the length of an optional text field between header and pixels. Bytes after the
  // pixels are accepted and ignored.
  const std::size_t start = 18 + std::size_t(b[0]);
  if (b.size() < start + std::size_t(s.width) * s.height * 4) throw KitError(what + " is cut short");
  const bool top_down = (b[17] & 0x20) != 0;
  s.pixels.resize(std::size_t(s.width) * s.height);
  for (std::uint32_t y = 0; y < s.height; ++y)
    for (std::uint32_t x = 0; x < s.width; ++x) {
      // Rows come out top first either way: in a bottom-up file of height 4, y = 0 reads stored
      // row 3.
      const std::uint8_t* q = &b[start + (std::size_t(top_down ? y : s.height - 1 - y) * s.width + x) * 4];
      s.at(x, y) = std::uint32_t(q[3]) << 24 | std::uint32_t(q[2]) << 16 | std::uint32_t(q[1]) << 8 | q[0];
    }
  return s;
}

std::vector<std::uint8_t> tga_picture(std::uint32_t width, std::uint32_t height,
                                      const std::function<std::uint32_t(std::uint32_t x, std::uint32_t y)>& pixel) {
  if (width == 0 || height == 0 || width > 4096 || height > 4096) throw KitError("picture size out of range");
  // Drops the size arguments to suit callers that know their own dimensions. Alpha is written as
  // returned, so clear pixels stay clear.
  return tga(width, height, 32, false, [&](std::uint32_t, std::uint32_t, std::uint32_t x, std::uint32_t y) {
    return pixel(x, y);
  });
}

}  // namespace datakit
