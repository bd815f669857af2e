// Picture files made into textures from arbitrary bytes. The first byte picks
// the decoder (by the file's first bytes, or by the extension DDS, TGA or
// JPG), the options (cube, forced 32 bits, levels 0 to 7) and whether the
// adapter samples compressed formats (missing levels then encoded in DXT).
// Whatever the bytes, a picture is refused or becomes a texture with the
// levels asked for.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/texture_file.h"
#include "platform/gfx/fake/fake_adapter.h"
#include "platform/gfx/fake/fake_device.h"
#include "platform/image/image_file.h"

namespace gfx = platform::gfx;
namespace image = platform::image;

namespace {

// Bigger pictures only make the run slow: the level chain and the encoder
// see nothing new past this.
constexpr std::uint64_t MAX_FUZZ_PIXELS = 256 * 256;

std::unique_ptr<gfx::Adapter> sampling_adapter;

void set_up_device() {
  renderer.device = std::make_unique<gfx::FakeDevice>(0, gfx::VertexProcessing::Hardware, gfx::PresentParams{},
                                                      std::make_shared<gfx::FakeBehaviour>(),
                                                      std::make_shared<std::vector<std::string>>());
  sampling_adapter = std::make_unique<gfx::FakeAdapter>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (set_up_device(), true);
  (void)ready;
  if (size < 1) return 0;
  const std::uint8_t pick = data[0];
  const std::span<const std::uint8_t> file(data + 1, size - 1);
  TextureFileOptions options;
  options.cube = pick & 1;
  options.force_32bit = pick & 2;
  options.levels = (pick >> 3) & 7;
  static const char* const EXTENSIONS[] = {"", "dds", "tga", "jpg"};
  const char* extension = EXTENSIONS[pick >> 6];
  image::Image img;
  std::string error;
  const bool read = *extension ? image::read_image_file(extension, file, img, &error)
                               : image::read_image_memory(file, img, &error);
  if (!read) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (std::uint64_t(img.width) * img.height > MAX_FUZZ_PIXELS) return 0;
  if (pick & 4) renderer.adapter = std::move(sampling_adapter);
  std::shared_ptr<gfx::DeviceTexture> texture;
  const bool made = create_texture_from_decoded(img, options, &texture, &error);
  if (renderer.adapter) sampling_adapter = std::move(renderer.adapter);
  if (!made) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  const std::uint32_t full = image::full_chain_levels(img.width, img.height);
  const std::uint32_t wanted = options.levels == 0 || options.levels > full ? full : options.levels;
  if (!texture || img.levels != wanted || texture->level_count() != wanted) __builtin_trap();
  return 0;
}
