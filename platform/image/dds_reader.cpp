/*
 * Checks a DDS file held in memory and copies its levels into an Image. read_dds tests signature,
 * header sizes, picture size, format, mip count and cube faces before it touches pixel data, since
 * each later step relies on the earlier ones. The pixel-format block is first unpacked into a
 * DdsPixelFormat, then matched against four-character codes or the LAYOUTS table. Pixel data is
 * taken over as stored, so compressed levels stay compressed.
 */
#include "platform/image/dds_reader.h"

namespace platform::image {
namespace {

constexpr std::uint32_t DDSD_MIPMAPCOUNT = 0x20000;
constexpr std::uint32_t DDSCAPS2_CUBEMAP = 0x200;
constexpr std::uint32_t DDSCAPS2_ALL_FACES = 0xFC00;

std::uint32_t u32_at(const std::uint8_t* p) {
  // The top byte is widened before the shift because 0x80 or more shifted by 24 would not fit a
  // signed int.
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

struct Layout {
  std::uint32_t bits, red, green, blue, alpha;
  Format format;
};

// Uncompressed layouts by bit count and masks; the alpha mask decides between
// the A and X forms.
constexpr Layout LAYOUTS[] = {
    {32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, Format::A8R8G8B8},
    {32, 0xFF0000, 0xFF00, 0xFF, 0, Format::X8R8G8B8},
    {24, 0xFF0000, 0xFF00, 0xFF, 0, Format::R8G8B8},
    {16, 0xF800, 0x7E0, 0x1F, 0, Format::R5G6B5},
    {16, 0x7C00, 0x3E0, 0x1F, 0x8000, Format::A1R5G5B5},
    {16, 0x7C00, 0x3E0, 0x1F, 0, Format::X1R5G5B5},
    {16, 0xF00, 0xF0, 0xF, 0xF000, Format::A4R4G4B4},
};

}  // namespace

DdsPixelFormat dds_pixel_format(const std::uint8_t* header) {
  const std::uint8_t* p = header + DDS_PIXEL_FORMAT_OFFSET;
  return {u32_at(p),      u32_at(p + 4),  u32_at(p + 8),  u32_at(p + 12),
          u32_at(p + 16), u32_at(p + 20), u32_at(p + 24), u32_at(p + 28)};
}

bool dds_format_has_alpha(const DdsPixelFormat& f) {
  if (f.flags & DDPF_FOURCC)
    return f.four_cc == four_cc("DXT2") || f.four_cc == four_cc("DXT3") || f.four_cc == four_cc("DXT4") ||
           f.four_cc == four_cc("DXT5");
  // All eight fields must match, flags exactly 0x41 (RGB plus alpha) included. A block with one
  // more flag bit fails here, though dds_device_format, which tests single bits, may still accept
  // it.
  const DdsPixelFormat argb8{32, 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
  const DdsPixelFormat argb4{32, 0x41, 0, 16, 0xF00, 0xF0, 0xF, 0xF000};
  return f == argb8 || f == argb4;
}

Format dds_device_format(const DdsPixelFormat& f) {
  if (f.flags & DDPF_FOURCC) {
    const Format compressed[] = {Format::Dxt1, Format::Dxt2, Format::Dxt3, Format::Dxt4, Format::Dxt5};
    const std::uint32_t codes[] = {four_cc("DXT1"), four_cc("DXT2"), four_cc("DXT3"), four_cc("DXT4"),
                                   four_cc("DXT5")};
    for (int i = 0; i < 5; ++i)
      if (f.four_cc == codes[i]) return compressed[i];
    return Format::Unknown;
  }
  if (!(f.flags & DDPF_RGB)) return Format::Unknown;
  // An alpha mask counts only with its flag: 32 bits with mask 0xFF000000 but no flag becomes
  // X8R8G8B8.
  std::uint32_t alpha = (f.flags & DDPF_ALPHAPIXELS) ? f.alpha_mask : 0;
  for (const Layout& l : LAYOUTS)
    if (f.bit_count == l.bits && f.red_mask == l.red && f.green_mask == l.green && f.blue_mask == l.blue &&
        alpha == l.alpha)
      return l.format;
  return Format::Unknown;
}

bool read_dds(std::span<const std::uint8_t> file, Image& out, std::string* error) {
  // 128 bytes in all; this makes every header read below, up to offset 112, stay inside the file.
  if (file.size() < 4 + DDS_HEADER_SIZE) return refuse(error, "DDS file shorter than its header");
  if (u32_at(file.data()) != four_cc("DDS ")) return refuse(error, "not a DDS file");
  const std::uint8_t* h = file.data() + 4;
  if (u32_at(h) != DDS_HEADER_SIZE || u32_at(h + DDS_PIXEL_FORMAT_OFFSET) != 32)
    return refuse(error, "DDS header of unknown size");
  std::uint32_t flags = u32_at(h + 4), height = u32_at(h + 8), width = u32_at(h + 12);
  std::uint32_t mip_count = u32_at(h + 24), caps2 = u32_at(h + 108);
  if (width == 0 || height == 0 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE)
    return refuse(error, "DDS picture size out of range");
  Format format = dds_device_format(dds_pixel_format(h));
  if (format == Format::Unknown) return refuse(error, "DDS pixel format not supported");
  // Without the flag, or with a count of 0, the file holds just the top level.
  std::uint32_t levels = (flags & DDSD_MIPMAPCOUNT) && mip_count > 0 ? mip_count : 1;
  if (levels > full_chain_levels(width, height)) return refuse(error, "DDS mip count beyond the chain");
  bool cube = (caps2 & DDSCAPS2_CUBEMAP) != 0;
  if (cube && ((caps2 & DDSCAPS2_ALL_FACES) != DDSCAPS2_ALL_FACES || width != height))
    return refuse(error, "DDS cube map without all six square faces");

  Image image;
  image.format = format;
  image.width = width;
  image.height = height;
  image.levels = levels;
  image.cube = cube;
  std::size_t at = 4 + DDS_HEADER_SIZE;
  // Planes follow file order, so a level sits at index face * levels + level.
  for (std::uint32_t face = 0; face < image.faces(); ++face)
    for (std::uint32_t level = 0; level < levels; ++level) {
      std::size_t n = level_bytes(format, image.level_width(level), image.level_height(level));
      // `at` starts at 128, which the first check covers, and never passes the file size, so the
      // subtraction cannot wrap as at + n might.
      if (n > file.size() - at) return refuse(error, "DDS file shorter than its levels");
      image.planes.emplace_back(file.begin() + static_cast<std::ptrdiff_t>(at),
                                file.begin() + static_cast<std::ptrdiff_t>(at + n));
      at += n;
    }
  // `out` is assigned only here, so a refused file leaves the caller's image as it was.
  out = std::move(image);
  return true;
}

}  // namespace platform::image
