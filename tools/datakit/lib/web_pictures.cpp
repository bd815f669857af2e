/*
 * Builds small GIF files byte by byte and fills pixel arrays for jpeg_picture. web_album_picture
 * reads the text arguments, asks on_shape (or mix, for a fade) about each pixel, and passes the
 * result on. For a GIF that result is a mask, which two_colour_gif wraps in header, colour table
 * and the codes from pixel_codes. The helpers append to the caller's vector, so the order of calls
 * is the order of the file.
 */
#include "tools/datakit/lib/web_pictures.h"

#include <algorithm>
#include <cstdlib>

#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"

namespace datakit {
namespace web_pictures {

// GIF stores its 16-bit numbers low byte first: 258 becomes 2, 1.
void gif_put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 255));
  out.push_back(static_cast<std::uint8_t>(v >> 8 & 255));
}

void put_rgb(std::vector<std::uint8_t>& out, std::uint32_t rgb) {
  out.push_back(static_cast<std::uint8_t>(rgb >> 16 & 255));
  out.push_back(static_cast<std::uint8_t>(rgb >> 8 & 255));
  out.push_back(static_cast<std::uint8_t>(rgb & 255));
}

// LZW codes of 3 bits, least significant bit first, with a clear code
// after every two pixels so the code table never grows past 3 bits.
std::vector<std::uint8_t> pixel_codes(const std::vector<std::uint8_t>& mask) {
  // These follow from the code size 2 that two_colour_gif writes: values 0 to 3 are pixels, 4
  // clears, 5 ends, and codes start at 3 bits. Change them together.
  constexpr std::uint32_t CLEAR = 4, END = 5, BITS = 3;
  std::vector<std::uint8_t> bytes;
  std::uint32_t buffer = 0, held = 0;
  const auto emit = [&](std::uint32_t code) {
    // The new code goes above the bits still waiting, at most 7. Clear, 1, 0 gives 4 + (1 << 3) =
    // 12 as the first byte, with one bit held over.
    buffer |= code << held;
    held += BITS;
    while (held >= 8) {
      bytes.push_back(static_cast<std::uint8_t>(buffer & 255));
      buffer >>= 8;
      held -= 8;
    }
  };
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (i % 2 == 0) emit(CLEAR);
    emit(mask[i] ? 1 : 0);
  }
  emit(END);
  // The last partial byte is padded with zero bits.
  if (held > 0) bytes.push_back(static_cast<std::uint8_t>(buffer & 255));
  return bytes;
}

// The caller must make sure that args[i] exists. Text that does not start with a hex number reads
// as 0, black.
std::uint32_t colour_arg(const std::vector<std::string>& args, std::size_t i) {
  return static_cast<std::uint32_t>(std::strtoul(args[i].c_str(), nullptr, 16)) & 0xFFFFFFu;
}

std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t t, std::uint32_t n) {
  std::uint32_t out = 0;
  for (const int shift : {16, 8, 0}) {
    // Signed, because a channel may fall: from 200 to 100 at step 1 of 4 gives 200 - 25 = 175. n
    // must not be 0.
    const int x = int(a >> shift & 255), y = int(b >> shift & 255);
    out |= static_cast<std::uint32_t>(x + (y - x) * int(t) / int(n)) << shift;
  }
  return out;
}

// Where the shape puts the second colour: a border, or an arrow whose tip
// points left or right.
bool on_shape(const std::string& shape, std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h) {
  if (shape == "rim") return x == 0 || y == 0 || x + 1 == w || y + 1 == h;
  // Other names, "fade" in a GIF among them, leave the whole picture in the first colour.
  if (shape != "left" && shape != "right") return false;
  constexpr int MARGIN = 6;
  const int span = int(w) - 2 * MARGIN;
  // Distance from the tip, which lies MARGIN pixels in from the side the arrow points to.
  const int along = shape == "left" ? int(x) - MARGIN : int(w) - 1 - MARGIN - int(x);
  if (span <= 0 || along < 0 || along > span) return false;
  // The arrow widens evenly from its tip. At 32 x 32 the span is 20: the tip covers row 16 alone,
  // and 10 pixels along the limit is 10 * 10 / 20 = 5, rows 11 to 21.
  return std::abs(int(y) - int(h) / 2) <= (int(h) / 2 - MARGIN) * along / span;
}

}  // namespace web_pictures

// The mask must hold w * h entries, row by row, as one pixel code is written for each.
std::vector<std::uint8_t> two_colour_gif(std::uint32_t w, std::uint32_t h, std::uint32_t first, std::uint32_t second,
                                         const std::vector<std::uint8_t>& mask, bool clear) {
  using namespace web_pictures;
  std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  gif_put16(out, w);
  gif_put16(out, h);
  out.insert(out.end(), {0x80, 0, 0});  // a global table of two colours
  put_rgb(out, first);
  put_rgb(out, second);
  // This extension makes colour 0 transparent and has to stand before the image it applies to.
  if (clear) out.insert(out.end(), {0x21, 0xF9, 4, 1, 0, 0, 0, 0});
  out.push_back(0x2C);
  gif_put16(out, 0);
  gif_put16(out, 0);
  gif_put16(out, w);
  gif_put16(out, h);
  out.push_back(0);
  out.push_back(2);  // the smallest code size
  const std::vector<std::uint8_t> codes = pixel_codes(mask);
  // A data block carries its length in one byte, so 600 bytes of codes split into 255, 255 and 90.
  for (std::size_t i = 0; i < codes.size(); i += 255) {
    const std::size_t n = std::min<std::size_t>(255, codes.size() - i);
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), codes.begin() + std::ptrdiff_t(i), codes.begin() + std::ptrdiff_t(i + n));
  }
  // An empty block ends the image data; 0x3B then ends the file.
  out.push_back(0);
  out.push_back(0x3B);
  return out;
}

std::vector<std::uint8_t> web_album_picture(const std::vector<std::string>& args) {
  using namespace web_pictures;
  if (args.size() < 4) throw KitError("web_picture: kind width height colour [colour shape]");
  const std::string& kind = args[0];
  const auto w = static_cast<std::uint32_t>(std::atoi(args[1].c_str()));
  const auto h = static_cast<std::uint32_t>(std::atoi(args[2].c_str()));
  // atoi gives 0 for text that is no number, and a negative number turns huge in the cast, so both
  // fail here.
  if (w == 0 || h == 0 || w > 2048 || h > 2048) throw KitError("web_picture: bad size");
  if (args[3] == "clear") return two_colour_gif(w, h, 0, 0, std::vector<std::uint8_t>(std::size_t(w) * h, 0), true);
  // Without a second colour both are equal, so the default rim does not show.
  const std::uint32_t first = colour_arg(args, 3), second = args.size() > 4 ? colour_arg(args, 4) : first;
  const std::string shape = args.size() > 5 ? args[5] : "rim";
  if (kind == "jpg") {
    std::vector<std::uint32_t> pixels(std::size_t(w) * h);
    for (std::uint32_t y = 0; y < h; ++y)
      for (std::uint32_t x = 0; x < w; ++x)
        pixels[std::size_t(y) * w + x] = shape == "fade" ? mix(first, second, y, h) : on_shape(shape, x, y, w, h) ? second : first;
    return jpeg_picture(w, h, pixels);
  }
  if (kind != "gif") throw KitError("web_picture: kind gif or jpg");
  std::vector<std::uint8_t> mask(std::size_t(w) * h);
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x) mask[std::size_t(y) * w + x] = on_shape(shape, x, y, w, h) ? 1 : 0;
  return two_colour_gif(w, h, first, second, mask, false);
}

}  // namespace datakit
