/*
 * Converts between colours with red in the lowest byte and pixels of one current format, and
 * tints, fills and plots pixels. set_pixel_format points the shared state at a constant layout
 * that the conversions, tints and fills read. Before its first call the conversions use layout 0,
 * while the byte count is 0 and fill_pixels draws nothing. Plotting has its own shared target and
 * takes the pixel size as a template argument. The brightness tables are built for the number
 * passed in, whatever format is current.
 */
#include "engine/render/pixel_format.h"

namespace {

// Where each channel sits in a pixel: its lowest bit and its width.
struct Channel {
  int shift;
  int bits;
};

struct FormatLayout {
  std::int32_t bytes;
  // Applied after a pixel is shifted right by one, it clears the bits that slid from one channel
  // into the top of the next. 0x7BEF clears bits 15, 10 and 4, the tops of a 5-6-5 pixel.
  std::uint32_t halving_mask;
  Channel red, green, blue;
  bool swap_red_blue;  // byte formats: red and blue exchanged
};

constexpr FormatLayout LAYOUT_0{2, 0x3DEF, {0, 5}, {5, 5}, {10, 5}, false};
constexpr FormatLayout LAYOUT_1{2, 0x7BEF, {0, 5}, {5, 6}, {11, 5}, false};
constexpr FormatLayout LAYOUT_2{2, 0x3DEF, {10, 5}, {5, 5}, {0, 5}, false};
constexpr FormatLayout LAYOUT_3{2, 0x7BEF, {11, 5}, {5, 6}, {0, 5}, false};
constexpr FormatLayout LAYOUT_RGB3{3, 0x7F7F7F, {0, 8}, {8, 8}, {16, 8}, false};
constexpr FormatLayout LAYOUT_BGR3{3, 0x7F7F7F, {16, 8}, {8, 8}, {0, 8}, true};
constexpr FormatLayout LAYOUT_RGB4{4, 0x7F7F7F, {0, 8}, {8, 8}, {16, 8}, false};
constexpr FormatLayout LAYOUT_BGR4{4, 0x7F7F7F, {16, 8}, {8, 8}, {0, 8}, true};

const FormatLayout& layout_of(std::int32_t number) {
  switch (number) {
    case 0:
      return LAYOUT_0;
    case 1:
      return LAYOUT_1;
    case 2:
      return LAYOUT_2;
    case 3:
      return LAYOUT_3;
    case 4:
      return LAYOUT_RGB3;
    case 5:
      return LAYOUT_BGR3;
    case 6:
    case 10:
      return LAYOUT_RGB4;
    default:
      // An unlisted number, negative ones included, gets the four-byte layout with red and blue
      // exchanged.
      return LAYOUT_BGR4;
  }
}

// All zero until the first set_pixel_format.
struct CurrentFormat {
  std::int32_t number = 0;
  const FormatLayout* layout = nullptr;
  std::uint32_t half_red = 0, half_green = 0, half_blue = 0;
};
CurrentFormat current;

// The channel's highest bit is worth half its range: for six bits from bit 5 it is 1 << 10, or
// 0x400. tinted_pixel adds it to a halved channel.
std::uint32_t top_bit(const Channel& c) { return 1u << (c.shift + c.bits - 1); }

// Its own inverse, so it serves both directions: 0x112233 becomes 0x332211. The top byte is
// dropped.
std::uint32_t swap_red_blue(std::uint32_t v) {
  return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

// The eight pixel bits from the channel's highest bit downwards.
std::uint32_t channel_byte(std::uint32_t pixel, const Channel& c) {
  // A five-bit channel at bit 11 has its top at 15, so the pixel moves right by 8; one at bit 0
  // has its top at 4 and moves left by 3. Where another channel lies below, its upper bits fill
  // the low bits of the result.
  const int top = c.shift + c.bits - 1;
  return (top >= 7 ? pixel >> (top - 7) : pixel << (7 - top)) & 0xFF;
}

// Drops the low bits without rounding: 200 in a five-bit channel at bit 11 becomes 25 << 11, or
// 0xC800.
std::uint32_t place(std::uint32_t byte, const Channel& c) { return (byte >> (8 - c.bits)) << c.shift; }

}  // namespace

BrightnessTables brightness_tables;

void set_pixel_format(std::int32_t number) {
  current.number = number;
  current.layout = &layout_of(number);
  current.half_red = top_bit(current.layout->red);
  current.half_green = top_bit(current.layout->green);
  current.half_blue = top_bit(current.layout->blue);
}

std::int32_t current_pixel_format() { return current.number; }
std::int32_t current_bytes_per_pixel() { return current.layout ? current.layout->bytes : 0; }
std::uint32_t current_halving_mask() { return current.layout ? current.layout->halving_mask : 0; }

std::uint32_t pixel_from_colour(std::uint32_t colour) {
  const FormatLayout& l = current.layout ? *current.layout : LAYOUT_0;
  // Byte formats keep all eight bits of a channel. Without a swap the colour's top byte passes
  // through unchanged; with one it is lost.
  if (l.bytes > 2) return l.swap_red_blue ? swap_red_blue(colour) : colour;
  return place(colour & 0xFF, l.red) | place((colour >> 8) & 0xFF, l.green) |
         place((colour >> 16) & 0xFF, l.blue);
}

std::uint32_t colour_from_pixel(std::uint32_t pixel) {
  const FormatLayout& l = current.layout ? *current.layout : LAYOUT_0;
  if (l.bytes > 2) return l.swap_red_blue ? swap_red_blue(pixel) : pixel & 0xFFFFFF;
  // Bits above a 16-bit pixel would otherwise shift down into the channels.
  pixel &= 0xFFFF;
  return channel_byte(pixel, l.red) | channel_byte(pixel, l.green) << 8 | channel_byte(pixel, l.blue) << 16;
}

// Halves each channel, then adds half the range to those named by the low three bits of code -
// 240: 4 red, 2 green, 1 blue. Codes up to 240 only darken. With layout 3, 0xFFFF halves to 0x7BEF
// and code 244 makes it 0xFBEF. The halving leaves each channel's top bit clear, so the addition
// cannot carry into a neighbour.
std::uint32_t tinted_pixel(std::uint32_t pixel, std::int32_t code) {
  std::uint32_t result = (pixel >> 1) & current_halving_mask();
  const std::int32_t channels = code - 240;
  if (channels <= 0) return result;
  if (channels & 4) result += current.half_red;
  if (channels & 2) result += current.half_green;
  if (channels & 1) result += current.half_blue;
  return result;
}

template <int Bytes>
void apply_tint(std::uint8_t* destination, std::int32_t code) {
  // Only the pixel's own bytes are read: the last pixel of a row may end the buffer.
  store_pixel<Bytes>(destination, tinted_pixel(load_pixel<Bytes>(destination), code));
}
// The template's body is in this source file, so other files can link only the sizes instantiated
// here.
template void apply_tint<2>(std::uint8_t*, std::int32_t);
template void apply_tint<3>(std::uint8_t*, std::int32_t);
template void apply_tint<4>(std::uint8_t*, std::int32_t);

namespace {

template <int Bytes>
void fill_rows(std::uint8_t* bits, std::int32_t pitch, std::int32_t x1, std::int32_t y1, std::int32_t x2,
               std::int32_t y2, std::uint32_t pixel) {
  // Both corners are included, so x1 equal to x2 fills one column and x2 below x1 fills nothing.
  // Nothing is clipped: the caller keeps the rectangle inside the buffer.
  for (std::int32_t y = y1; y <= y2; ++y) {
    std::uint8_t* p = bits + static_cast<std::ptrdiff_t>(y) * pitch + static_cast<std::ptrdiff_t>(x1) * Bytes;
    for (std::int32_t x = x1; x <= x2; ++x, p += Bytes) store_pixel<Bytes>(p, pixel);
  }
}

}  // namespace

void fill_pixels(std::uint8_t* bits, std::int32_t pitch, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                 std::int32_t y2, std::uint32_t pixel) {
  switch (current_bytes_per_pixel()) {
    case 2:
      fill_rows<2>(bits, pitch, x1, y1, x2, y2, pixel);
      break;
    case 3:
      fill_rows<3>(bits, pitch, x1, y1, x2, y2, pixel);
      break;
    case 4:
      fill_rows<4>(bits, pitch, x1, y1, x2, y2, pixel);
      break;
    default:
      break;
  }
}

namespace {

// Levels run from -32 to 32: the lowest gives 0, level 0 leaves v alone and the highest gives max.
// For v 100 and max 255, level -16 gives 50 and level 16 gives (1600 + 4080) >> 5, or 177.
std::uint32_t brightness(std::int32_t level, std::uint32_t v, std::uint32_t max) {
  if (level <= 0) return (v * static_cast<std::uint32_t>(level + 32)) >> 5;
  return (static_cast<std::uint32_t>(32 - level) * v + static_cast<std::uint32_t>(level) * max) >> 5;
}

}  // namespace

void build_brightness_tables(std::int32_t number) {
  // The byte formats share one table with 256 entries a level, at (level + 32) * 256 + v: level 0,
  // value 100 is entry 8292.
  if (number >= 4 && number <= 7) {
    for (std::int32_t level = -32; level <= 32; ++level)
      for (std::uint32_t v = 0; v < 256; ++v)
        brightness_tables.byte[(level + 32) * 256 + v] = static_cast<std::uint8_t>(brightness(level, v, 255));
    return;
  }
  const FormatLayout& l = number >= 0 && number <= 2 ? layout_of(number) : LAYOUT_3;
  // Green of a 6-bit channel goes into its top five bits.
  const int red_shift = l.red.shift, green_shift = l.green.shift + l.green.bits - 5,
            blue_shift = l.blue.shift;
  for (std::int32_t level = -32; level <= 32; ++level) {
    for (std::uint32_t v = 0; v < 32; ++v) {
      std::uint32_t r = brightness(level, v, 31);
      if (r > 31) r = 31;
      const std::size_t i = static_cast<std::size_t>(level + 32) * 32 + v;
      // Each entry is already shifted into its channel's place, so the three lookups can be
      // combined into a pixel with OR.
      brightness_tables.red[i] = static_cast<std::uint16_t>(r << red_shift);
      brightness_tables.green[i] = static_cast<std::uint16_t>(r << green_shift);
      brightness_tables.blue[i] = static_cast<std::uint16_t>(r << blue_shift);
    }
  }
}

namespace {

struct PlotTarget {
  std::uint8_t* bits = nullptr;
  std::int32_t pitch = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};
PlotTarget plot_target;

}  // namespace

// Keeps the pointer without owning it, so the buffer must outlive the plotting. Null bits turn
// plot_pixel into a no-op.
void set_plot_target(std::uint8_t* bits, std::int32_t pitch, std::int32_t clip_width,
                     std::int32_t clip_height) {
  plot_target = {bits, pitch, clip_width, clip_height};
}

template <int Bytes>
void plot_pixel(std::int32_t x, std::int32_t y, std::uint32_t pixel) {
  // Points outside the clip size are dropped, so callers may plot shapes that run over the edge.
  if (!plot_target.bits || x < 0 || y < 0 || x >= plot_target.width || y >= plot_target.height) return;
  store_pixel<Bytes>(plot_target.bits + static_cast<std::ptrdiff_t>(y) * plot_target.pitch +
                         static_cast<std::ptrdiff_t>(x) * Bytes,
                     pixel);
}
template void plot_pixel<1>(std::int32_t, std::int32_t, std::uint32_t);
template void plot_pixel<2>(std::int32_t, std::int32_t, std::uint32_t);
template void plot_pixel<3>(std::int32_t, std::int32_t, std::uint32_t);
template void plot_pixel<4>(std::int32_t, std::int32_t, std::uint32_t);
