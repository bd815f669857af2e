/*
 * Draws palette and run-length pictures pixel by pixel into memory the caller has locked, looking
 * each colour up in the caller's map. The public functions turn the whole picture or a clamped
 * window into a Window and pass it to one of two templates, draw_palette or draw_rle, whose
 * parameters fix pixel size, key, mirroring and blending at compile time. Palette rows are
 * addressed directly, while run-length pictures can only be read forwards, so an RleStream carries
 * the position from row to row. The drawing code does not check picture data against a size; the
 * two size functions do that for loaded data.
 */
#include "engine/render/soft_draw.h"

#include <algorithm>

#include "engine/render/pixel_format.h"

namespace {

// Both sizes are stored low byte first: bytes 44 and 1 give 44 + 256 = 300. The result lies in
// 0..65535.
std::int32_t picture_width(const std::uint8_t* picture) { return picture[0] | picture[1] << 8; }
std::int32_t picture_height(const std::uint8_t* picture) { return picture[2] | picture[3] << 8; }
constexpr std::size_t PICTURE_HEADER = 4;

// A window clamped to the picture, so bad windows never read outside it.
struct Window {
  // Edges are inclusive, so x1 == x2 is a window one column wide.
  std::int32_t x1, y1, x2, y2;
  bool empty() const { return x2 < x1 || y2 < y1; }
};

// On a picture 8 wide, columns -3..20 become 0..7. A window wholly outside comes out reversed,
// 20..30 becoming 20..7, which empty() reports.
Window clamp_window(const std::uint8_t* picture, std::int32_t wx1, std::int32_t wy1, std::int32_t wx2,
                    std::int32_t wy2) {
  return {std::max(wx1, 0), std::max(wy1, 0), std::min(wx2, picture_width(picture) - 1),
          std::min(wy2, picture_height(picture) - 1)};
}

// A width or height of 0 gives a last column or row of -1, so the window is empty.
Window whole(const std::uint8_t* picture) {
  return {0, 0, picture_width(picture) - 1, picture_height(picture) - 1};
}

std::uint8_t* pixel_address(std::uint8_t* bits, std::int32_t pitch, std::int32_t x, std::int32_t y,
                            int bytes) {
  // Both products are widened before multiplying, so a large row offset does not overflow 32 bits,
  // and a negative pitch steps backwards through memory.
  return bits + static_cast<std::ptrdiff_t>(y) * pitch + static_cast<std::ptrdiff_t>(x) * bytes;
}

// An empty window needs no test here, because the loops then run zero times. Without the key,
// index 255 is drawn like the others, so the map needs 256 entries.
template <int Bytes, bool Keyed, bool Mirrored>
void draw_palette(std::uint8_t* bits, std::int32_t pitch, std::int32_t x, std::int32_t y,
                  const std::uint8_t* picture, Window win, const PixelMapEntry<Bytes>* map) {
  const std::int32_t w = picture_width(picture);
  for (std::int32_t j = win.y1; j <= win.y2; ++j) {
    const std::uint8_t* row = picture + PICTURE_HEADER + static_cast<std::size_t>(j) * w;
    std::uint8_t* out = pixel_address(bits, pitch, x + win.x1, y + j, Bytes);
    for (std::int32_t i = win.x1; i <= win.x2; ++i, out += Bytes) {
      // Mirroring changes only the column that is read; the destination still runs left to right.
      // With w = 10, destination column 2 reads source column 7.
      const std::uint8_t index = row[Mirrored ? w - 1 - i : i];
      if (Keyed && index == PICTURE_KEY) continue;
      store_pixel<Bytes>(out, map[index]);
    }
  }
}

// Length of the run under the stream's position (codes 248 and up).
std::int32_t run_length(const std::uint8_t* codes) {
  // A byte of 249..255 holds its own length, 7 down to 1. Longer runs, and empty ones, take the
  // 248 form with the length in the second byte.
  return codes[0] == RLE_LONG_RUN ? codes[1] : 256 - codes[0];
}

// Takes up to `wanted` pixels of the run under the stream; steps past the
// run when it is used up.
std::int32_t take_run(RleStream& s, std::int32_t wanted) {
  // Code 250 is a run of 6. Asked for 4, this returns 4 and leaves used at 4; asked next for 10,
  // it returns the remaining 2 and moves to the next code.
  const std::int32_t left = run_length(s.codes) - s.used;
  if (left <= wanted) {
    // An empty run also ends here: it returns 0 but still moves the stream on, so the callers'
    // loops make progress.
    s.codes += s.codes[0] == RLE_LONG_RUN ? 2 : 1;
    s.used = 0;
    return left;
  }
  s.used += wanted;
  return wanted;
}

enum class Ink { opaque, blended };

// Draws `count` pixels of the stream starting at `out`, stepping by `step` bytes.
template <int Bytes, Ink Mode>
void rle_span(RleStream& s, std::uint8_t* out, std::ptrdiff_t step, std::int32_t count,
              const PixelMapEntry<Bytes>* map) {
  while (count > 0) {
    const std::uint8_t code = s.codes[0];
    // Runs must be tested before tints, since their codes also lie above RLE_FIRST_TINT. A run
    // moves the output without writing, which leaves the destination visible.
    if (code >= RLE_LONG_RUN) {
      const std::int32_t n = take_run(s, count);
      out += step * n;
      count -= n;
      continue;
    }
    ++s.codes;
    // A tint works on the pixel already in the destination and does not use the map. Run-length
    // drawing therefore looks up only map entries 0..238.
    if (code >= RLE_FIRST_TINT) {
      apply_tint<Bytes>(out, code);
    } else if (Mode == Ink::blended) {
      // Shifting a packed pixel moves the low bit of one channel into the top of its neighbour,
      // and the mask is there to remove it. Each half is rounded down before the sum, so two
      // channel values of 31 give 15 + 15 = 30.
      const std::uint32_t mask = current_halving_mask();
      store_pixel<Bytes>(out, ((map[code] >> 1) & mask) + ((load_pixel<Bytes>(out) >> 1) & mask));
    } else {
      store_pixel<Bytes>(out, map[code]);
    }
    out += step;
    --count;
  }
}

template <int Bytes, Ink Mode, bool Mirrored>
void draw_rle(std::uint8_t* bits, std::int32_t pitch, std::int32_t x, std::int32_t y,
              const std::uint8_t* picture, Window win, const PixelMapEntry<Bytes>* map) {
  // This must come before the first skip: an empty window can have a start column outside the
  // picture, and the skip would walk the stream past its end. The blended part functions rely on
  // this test, as they make none themselves.
  if (win.empty()) return;
  const std::int32_t w = picture_width(picture);
  const std::int32_t span = win.x2 - win.x1 + 1;
  // Stream order is picture order: a mirrored window starts at column w - 1 - x2.
  const std::int32_t first_column = Mirrored ? w - 1 - win.x2 : win.x1;
  // Mirrored spans are written right to left, because the stream cannot be read backwards. With w
  // = 10 and window columns 2..5, reading starts at source column 4 and writing at destination
  // column 5; source column 7 ends at destination column 2.
  const std::int32_t start_x = Mirrored ? x + win.x2 : x + win.x1;
  const std::ptrdiff_t step = Mirrored ? -Bytes : Bytes;
  RleStream s{picture + PICTURE_HEADER, 0};
  rle_skip(s, win.y1 * w + first_column);
  for (std::int32_t j = win.y1; j <= win.y2; ++j) {
    // Passes the columns right of the window in the previous row and left of it in this one. Doing
    // it before a row, not after, means nothing is read beyond the last drawn pixel. A full-width
    // window skips 0.
    if (j > win.y1) rle_skip(s, w - span);
    rle_span<Bytes, Mode>(s, pixel_address(bits, pitch, start_x, y + j, Bytes), step, span, map);
  }
}

}  // namespace

