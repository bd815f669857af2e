#pragma once
// Streams the audio of a compressed media file into a sound source: each
// decoded block becomes one auto-release buffer queued on the source, read
// about 200 ms ahead of the playing position. Video streams are not read.
#include <cstdint>
#include <vector>

#include "platform/media/media_decoder.h"

class SoundSource;

class MediaReader {
 public:
  // Statuses of update().
  static constexpr int NOTHING = 0, PLAYING = 1, FRAME_READY = 2, ENDED = 3, ENDED_WITH_FRAME = 4;
  // How far audio is read ahead of the position, in ms.
  static constexpr std::uint32_t AUDIO_LEAD = 200;

  // The caller's source pointer; the caller owns the source.
  SoundSource** audio_source = nullptr;
  std::uint16_t video_stream = 0;
  std::uint16_t audio_stream = 0;
  std::uint16_t channels = 0;
  std::uint16_t bits = 0;
  std::uint32_t sample_rate = 0;
  std::uint32_t clock_base = 0;  // real time of position 0; 0 = not set
  std::uint32_t last_video_time = 0;
  std::uint32_t last_audio_time = 0;

  MediaReader() = default;
  ~MediaReader() { close(); }
  MediaReader(const MediaReader&) = delete;
  MediaReader& operator=(const MediaReader&) = delete;

  // Opens a game path; the audio plays only when `source` points at a source.
  bool open(const char* path, SoundSource** source);
  int update(std::uint32_t position);
  void seek(std::uint32_t ms);
  void close();

  bool is_open() const { return open_; }
  bool has_video() const { return open_ && video_stream != 0; }
  bool has_audio() const { return open_ && audio_stream != 0; }
  bool has_video_texture() const { return false; }
  bool has_audio_output() const { return open_ && audio_source && *audio_source; }

  // Reads one block: 2 for audio, 0 at the end; `time` gets its start in ms.
  int read_sample(bool decode, std::uint32_t& time);

 private:
  void prime();

  bool open_ = false;
  platform::MediaDecoder decoder_;
  std::vector<std::uint8_t> block_;
};
