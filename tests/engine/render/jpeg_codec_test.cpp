// The JPEG layer: surfaces written through the gamma ramp and read back, the
// decoder's sources (file, archive entry, memory block), damaged pictures
// refused, and the encoder's block as large as the picture needs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/res_format.h"
#include "engine/render/jpeg_decoder.h"
#include "engine/render/jpeg_encoder.h"
#include "engine/render/jpeg_writer.h"
#include "engine/render/surface.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/support/temp_root.h"
#include "tests/support/one_entry_archive.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A grey picture of one value, as the library writes one.
Bytes grey_jpeg(std::uint32_t width, std::uint32_t height) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  // The error manager has to be in place before the compressor is created, because creation
  // already reports errors through it.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // Given a null buffer, the library allocates the output itself and enlarges it as needed. The
  // pointer and size are final only after jpeg_finish_compress, and the block is then the caller's
  // to free.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 1;
  info.in_color_space = JCS_GRAYSCALE;
  // The defaults are derived from the input colour space, so that has to be set first.
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(width, 0x80);
  // The library advances next_scanline with each row it takes, which is what ends the loop.
  while (info.next_scanline < height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes bytes(out, out + size);
  std::free(out);
  return bytes;
}

platform::gfx::GammaRamp linear_ramp() {
  platform::gfx::GammaRamp r;
  // Multiplying by 257 repeats the byte in both halves, 0x80 becoming 0x8080, so 0 to 255 spans
  // the full 16 bits and the high byte equals the index.
  for (int i = 0; i < 256; ++i) r.red[i] = r.green[i] = r.blue[i] = static_cast<std::uint16_t>(i * 257);
  return r;
}

class JpegCodecTest : public ::testing::Test {
 protected:
  // A 64 x 48 gradient: red across, green down, blue both ways.
  void fill_gradient() {
    ASSERT_TRUE(surface.create(64, 48, 11));
    surface.lock();
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) surface.write_pixel_at(x, y, gradient(x, y));
    surface.unlock();
  }
  static std::uint32_t gradient(int x, int y) {
    // The largest values are 63 * 4 = 252, 47 * 5 = 235 and (63 + 47) * 2 = 220, so no channel
    // spills into its neighbour.
    return std::uint32_t(x * 4) << 16 | std::uint32_t(y * 5) << 8 | std::uint32_t((x + y) * 2);
  }
  Bytes file(const std::string& name) const {
    const std::string s = root.read(name);
    return {s.begin(), s.end()};
  }
  // The mean difference per channel between the decoded image and `expected`.
  static double mean_error(const JpegDecoder& d, std::uint32_t (*expected)(int, int)) {
    // JPEG is lossy, so single pixels may be off, and the tests bound the average instead. The
    // decoded image is rows of three bytes without padding, red first, which is why channel 0 is
    // compared with bits 16 to 23.
    double sum = 0;
    for (int y = 0; y < d.height; ++y)
      for (int x = 0; x < d.width; ++x)
        for (int c = 0; c < 3; ++c) {
          const int want = int(expected(x, y) >> (16 - 8 * c) & 255);
          sum += std::abs(int(d.image[(y * d.width + x) * 3 + c]) - want);
        }
    return sum / (d.width * d.height * 3);
  }

  // Members are destroyed in reverse order, so the surface goes while the fake device it was
  // created on still exists.
  TempRoot root;
  FakeRenderDevice fake;
  Surface surface;
};

}  // namespace

TEST_F(JpegCodecTest, SurfaceWrittenUnderTheLinearRampDecodesBackClose) {
  fill_gradient();
  ASSERT_TRUE(jpeg_writer.write_surface("PHOTO000.JPG", surface));
  EXPECT_FALSE(surface.is_locked());
  JpegDecoder decoder;
  ASSERT_TRUE(decoder.load_file("PHOTO000.JPG"));
  EXPECT_EQ(decoder.width, 64);
  EXPECT_EQ(decoder.height, 48);
  EXPECT_EQ(decoder.components, 3);
  EXPECT_LT(mean_error(decoder, gradient), 3.0);
}

