// The picture decoders on files made by the data kit: every kind decodes to
// the kit's pattern, every cut-short file is refused, and the DDS probe
// answers the alpha question as the texture loader expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/image/bmp_reader.h"
#include "platform/image/dds_reader.h"
#include "platform/image/dxt_decoder.h"
#include "platform/image/dxt_encoder.h"
#include "platform/image/image_file.h"
#include "platform/image/jpeg_reader.h"
#include "platform/image/pixel_convert.h"
#include "platform/image/tga_reader.h"
#include "tools/datakit/lib/picture_files.h"

namespace img = platform::image;
using platform::gfx::Format;

// The sanitizers' allocation hooks; absent from a plain build.
extern "C" [[gnu::weak]] int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*,
                                                                                std::size_t),
                                                                       void (*)(const volatile void*));

namespace {

// The largest heap block asked for since the last reset.
std::size_t largest_block = 0;
// Keeps only the largest single request. Many small allocations therefore never add up to a
// failure, and one big pixel buffer cannot hide among them.
void note_block(const volatile void*, std::size_t size) { largest_block = std::max(largest_block, size); }
// The installer takes a pair of hooks. Frees have no bearing on a maximum, so this one does
// nothing.
void forget_block(const volatile void*) {}

// Every call clears the record, but the hooks go in once, through the static, on the first call.
// The return value tells whether the record means anything in this build.
bool watch_allocations() {
  // The weak symbol has a null address when no sanitizer runtime is linked, so it must be tested
  // before it is called.
  static const bool installed = __sanitizer_install_malloc_and_free_hooks &&
                                __sanitizer_install_malloc_and_free_hooks(note_block, forget_block) != 0;
  largest_block = 0;
  return installed;
}

// One row drives both sides of a check: `kind` and `levels` tell the data kit what to make,
// `extension` picks the decoder, and `format` and `levels` are what the decoded image must report.
struct Case {
  const char* kind;
  const char* extension;
  Format format;
  std::uint32_t levels;
};

// DDS kinds are expected in the very format they were stored in, even 16-bit and compressed ones,
// while the 24-bit TGA and both BMP kinds are expected widened to X8R8G8B8.
const Case CASES[] = {
    {"dds-argb8", "DDS", Format::A8R8G8B8, 3},    {"dds-xrgb8", "DDS", Format::X8R8G8B8, 1},
    {"dds-rgb8", "DDS", Format::R8G8B8, 2},       {"dds-r5g6b5", "DDS", Format::R5G6B5, 1},
    {"dds-a1r5g5b5", "DDS", Format::A1R5G5B5, 1}, {"dds-a4r4g4b4", "DDS", Format::A4R4G4B4, 1},
    {"dds-dxt1", "DDS", Format::Dxt1, 3},         {"dds-dxt3", "DDS", Format::Dxt3, 1},
    {"dds-dxt5", "DDS", Format::Dxt5, 2},         {"dds-cube", "DDS", Format::A8R8G8B8, 1},
    {"tga24", "TGA", Format::X8R8G8B8, 1},        {"tga32", "TGA", Format::A8R8G8B8, 1},
    {"tga32rle", "TGA", Format::A8R8G8B8, 1},     {"bmp24", "BMP", Format::X8R8G8B8, 1},
    {"bmp8", "BMP", Format::X8R8G8B8, 1},
};

// Level 0 of face `face` as 0xAARRGGBB, whatever the format.
std::uint32_t pixel(img::Image image, std::uint32_t x, std::uint32_t y, std::uint32_t face = 0) {
  // The image was taken by value, so this conversion changes a copy and the caller can still check
  // the original format. It must come before the address below, which counts four bytes a pixel.
  img::convert_to_32bit(image);
  const std::uint8_t* p = &image.plane(face, 0)[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return img::unpack_pixel(image.format, p);
}

}  // namespace

TEST(ImageReaders, EveryKindDecodesToThePattern) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    bool cube = std::string(c.kind) == "dds-cube";
    // Cube faces have to be square. The other kinds use 24 x 16, so a decoder that swaps width and
    // height is caught.
    std::uint32_t width = cube ? 16 : 24;
    auto file = datakit::test_picture(c.kind, width, 16, c.levels);
    img::Image image;
    std::string error;
    ASSERT_TRUE(img::read_image_file(c.extension, file, image, &error)) << error;
    EXPECT_EQ(image.format, c.format);
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.levels, c.levels);
    EXPECT_EQ(image.cube, cube);
    // Steps of 3 and 5 reach each row and each column of a 4 x 4 compressed block (rows 0, 3, 2, 1
    // and columns 0, 1, 2, 3) without visiting all pixels. The OR forces alpha to 255, so only
    // colour is compared here.
    for (std::uint32_t face = 0; face < image.faces(); ++face)
      for (std::uint32_t y = 0; y < 16; y += 3)
        for (std::uint32_t x = 0; x < width; x += 5)
          ASSERT_EQ(pixel(image, x, y, face) | 0xFF000000u, datakit::test_pattern(x, y)) << x << "," << y;
  }
}