std::size_t palette_picture_size(const std::uint8_t* data, std::size_t size) {
  if (size < PICTURE_HEADER) return 0;
  // The largest product, 65535 x 65535, still fits in 32 unsigned bits, so the size cannot wrap.
  const std::size_t pixels = static_cast<std::size_t>(picture_width(data)) * picture_height(data);
  // The earlier test keeps the subtraction from wrapping. Bytes after the picture are allowed.
  if (pixels == 0 || pixels > size - PICTURE_HEADER) return 0;
  return PICTURE_HEADER + pixels;
}

// The byte length is not stored, so the codes are walked until they cover width x height pixels.
// Data that ends before that gives 0.
std::size_t rle_picture_size(const std::uint8_t* data, std::size_t size) {
  if (size < PICTURE_HEADER) return 0;
  std::size_t left = static_cast<std::size_t>(picture_width(data)) * picture_height(data);
  if (left == 0) return 0;
  std::size_t at = PICTURE_HEADER;
  while (left > 0) {
    if (at >= size) return 0;
    const std::uint8_t code = data[at];
    if (code < RLE_LONG_RUN) {
      ++at;
      --left;
      continue;
    }
    // The length byte must lie inside the data before run_length reads it.
    if (code == RLE_LONG_RUN && at + 1 >= size) return 0;
    // The last run may reach past the final pixel; the minimum stops the unsigned count from
    // wrapping. An empty run takes nothing off, but the position still advances, so the loop ends.
    left -= std::min<std::size_t>(left, run_length(data + at));
    at += code == RLE_LONG_RUN ? 2 : 1;
  }
  return at;
}