TEST_F(JpegCodecTest, EachByteBecomesItsRampEntrysHighByte) {
  platform::gfx::GammaRamp ramp = linear_ramp();
  // For a byte of 200, red comes out as 55 (entry 0x37FF) and green as 100, while blue stays
  // linear.
  for (int i = 0; i < 256; ++i) {
    ramp.red[i] = static_cast<std::uint16_t>((255 - i) << 8 | 0xFF);  // only the high byte counts
    ramp.green[i] = static_cast<std::uint16_t>(i / 2 << 8);
  }
  fake.device->set_gamma_ramp(ramp);
  fill_gradient();
  ASSERT_TRUE(jpeg_writer.write_surface("RAMP.JPG", surface));
  JpegDecoder decoder;
  ASSERT_TRUE(decoder.load_file("RAMP.JPG"));
  EXPECT_LT(mean_error(decoder,
                       [](int x, int y) {
                         // The expected picture applies the same mapping to the source colours.
                         // The lambda captures nothing, so it converts to the plain function
                         // pointer mean_error takes.
                         const std::uint32_t p = gradient(x, y);
                         return (255 - (p >> 16 & 255)) << 16 | ((p >> 8 & 255) / 2) << 8 | (p & 255);
                       }),
            3.0);
  // The screen capture's picture already went through the ramp.
  ASSERT_TRUE(jpeg_writer.write_surface("SHOT.JPG", surface, false));
  // The ramp is still set on the device; passing false kept the writer from applying it, so the
  // plain gradient is expected.
  ASSERT_TRUE(decoder.load_file("SHOT.JPG"));
  EXPECT_LT(mean_error(decoder, gradient), 3.0);
}

TEST_F(JpegCodecTest, WideSurfacesAndMissingFolders) {
  ASSERT_TRUE(surface.create(5000, 2, 7));  // wider than any fixed row buffer
  surface.lock();
  // The corners are inclusive: (4999, 1) is the last pixel of the second row.
  surface.fill_rect(0, 0, 4999, 1, 0x00C08040);
  surface.unlock();
  ASSERT_TRUE(jpeg_writer.write_surface("WIDE.JPG", surface));
  JpegDecoder decoder;
  ASSERT_TRUE(decoder.load_file("WIDE.JPG"));
  EXPECT_EQ(decoder.width, 5000);
  EXPECT_NEAR(decoder.image[4999 * 3], 0xC0, 3);

  // The writer does not create a missing folder; it fails and leaves nothing behind.
  EXPECT_FALSE(jpeg_writer.write_surface("NOFOLDER\\PHOTO.JPG", surface));
  EXPECT_FALSE(root.exists("NOFOLDER"));
  EXPECT_FALSE(decoder.load_file("MISSING.JPG"));
  // The failed load also dropped the wide picture decoded just before, so an old image cannot be
  // mistaken for the new one.
  EXPECT_EQ(decoder.image, nullptr);
}

TEST_F(JpegCodecTest, MemoryBlocksGreyPicturesAndDamage) {
  fill_gradient();
  ASSERT_TRUE(jpeg_writer.write_surface("G.JPG", surface));
  const Bytes colour = file("G.JPG");
  JpegDecoder decoder;
  ASSERT_TRUE(decoder.decode_memory(colour.data(), static_cast<std::uint32_t>(colour.size())));
  EXPECT_EQ(decoder.memory_fills, 1u) << "a complete block is offered once";
  EXPECT_EQ(decoder.width, 64);

  const Bytes grey = grey_jpeg(32, 16);
  // The decoder is reused without a reset. A grey picture has one byte per pixel, so its last
  // pixel is at 32 * 16 - 1.
  ASSERT_TRUE(decoder.decode_memory(grey.data(), static_cast<std::uint32_t>(grey.size())));
  EXPECT_EQ(decoder.components, 1);
  EXPECT_NEAR(decoder.image[32 * 16 - 1], 0x80, 2);

  // Cut anywhere, or not a JPEG at all: refused, and no image is left.
  const auto size = static_cast<std::uint32_t>(colour.size());
  EXPECT_FALSE(decoder.decode_memory(colour.data(), size * 2 / 3));
  EXPECT_EQ(decoder.memory_fills, 2u) << "a used-up block gives the end marker, not itself again";
  // The cuts run from an empty block, through one holding only the two-byte start marker, to a
  // picture lacking just its two-byte end marker.
  for (std::uint32_t cut : {0u, 2u, 20u, 100u, size - 2})
    EXPECT_FALSE(decoder.decode_memory(colour.data(), cut)) << cut;
  EXPECT_EQ(decoder.image, nullptr);
  Bytes corrupt = colour;
  // This breaks the start marker, whose first byte is 0xFF in every JPEG.
  corrupt[0] = 'G';
  EXPECT_FALSE(decoder.decode_memory(corrupt.data(), static_cast<std::uint32_t>(corrupt.size())));
  EXPECT_FALSE(decoder.decode_memory(nullptr, 10));
  // The decoder is still usable after a refusal, from a file as from memory.
  EXPECT_TRUE(decoder.load_file("G.JPG"));
  EXPECT_TRUE(decoder.decode_memory(colour.data(), static_cast<std::uint32_t>(colour.size())));
  root.write("BAD.JPG", std::string(colour.begin(), colour.begin() + 30));
  EXPECT_FALSE(decoder.load_file("BAD.JPG"));
}

