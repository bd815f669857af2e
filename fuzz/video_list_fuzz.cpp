// The start-up list of recorded videos and their first-frame thumbnails
// from arbitrary bytes: the input is a recording (seeded with one of the
// game's own), put into VIDEO\ under the panel's name and, by the first
// byte's bits, under a lower-case and an over-long name, beside an empty
// recording and a folder named like one. The list is read as at start-up
// and each entry's thumbnails made and read back. Every entry is a file of
// VIDEO\ within the path limit, numbered in order, and a thumbnail written
// is a picture of its size.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/media/video_writer.h"
#include "engine/render/jpeg_decoder.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_manager.h"
#include "fuzz/fuzz_files.h"
#include "game/screens/photo/video_list.h"
#include "platform/gfx/fake/fake_device.h"

// The decoder library's own log would report every damaged packet.
extern "C" void av_log_set_level(int level);

namespace {

constexpr int QUIET = -8;

// The thumbnails are drawn through textures of the recording fake device.
void set_up_device() {
  static const bool ready = [] {
    auto behaviour = std::make_shared<platform::gfx::FakeBehaviour>();
    behaviour->record_calls = false;
    renderer.device = std::make_unique<platform::gfx::FakeDevice>(
        0, platform::gfx::VertexProcessing::Hardware, platform::gfx::PresentParams{}, behaviour,
        std::make_shared<std::vector<std::string>>());
    texture_manager.init();
    app.media_runtime_available = 1;
    av_log_set_level(QUIET);
    return true;
  }();
  (void)ready;
}

void check_thumbnail(const VideoEntry& video, bool large) {
  char name[VIDEO_PATH_SIZE];
  video.thumbnail_name(name, large);
  if (!name[0]) return;
  std::string real = name;
  for (char& c : real)
    if (c == '\\') c = '/';
  std::error_code ec;
  if (!std::filesystem::exists(fuzz::game_root() / real, ec)) return;
  JpegDecoder decoder;
  const int* size = large ? VideoEntry::LARGE_THUMBNAIL : VideoEntry::SMALL_THUMBNAIL;
  if (!decoder.load_file(name) || decoder.width != size[0] || decoder.height != size[1]) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  set_up_device();
  std::error_code ec;
  std::filesystem::remove_all(fuzz::game_root() / "VIDEO", ec);
  if (size == 0) return 0;
  const std::uint8_t flags = data[0];
  const std::uint8_t* video = data + 1;
  const std::size_t length = size - 1;
  const std::string ext = VIDEO_EXTENSION;
  int files = 1;
  fuzz::put_file("VIDEO/QV00" + ext, video, length);
  if (flags & 1) fuzz::put_file("VIDEO/QV01" + ext, video, 0), ++files;
  if (flags & 2) std::filesystem::create_directories(fuzz::game_root() / ("VIDEO/QV02" + ext), ec);
  if (flags & 4) fuzz::put_file("VIDEO/qv03" + ext, video, length), ++files;
  if (flags & 8) fuzz::put_file("VIDEO/" + std::string(250, 'L') + ext, video, length), ++files;

  video_array.init();
  if (video_array.count() > files) __builtin_trap();
  for (std::int32_t n = 1; n <= video_array.count(); ++n) {
    VideoEntry* entry = video_array.entry(n);
    if (!entry || entry->number != n) __builtin_trap();
    if (std::strncmp(entry->path, VIDEO_FOLDER, std::strlen(VIDEO_FOLDER)) != 0 ||
        std::strchr(entry->path + std::strlen(VIDEO_FOLDER), '\\') || std::strlen(entry->path) >= VIDEO_PATH_SIZE)
      __builtin_trap();
    entry->make_thumbnails();
    check_thumbnail(*entry, false);
    check_thumbnail(*entry, true);
  }
  video_array.clear();
  return 0;
}