TEST(ImageReaders, JpegDecodesCloseToThePattern) {
  auto file = datakit::test_picture("jpg", 32, 16);
  img::Image image;
  ASSERT_TRUE(img::read_jpeg(file, image));
  EXPECT_EQ(image.format, Format::X8R8G8B8);
  // The decoded pixel is (4, 4) within each 8 x 8 block, well inside its edges, while the wanted
  // colour is taken at (2, 2) of the same block. This relies on the pattern hardly changing
  // between the two points.
  for (std::uint32_t y = 2; y < 16; y += 8)
    for (std::uint32_t x = 2; x < 32; x += 8) {
      std::uint32_t got = pixel(image, x + 2, y + 2), want = datakit::test_pattern(x, y);
      // JPEG is lossy, so blue, green and red may each be off by up to 12 of 255. Alpha is left
      // out.
      for (int k = 0; k < 24; k += 8)
        EXPECT_NEAR(static_cast<int>(got >> k & 255), static_cast<int>(want >> k & 255), 12);
    }
}

TEST(ImageReaders, EveryFileCutShortIsRefused) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    auto file = datakit::test_picture(c.kind, 8, 8, c.levels);
    // Covers every proper prefix, from the empty file to one byte short. The work grows with the
    // square of the file size, so the pictures should stay small.
    for (std::size_t n = 0; n < file.size(); ++n) {
      img::Image image;
      ASSERT_FALSE(img::read_image_file(c.extension, {file.data(), n}, image)) << n << " bytes";
    }
  }
  img::Image image;
  auto jpeg = datakit::test_picture("jpg", 16, 16);
  EXPECT_FALSE(img::read_jpeg({jpeg.data(), jpeg.size() / 3}, image));
  EXPECT_FALSE(img::read_jpeg({}, image));
}

TEST(ImageReaders, HeadersBeyondTheLimitsAreRefused) {
  auto dds = datakit::test_picture("dds-argb8", 8, 8);
  dds[16] = 0xFF, dds[17] = 0xFF;  // width 65535 + 8
  img::Image image;
  std::string error;
  EXPECT_FALSE(img::read_dds(dds, image, &error));
  // The message is checked as well, because a file this short could also be refused for lacking
  // data; the refusal has to come from the size limit.
  EXPECT_NE(error.find("size"), std::string::npos);

  auto mips = datakit::test_picture("dds-argb8", 8, 8, 4);
  // The level count sits 24 bytes into the header, after the 4-byte magic. An 8 x 8 picture has
  // levels of 8, 4, 2 and 1 pixels, so 4 is the most it can have.
  mips[4 + 24] = 9;  // more levels than an 8 x 8 chain has
  EXPECT_FALSE(img::read_dds(mips, image));

  auto bmp = datakit::test_picture("bmp24", 8, 8);
  // The compression field lies 16 bytes into the info header, which follows the 14-byte file
  // header.
  bmp[14 + 16] = 1;  // run-length compression
  EXPECT_FALSE(img::read_bmp(bmp, image));

  auto tga = datakit::test_picture("tga24", 8, 8);
  tga[2] = 1;  // colour-mapped
  EXPECT_FALSE(img::read_tga(tga, image));
}