// Print pictures (inks stored inverted, with the Adobe marker, as CMYK and
// as YCCK) come out RGB: quadrants red, green, blue and black.
TEST_F(JpegCodecTest, CmykAndYcckPicturesComeOutRgb) {
  for (const char* name : {"cmyk.jpg", "ycck.jpg"}) {
    SCOPED_TRACE(name);
    // If the file cannot be opened, bytes stays empty and the decode assertion below fails, so a
    // missing seed does not pass unnoticed.
    std::ifstream in(std::string(VANTARRA_FUZZ_DIR) + "/seeds/jpeg/" + name, std::ios::binary);
    const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    JpegDecoder decoder;
    ASSERT_TRUE(decoder.decode_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    ASSERT_EQ(decoder.components, 3);
    ASSERT_EQ(decoder.width, 32);
    const int expected[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}};
    for (int q = 0; q < 4; ++q) {
      // Samples the centre of each 16 x 16 quadrant, away from the edges where compression mixes
      // colours. Quadrant 3 is row 24, column 24, so pixel 24 * 32 + 24 = 792 and byte 2376.
      const std::uint8_t* pixel = decoder.image + ((q / 2 * 16 + 8) * 32 + q % 2 * 16 + 8) * 3;
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel[c], expected[q][c], 8) << "quadrant " << q << " channel " << c;
    }
  }
}

TEST_F(JpegCodecTest, ArchiveEntriesOfBothNameWidths) {
  fill_gradient();
  ASSERT_TRUE(jpeg_writer.write_surface("G.JPG", surface));
  const Bytes colour = file("G.JPG");
  for (bool long_names : {true, false}) {
    const ResArchiveFormat& format = long_names ? LONG_NAME_ARCHIVE : SHORT_NAME_ARCHIVE;
    const Bytes archive = one_entry_archive(format, "PIC", colour.data(), colour.size());
    root.write("PICS.RES", std::string(archive.begin(), archive.end()));
    JpegDecoder decoder;
    EXPECT_TRUE(decoder.decode_entry("PICS.RES", "PIC", long_names));
    EXPECT_EQ(decoder.width, 64);
    // Only the first 40 bytes of the picture are stored, so the entry is found but cannot be
    // decoded. The next two failures are a name the archive lacks and an archive that does not
    // exist.
    const Bytes junk = one_entry_archive(format, "JUNK", colour.data(), 40);
    root.write("JUNK.RES", std::string(junk.begin(), junk.end()));
    EXPECT_FALSE(decoder.decode_entry("JUNK.RES", "JUNK", long_names));
    EXPECT_FALSE(decoder.decode_entry("PICS.RES", "NONE", long_names));
    EXPECT_FALSE(decoder.decode_entry("NONE.RES", "PIC", long_names));
    EXPECT_EQ(decoder.image, nullptr);
  }
}

TEST_F(JpegCodecTest, EncoderBlockHoldsPicturesLargerThanTheirPixels) {
  Bytes noise(8 * 8 * 3);
  std::uint32_t x = 12345;
  // A generator with a fixed seed gives the same noise on every run. The unsigned arithmetic wraps
  // at 32 bits, and bits 16 to 23 are taken as the byte.
  for (auto& b : noise) b = static_cast<std::uint8_t>((x = x * 1103515245 + 12345) >> 16);
  JpegEncoder encoder;
  std::uint8_t* block = nullptr;
  // Noise hardly compresses, and with the headers added the result exceeds the 192 bytes of
  // pixels, so the encoder cannot size its block by the pixel count.
  const std::uint32_t size = encoder.encode(noise.data(), &block, 8, 8, 100);
  EXPECT_GT(size, 192u) << "noise at quality 100 does not fit 8 x 8 x 3 bytes";
  JpegDecoder decoder;
  ASSERT_TRUE(decoder.decode_memory(block, size));
  EXPECT_EQ(decoder.width, 8);
  // The encoder hands its block over to the caller, who releases it with free.
  std::free(block);
  // A width of 0 yields no data. block still holds the freed address at this point, so the null
  // checked next must have been written by the encoder.
  EXPECT_EQ(encoder.encode(noise.data(), &block, 0, 8, 80), 0u);
  EXPECT_EQ(block, nullptr);
}
