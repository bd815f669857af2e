#pragma once
// The recorded videos: VIDEO\<base><NN> with the recordings' extension, each
// with two JPEG thumbnails of its first frame beside it (<name>.JPG, 400 x
// 300, and <name>s.JPG, 160 x 120). The list is read at start-up, newest
// first, and kept in step by the recording panel (add) and the album
// (remove); videos recorded during the run come after those found.
#include <cstdint>

#include "engine/core/dyn_array.h"

class MediaReader;
class Texture;

inline constexpr int VIDEO_PATH_SIZE = 261;
inline constexpr const char* VIDEO_FOLDER = "VIDEO\\";
// The recording panel's base name: VIDEO\QV00 to VIDEO\QV99.
inline constexpr const char* VIDEO_BASE_NAME = "QV";

class VideoEntry {
 public:
  static constexpr int SMALL_THUMBNAIL[2] = {160, 120};
  static constexpr int LARGE_THUMBNAIL[2] = {400, 300};
  // Samples read at most while looking for the first frame.
  static constexpr int MAX_THUMBNAIL_SAMPLES = 1000;

  VideoEntry();
  ~VideoEntry();
  VideoEntry(const VideoEntry&) = delete;
  VideoEntry& operator=(const VideoEntry&) = delete;

  // Stops a playing video (whichever it is) and lets go of the thumbnail.
  void release();
  // Plays the video in `video_player`, its sound in the music's place.
  void play();
  // Records the screen into this entry's file; false (nothing recording)
  // when the writer could not be opened.
  bool start_recording();
  // The path cut at its last ".", "s" when not large, then ".JPG".
  char* thumbnail_name(char* out, bool large) const;
  // Both thumbnails from the first video frame; false when the video does not open.
  bool make_thumbnails();

  std::uint16_t number = 0;
  char path[VIDEO_PATH_SIZE] = {};
  std::uint32_t file_time_low = 0, file_time_high = 0;
  Texture* thumbnail = nullptr;
};

// Later file time first (high word, then low); equal times compare equal.
int compare_video_times(const void* a, const void* b);

class VideoList {
 public:
  static constexpr int MAX_NUMBER = 100;

  VideoList();
  ~VideoList() { clear(); }
  VideoList(const VideoList&) = delete;
  VideoList& operator=(const VideoList&) = delete;

  // The videos in VIDEO\ (made when missing), newest first.
  void init();
  void clear();
  VideoEntry* add(const char* path);
  // Entry n released, freed and its position removed; the list sorted again.
  void remove(std::int32_t n);
  // VIDEO\<base>NN + extension for the first NN (00-99) no entry holds into
  // `out` (VIDEO_PATH_SIZE); false when all 100 are taken.
  bool next_free_name(const char* base, char* out) const;
  VideoEntry* find(const char* path) const;
  void sort();
  bool is_free(std::int32_t n) const { return entry(n) == nullptr; }
  VideoEntry* entry(std::int32_t n) const;
  std::int32_t count() const { return entries.count(); }

 private:
  DynArray entries;  // of VideoEntry pointers
};

extern VideoList video_array;
// The one reader that plays videos for the album.
extern MediaReader video_player;
// Real time (ms) at which the album began showing the playing video; 0 = not yet.
extern std::uint32_t video_play_start;