TEST(ImageReaders, TgaAllocatesNothingBeforeTheFileHoldsItsPixels) {
  if (!watch_allocations()) GTEST_SKIP() << "needs the sanitizers' allocation hooks";
  for (const char* kind : {"tga24", "tga32rle"}) {
    SCOPED_TRACE(kind);
    auto tga = datakit::test_picture(kind, 8, 8);
    // Width and height are little-endian 16-bit fields at bytes 12 and 14, so 0x00, 0x20 reads as
    // 0x2000 = 8192. The pixel data still covers only 8 x 8.
    tga[12] = tga[14] = 0x00, tga[13] = tga[15] = 0x20;  // 8192 x 8192: 256 MB decoded
    img::Image image;
    std::string error;
    // Resets the record after the file has been built, so that only what the reader allocates is
    // measured.
    watch_allocations();
    EXPECT_FALSE(img::read_tga(tga, image, &error));
    // One megabyte leaves room for small blocks such as the error text, yet is far below the 256
    // MB a buffer sized from the header would need.
    EXPECT_LT(largest_block, 1u << 20);
    EXPECT_EQ(error, "TGA data ends early");
  }
}

TEST(DdsProbe, AlphaByPixelFormatBlock) {
  using F = img::DdsPixelFormat;
  // A1R5G5B5 has the same flags as A4R4G4B4 and a non-zero alpha mask, yet expects false. The
  // answer therefore cannot be read from the flag or the mask alone. DXT1 expects false too,
  // although its blocks can hold transparent pixels.
  struct Row {
    const char* name;
    F format;
    bool alpha;
  } rows[] = {
      {"DXT1", {32, 4, img::four_cc("DXT1"), 0, 0, 0, 0, 0}, false},
      {"DXT2", {32, 4, img::four_cc("DXT2"), 0, 0, 0, 0, 0}, true},
      {"DXT3", {32, 4, img::four_cc("DXT3"), 0, 0, 0, 0, 0}, true},
      {"DXT5", {32, 4, img::four_cc("DXT5"), 0, 0, 0, 0, 0}, true},
      {"A8R8G8B8", {32, 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000}, true},
      {"A4R4G4B4", {32, 0x41, 0, 16, 0xF00, 0xF0, 0xF, 0xF000}, true},
      {"A1R5G5B5", {32, 0x41, 0, 16, 0x7C00, 0x3E0, 0x1F, 0x8000}, false},
      {"R8G8B8", {32, 0x40, 0, 24, 0xFF0000, 0xFF00, 0xFF, 0}, false},
      {"R5G6B5", {32, 0x40, 0, 16, 0xF800, 0x7E0, 0x1F, 0}, false},
  };
  for (const Row& r : rows) EXPECT_EQ(img::dds_format_has_alpha(r.format), r.alpha) << r.name;

  // The same question asked of a real file: the header starts after the 4-byte magic, hence the
  // offset.
  auto file = datakit::test_picture("dds-a4r4g4b4", 4, 4);
  EXPECT_TRUE(img::dds_format_has_alpha(img::dds_pixel_format(file.data() + 4)));
}

TEST(DxtDecoder, ThreeColourModeHasTransparentBlack) {
  // c0 <= c1: entry 3 is transparent black; every pixel uses it.
  const std::uint8_t block[8] = {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  std::uint32_t out[16];
  img::decode_dxt_block(Format::Dxt1, block, out);
  for (std::uint32_t p : out) EXPECT_EQ(p, 0u);
  // DXT5: alpha end points 255 and 0, index 1 everywhere gives 0.
  const std::uint8_t block5[16] = {255, 0, 0x49, 0x92, 0x24, 0x49, 0x92, 0x24, 0xFF, 0xFF, 0xFF, 0xFF};
  // The index bytes 0x49, 0x92, 0x24 form the 24-bit value 0x249249, which is eight 3-bit ones.
  // The four bytes not listed are zero, so each colour index picks the first end point, white;
  // that white must survive under zero alpha.
  img::decode_dxt_block(Format::Dxt5, block5, out);
  for (std::uint32_t p : out) EXPECT_EQ(p, 0x00FFFFFFu);
}

TEST(DxtEncoder, BlocksDecodeBackToTheirPixels) {
  // Red and blue pixels, one of them see-through, and an alpha ramp: every
  // format gives back the colours exactly (they are 5:6:5 end points) and
  // the alpha within its precision.
  std::uint32_t pixels[16];
  // Alpha runs 0, 17, 34 up to 255. These are exactly the values 4 bits can hold once widened to
  // 8, so DXT3 must return them unchanged.
  for (int i = 0; i < 16; ++i)
    pixels[i] = static_cast<std::uint32_t>(i * 17) << 24 | (i % 3 ? 0xFF0000u : 0x0000FFu);
  // DXT5 spreads 8 alpha values between its end points. From 0 to 255 they lie 255 / 7 = 36.4
  // apart, so the nearest is at most 18.2 away, hence 19.
  const struct {
    Format format;
    int alpha_tolerance;
  } cases[] = {{Format::Dxt1, 0}, {Format::Dxt3, 0}, {Format::Dxt5, 19}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.format));
    std::uint8_t block[16];
    std::uint32_t out[16];
    img::encode_dxt_block(c.format, pixels, block);
    img::decode_dxt_block(c.format, block, out);
    for (int i = 0; i < 16; ++i) {
      const std::uint32_t alpha = pixels[i] >> 24;
      if (c.format == Format::Dxt1) {  // one bit: below 128 is transparent black
        // The ramp crosses the threshold between pixel 7 (alpha 119, decoded as 0) and pixel 8
        // (alpha 136, decoded opaque).
        EXPECT_EQ(out[i], alpha < 128 ? 0u : (pixels[i] | 0xFF000000u)) << i;
        continue;
      }
      EXPECT_EQ(out[i] & 0xFFFFFFu, pixels[i] & 0xFFFFFFu) << i;
      EXPECT_NEAR(static_cast<int>(out[i] >> 24), static_cast<int>(alpha), c.alpha_tolerance) << i;
    }
  }
}

