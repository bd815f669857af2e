#pragma once
// Streams the audio of a compressed media file into a sound source: each
// decoded block becomes one auto-release buffer queued on the source, read
// about 200 ms ahead of the playing position. The video stream, when there is
// one and a device to draw on, is decoded in step with the position into a
// dynamic texture that holds the current frame.
#include <cstdint>
#include <vector>

#include "platform/media/media_decoder.h"
#include "platform/media/video_decoder.h"

class SoundSource;
class Texture;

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
  bool has_video_texture() const { return open_ && video_texture_ != nullptr; }
  bool has_audio_output() const { return open_ && audio_source && *audio_source; }

  // The current frame (null without video) and the video's size in pixels.
  Texture* video_texture() const { return video_texture_; }
  std::int32_t video_width() const { return video_texture_ ? video_decoder_.width() : 0; }
  std::int32_t video_height() const { return video_texture_ ? video_decoder_.height() : 0; }

  // Reads the next sample of the stream that is behind: 1 for a video frame
  // (put into the texture when `decode` is set), 2 for an audio block
  // (queued on the source), 0 when both streams have ended; `time` gets its
  // start in ms.
  int read_sample(bool decode, std::uint32_t& time);
  // The same with the frame put into `target` (the thumbnail maker's
  // texture) instead of the reader's own, upright in its top-left corner.
  int read_sample_into(bool decode, Texture* target, std::uint32_t& time);

 private:
  void prime();
  bool open_video(const std::string& real_path);
  int read_audio_sample(std::uint32_t& time);
  int read_video_sample(bool decode, Texture* target, std::uint32_t& time);
  // Frames due at `t`: FRAME_READY when a new one went to the texture,
  // PLAYING when none, ENDED or ENDED_WITH_FRAME at the stream's end.
  int update_video(std::uint32_t t);
  void upload_frame(Texture* target);

  bool open_ = false;
  platform::MediaDecoder decoder_;
  std::vector<std::uint8_t> block_;
  platform::VideoDecoder video_decoder_;
  Texture* video_texture_ = nullptr;
  // The frame read ahead, shown once the position reaches its time.
  std::vector<std::uint8_t> frame_;
  bool video_ended_ = false;
  bool audio_ended_ = false;
};
