/*
 * Synthesises a sine tone as interleaved 16-bit samples and encodes it to a file, making the
 * parent directories first.
 */
#pragma once
// Writes a short Ogg Vorbis tone below a test's game root.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/media/ogg_vorbis_writer.h"

inline bool write_tone_ogg(const std::filesystem::path& file, double seconds, int rate = 22050,
                           int channels = 1, double hz = 330.0) {
  std::filesystem::create_directories(file.parent_path());
  // The cast drops a partial frame: 0.5 s at 22050 Hz gives 11025 frames, each holding one equal
  // sample per channel.
  const int frames = static_cast<int>(seconds * rate);
  std::vector<std::int16_t> pcm;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      pcm.push_back(static_cast<std::int16_t>(9000 * std::sin(i * hz * 6.283185307 / rate)));
  return platform::write_ogg_vorbis(file.string(), pcm, channels, rate);
}