TEST(MipChain, CompressedLevelsAreMadeInTheirOwnFormat) {
  auto file = datakit::test_picture("dds-dxt1", 16, 8, 1);
  img::Image image;
  ASSERT_TRUE(img::read_image_file("DDS", file, image, nullptr));
  // A count of 0 asks for the full chain: 16 x 8, 8 x 4, 4 x 2, 2 x 1 and 1 x 1, which makes 5.
  ASSERT_TRUE(img::set_level_count(image, 0));
  ASSERT_EQ(image.levels, 5u);
  EXPECT_EQ(image.format, Format::Dxt1);
  EXPECT_EQ(image.plane(0, 4).size(), 8u);  // a 1 x 1 level is one whole block
  // The picture is red on the left and green on the right: level 1 keeps
  // both, the 1 x 1 level is their mean.
  auto level = [&](std::uint32_t l) {
    return img::decode_dxt(Format::Dxt1, image.level_width(l), image.level_height(l), image.plane(0, l).data());
  };
  auto at = [](const std::vector<std::uint8_t>& p, std::size_t i) {
    return img::unpack_pixel(Format::A8R8G8B8, &p[i * 4]);
  };
  EXPECT_EQ(at(level(1), 0), 0xFFFF0000u);
  // Level 1 is 8 pixels wide, so index 7 is the right end of its top row.
  EXPECT_EQ(at(level(1), 7), 0xFF00FF00u);
  const std::uint32_t mean = at(level(4), 0);
  // Half red and half green average to about 128 each; the margin of 8 absorbs the rounding to
  // 5:6:5 end points at each level.
  EXPECT_NEAR(static_cast<int>(mean >> 16 & 255), 128, 8);
  EXPECT_NEAR(static_cast<int>(mean >> 8 & 255), 128, 8);
  EXPECT_LT(static_cast<int>(mean & 255), 8);
}

// A 3 x 2 true-colour TGA by hand: its pixels in file order are 1 .. 6 in
// blue, whatever the descriptor says of the order.
TEST(ImageReaders, TgaRowsAndColumnsFollowTheDescriptor) {
  struct Order {
    std::uint8_t descriptor;
    std::uint8_t top_row[3];  // the picture's top row as the file's pixel numbers
  };
  // Bit 0x20 means rows are stored top first and bit 0x10 means columns run right to left. The
  // file holds 1 2 3, then 4 5 6, so with neither bit the second stored row is the top one, and
  // 0x10 alone mirrors it to 6 5 4.
  const Order orders[] = {{0x00, {4, 5, 6}}, {0x20, {1, 2, 3}}, {0x10, {6, 5, 4}}, {0x30, {3, 2, 1}}};
  for (const Order& o : orders) {
    SCOPED_TRACE(o.descriptor);
    // The 18-byte header gives type 2, width 3 at byte 12, height 2 at byte 14 and 24 bits a
    // pixel.
    std::vector<std::uint8_t> file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 24, o.descriptor};
    for (std::uint8_t n = 1; n <= 6; ++n) file.insert(file.end(), {n, 0, 0});
    img::Image image;
    ASSERT_TRUE(img::read_tga(file, image));
    for (std::uint32_t x = 0; x < 3; ++x)
      EXPECT_EQ(img::unpack_pixel(Format::A8R8G8B8, &image.plane(0, 0)[x * 4]), 0xFF000000u | o.top_row[x]) << x;
  }
}