// Indices and tints count as one pixel each. A skip may stop inside a run, and the next reader
// continues from there through used.
void rle_skip(RleStream& s, std::int32_t n) {
  while (n > 0) {
    if (s.codes[0] >= RLE_LONG_RUN) {
      n -= take_run(s, n);
    } else {
      ++s.codes;
      --n;
    }
  }
}

// Decodes from the start of the picture on each call, so the cost grows with the distance to the
// pixel. The point must lie inside the picture.
std::uint8_t rle_pixel_at(const std::uint8_t* picture, std::int32_t x, std::int32_t y) {
  RleStream s{picture + PICTURE_HEADER, 0};
  rle_skip(s, y * picture_width(picture) + x);
  // Empty runs cover no pixel.
  while (s.codes[0] == RLE_LONG_RUN && s.codes[1] == 0) s.codes += 2;
  return s.codes[0] >= RLE_LONG_RUN ? PICTURE_KEY : s.codes[0];
}

// The templates are defined here and not in the header, so the three explicit instantiations are
// what other files link against. Another pixel size would need its own line.
#define VANTARRA_WHOLE_DEF(name, body)                                                                \
  template <int Bytes>                                                                                \
  void name(std::uint8_t* bits, std::int32_t pitch, std::int32_t x, std::int32_t y,                   \
            const std::uint8_t* picture, const PixelMapEntry<Bytes>* map) {                           \
    body(bits, pitch, x, y, picture, whole(picture), map);                                            \
  }                                                                                                   \
  template void name<2>(std::uint8_t*, std::int32_t, std::int32_t, std::int32_t, const std::uint8_t*, \
                        const PixelMapEntry<2>*);                                                     \
  template void name<3>(std::uint8_t*, std::int32_t, std::int32_t, std::int32_t, const std::uint8_t*, \
                        const PixelMapEntry<3>*);                                                     \
  template void name<4>(std::uint8_t*, std::int32_t, std::int32_t, std::int32_t, const std::uint8_t*, \
                        const PixelMapEntry<4>*);

