#pragma once
// Encodes 16-bit PCM into an Ogg Vorbis file: how the data kit makes the
// game's music and ambience pieces, and how tests make media to stream.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// `samples` holds interleaved frames of `channels` (1 or 2) channels.
bool write_ogg_vorbis(const std::string& real_path, const std::vector<std::int16_t>& samples, int channels,
                      int sample_rate, std::string* error = nullptr);

}  // namespace platform