// Each channel of a 32-bit level is the rounded mean of the 2 x 2 (or 2 x 1
// at an edge one pixel thin) pixels above; an X8R8G8B8 level stays opaque.
TEST(MipChain, ThirtyTwoBitLevelsAreTheRoundedMeanOfEachChannel) {
  for (const Format format : {Format::A8R8G8B8, Format::X8R8G8B8})
    for (const auto& [w, h] : {std::pair<std::uint32_t, std::uint32_t>{6, 4}, {5, 3}, {4, 1}, {1, 4}}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(format) << " " << w << "x" << h);
      img::Image image;
      image.format = format;
      image.width = w;
      image.height = h;
      image.levels = 1;
      std::vector<std::uint8_t> plane(static_cast<std::size_t>(w) * h * 4);
      // The bytes wrap modulo 256 and also fill the fourth byte of X8R8G8B8 pixels with junk,
      // which must not leak into the next level.
      for (std::size_t i = 0; i < plane.size(); ++i) plane[i] = static_cast<std::uint8_t>(i * 37 + 11);
      image.planes.push_back(plane);
      ASSERT_TRUE(img::set_level_count(image, 2));
      // Halving rounds down, so 5 x 3 becomes 2 x 1 and the last column and row are not sampled. A
      // side of 1 stays 1 and contributes one pixel instead of two.
      const std::uint32_t nw = w > 1 ? w / 2 : 1, nh = h > 1 ? h / 2 : 1, sx = w > 1 ? 2 : 1, sy = h > 1 ? 2 : 1;
      const std::vector<std::uint8_t>& level = image.plane(0, 1);
      ASSERT_EQ(level.size(), static_cast<std::size_t>(nw) * nh * 4);
      for (std::uint32_t y = 0; y < nh; ++y)
        for (std::uint32_t x = 0; x < nw; ++x)
          for (int k = 0; k < 4; ++k) {
            std::uint32_t sum = 0;
            for (std::uint32_t j = 0; j < sy; ++j)
              for (std::uint32_t i = 0; i < sx; ++i) {
                // Reading through unpack_pixel yields the alpha the format reports rather than the
                // raw fourth byte.
                const std::uint32_t c = img::unpack_pixel(format, &plane[((y * sy + j) * w + x * sx + i) * 4]);
                sum += c >> (8 * k) & 255;
              }
            // Adding half the divisor rounds to nearest. For 6 x 4, the first blue byte comes from
            // 11, 159, 131 and 23: (324 + 2) / 4 = 81.
            EXPECT_EQ(level[(y * nw + x) * 4 + k], (sum + sx * sy / 2) / (sx * sy)) << x << "," << y << " " << k;
          }
    }
}

TEST(MipChain, LevelsAreBoxFilteredDownToOnePixel) {
  img::Image image;
  image.format = Format::A8R8G8B8;
  image.width = 4;
  image.height = 2;
  image.levels = 1;
  // Left half white, right half black: the 1 x 1 level is mid grey.
  std::vector<std::uint8_t> plane;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) plane.insert(plane.end(), 4, x < 2 ? 255 : 0);
  // The fill covers alpha as well, so the black half is also transparent. That is why the last
  // level expects 0x80 in all four bytes: (255 + 0 + 1) / 2 = 128.
  image.planes.push_back(plane);
  ASSERT_TRUE(img::set_level_count(image, 0));
  ASSERT_EQ(image.levels, 3u);
  EXPECT_EQ(image.plane(0, 1).size(), 2u * 1 * 4);
  EXPECT_EQ(img::unpack_pixel(Format::A8R8G8B8, image.plane(0, 1).data()), 0xFFFFFFFFu);
  EXPECT_EQ(img::unpack_pixel(Format::A8R8G8B8, image.plane(0, 2).data()), 0x80808080u);
  // Asking for fewer levels must drop the extra planes, not just lower the count.
  ASSERT_TRUE(img::set_level_count(image, 1));
  EXPECT_EQ(image.planes.size(), 1u);
}
