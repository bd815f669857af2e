/*
 * Holds the recordings as an array of pointers to entries that the list owns, ordered by file
 * time. An entry's number is its position counted from 1; sort rewrites it after each add and
 * remove, so a number kept from before either may name another video. All entries share the one
 * video_player, and releasing or deleting an entry closes whatever it is playing.
 */
#include "game/screens/photo/video_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/compare_text.h"
#include "engine/core/file_list.h"
#include "engine/core/util.h"
#include "engine/core/util_files.h"
#include "engine/media/video_writer.h"
#include "engine/sound/media_reader.h"
#include "engine/sound/sound_man.h"
#include "engine/sound/sound_source.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"

VideoList video_array;
MediaReader video_player;
std::uint32_t video_play_start = 0;

namespace {

constexpr std::int32_t VIDEO_LIST_GROW_STEP = 20;

// Leaves out untouched when the text and its final zero do not fit.
bool copy_path(char* out, const std::string& text) {
  if (text.size() >= VIDEO_PATH_SIZE) return false;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace

// The arguments point at array slots that hold entry pointers, hence the double indirection. The
// high word decides first: high 5, low 1 comes before high 4, low 900.
int compare_video_times(const void* a, const void* b) {
  const VideoEntry& x = **static_cast<VideoEntry* const*>(a);
  const VideoEntry& y = **static_cast<VideoEntry* const*>(b);
  if (x.file_time_high != y.file_time_high) return x.file_time_high > y.file_time_high ? -1 : 1;
  if (x.file_time_low != y.file_time_low) return x.file_time_low > y.file_time_low ? -1 : 1;
  return 0;
}

// --- VideoEntry ---

VideoEntry::VideoEntry() = default;
VideoEntry::~VideoEntry() { release(); }

// May run twice on one entry, as it does when the list calls it before delete: the thumbnail is
// null by then.
void VideoEntry::release() {
  if (video_player.is_open()) video_player.close();
  if (thumbnail) texture_manager.release(thumbnail);
  thumbnail = nullptr;
}

void VideoEntry::play() {
  if (video_player.is_open()) video_player.close();
  video_player.open(path, &sound_man.music_source);
  video_play_start = 0;
  if (video_player.has_audio_output()) {
    // Looked up after open, which gets the address of music_source and so can change it.
    SoundSource& source = *sound_man.music_source;
    source.set_position(platform::Vector{0.0f, 0.0f, 0.0f});
    source.set_relative(1);
  }
}

// out must hold VIDEO_PATH_SIZE bytes. A path starting VIDEO\QV07 gives VIDEO\QV07s.JPG for the
// small picture; a name that does not fit gives an empty string.
char* VideoEntry::thumbnail_name(char* out, bool large) const {
  std::string name = path;
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  name += large ? ".JPG" : "s.JPG";
  if (!copy_path(out, name)) out[0] = '\0';
  return out;
}

// --- VideoList ---

VideoList::VideoList() : entries(sizeof(VideoEntry*), VIDEO_LIST_GROW_STEP) {}

void VideoList::init() {
  clear();
  if (!Util::folder_exists(VIDEO_FOLDER)) create_folder(VIDEO_FOLDER);
  // Sorted by name without case, so equal times keep one order everywhere.
  FileList list;
  list.scan(std::string(VIDEO_FOLDER) + "*" + VIDEO_EXTENSION, true);
  for (std::int32_t i = list.count(); i >= 1; --i) {
    const FileListEntry& file = *list.entry(i);
    auto* video = new VideoEntry;
    // A folder named like a recording is no recording.
    if (!copy_path(video->path, std::string(VIDEO_FOLDER) + file.name) || Util::folder_exists(video->path)) {
      delete video;
      continue;
    }
    video->file_time_low = file.time_low;
    video->file_time_high = file.time_high;
    // The array's elements are pointers, so add takes the address of the pointer.
    entries.add(&video);
  }
  sort();
}

void VideoList::clear() {
  // Runs from the top down, so a removal does not shift the positions still to be visited.
  for (std::int32_t n = entries.count(); n >= 1; --n) {
    if (VideoEntry* video = entry(n)) {
      video->release();
      delete video;
    }
    entries.remove_at(n);
  }
  entries.clear(true);
}

// The new entry's file times are 0, which sorts it behind recordings with a real time. The list
// keeps ownership of the returned pointer; null means the path was too long.
VideoEntry* VideoList::add(const char* path) {
  auto* video = new VideoEntry;
  if (!copy_path(video->path, path ? path : "")) {
    delete video;
    return nullptr;
  }
  entries.add(&video);
  sort();
  return video;
}

void VideoList::remove(std::int32_t n) {
  VideoEntry* video = entry(n);
  if (n < 1 || n > entries.count()) return;
  if (video) {
    video->release();
    delete video;
  }
  entries.remove_at(n);
  // Closes the gap in the numbers: after removing 2 of 4, the old 3 and 4 become 2 and 3.
  sort();
}

bool VideoList::next_free_name(const char* base, char* out) const {
  char name[VIDEO_PATH_SIZE];
  for (int n = 0; n < MAX_NUMBER; ++n) {
    const int length = std::snprintf(name, sizeof name, "%s%s%02d%s", VIDEO_FOLDER, base, n, VIDEO_EXTENSION);
    if (length <= 0 || length >= VIDEO_PATH_SIZE) return false;
    // Only the list is asked, not the disk. With QV00 and QV02 listed, the result is QV01.
    if (find(name)) continue;
    std::memcpy(out, name, std::size_t(length) + 1);
    return true;
  }
  return false;
}

VideoEntry* VideoList::find(const char* path) const {
  for (std::int32_t n = entries.count(); n >= 1; --n) {
    VideoEntry* video = entry(n);
    if (video && compare_ignore_case(video->path, path) == 0) return video;
  }
  return nullptr;
}

void VideoList::sort() {
  // Empty positions go last; the rest newest first, stable for equal times.
  std::vector<VideoEntry*> all;
  for (std::int32_t n = 1; n <= entries.count(); ++n) all.push_back(entry(n));
  std::stable_sort(all.begin(), all.end(), [](VideoEntry* a, VideoEntry* b) {
    // Two empty positions compare as equal, which the ordering rules of stable_sort require.
    if (!a || !b) return a != nullptr && b == nullptr;
    return compare_video_times(&a, &b) < 0;
  });
  for (std::int32_t n = 1; n <= entries.count(); ++n) {
    // Sorting works on a copy of the pointers, which is then written back slot by slot.
    entries.set_at(n, &all[std::size_t(n - 1)]);
    if (VideoEntry* video = all[std::size_t(n - 1)]) video->number = static_cast<std::uint16_t>(n);
  }
}

// Null covers both a position without a slot and a slot that holds no entry.
VideoEntry* VideoList::entry(std::int32_t n) const {
  const void* slot = entries.item(n);
  return slot ? *static_cast<VideoEntry* const*>(slot) : nullptr;
}