// The window is clamped before the body sees it, so callers may pass edges outside the picture.
#define VANTARRA_PART_DEF(name, body)                                                                     \
  template <int Bytes>                                                                                    \
  void name(std::uint8_t* bits, std::int32_t pitch, std::int32_t x, std::int32_t y,                       \
            const std::uint8_t* picture, std::int32_t wx1, std::int32_t wy1, std::int32_t wx2,            \
            std::int32_t wy2, const PixelMapEntry<Bytes>* map) {                                          \
    const Window win = clamp_window(picture, wx1, wy1, wx2, wy2);                                         \
    if (!win.empty()) body(bits, pitch, x, y, picture, win, map);                                         \
  }                                                                                                       \
  template void name<2>(std::uint8_t*, std::int32_t, std::int32_t, std::int32_t, const std::uint8_t*,     \
                        std::int32_t, std::int32_t, std::int32_t, std::int32_t, const PixelMapEntry<2>*); \
  template void name<3>(std::uint8_t*, std::int32_t, std::int32_t, std::int32_t, const std::uint8_t*,     \
                        std::int32_t, std::int32_t, std::int32_t, std::int32_t, const PixelMapEntry<3>*); \
  template void name<4>(std::uint8_t*, std::int32_t, std::int32_t, std::int32_t, const std::uint8_t*,     \
                        std::int32_t, std::int32_t, std::int32_t, std::int32_t, const PixelMapEntry<4>*);

// The extra parentheses keep the commas of the template arguments from splitting the macro
// argument.
VANTARRA_WHOLE_DEF(draw_picture, (draw_palette<Bytes, false, false>))
VANTARRA_WHOLE_DEF(draw_picture_mirrored, (draw_palette<Bytes, false, true>))
VANTARRA_WHOLE_DEF(draw_picture_keyed, (draw_palette<Bytes, true, false>))
VANTARRA_WHOLE_DEF(draw_picture_keyed_mirrored, (draw_palette<Bytes, true, true>))
VANTARRA_WHOLE_DEF(draw_picture_rle, (draw_rle<Bytes, Ink::opaque, false>))
VANTARRA_WHOLE_DEF(draw_picture_rle_mirrored, (draw_rle<Bytes, Ink::opaque, true>))
VANTARRA_PART_DEF(draw_picture_part, (draw_palette<Bytes, false, false>))
VANTARRA_PART_DEF(draw_picture_mirrored_part, (draw_palette<Bytes, false, true>))
VANTARRA_PART_DEF(draw_picture_keyed_part, (draw_palette<Bytes, true, false>))
VANTARRA_PART_DEF(draw_picture_keyed_mirrored_part, (draw_palette<Bytes, true, true>))
VANTARRA_PART_DEF(draw_picture_rle_part, (draw_rle<Bytes, Ink::opaque, false>))
VANTARRA_PART_DEF(draw_picture_rle_mirrored_part, (draw_rle<Bytes, Ink::opaque, true>))

#undef VANTARRA_WHOLE_DEF
#undef VANTARRA_PART_DEF

void draw_picture_rle_blended(std::uint8_t* bits, std::int32_t pitch, std::int32_t x, std::int32_t y,
                              const std::uint8_t* picture, const std::uint16_t* map) {
  draw_rle<2, Ink::blended, false>(bits, pitch, x, y, picture, whole(picture), map);
}

void draw_picture_rle_blended_mirrored(std::uint8_t* bits, std::int32_t pitch, std::int32_t x, std::int32_t y,
                                       const std::uint8_t* picture, const std::uint16_t* map) {
  draw_rle<2, Ink::blended, true>(bits, pitch, x, y, picture, whole(picture), map);
}

void draw_picture_rle_blended_part(std::uint8_t* bits, std::int32_t pitch, std::int32_t x, std::int32_t y,
                                   const std::uint8_t* picture, std::int32_t wx1, std::int32_t wy1,
                                   std::int32_t wx2, std::int32_t wy2, const std::uint16_t* map) {
  draw_rle<2, Ink::blended, false>(bits, pitch, x, y, picture, clamp_window(picture, wx1, wy1, wx2, wy2),
                                   map);
}

void draw_picture_rle_blended_mirrored_part(std::uint8_t* bits, std::int32_t pitch, std::int32_t x,
                                            std::int32_t y, const std::uint8_t* picture, std::int32_t wx1,
                                            std::int32_t wy1, std::int32_t wx2, std::int32_t wy2,
                                            const std::uint16_t* map) {
  draw_rle<2, Ink::blended, true>(bits, pitch, x, y, picture, clamp_window(picture, wx1, wy1, wx2, wy2), map);
}
