/*
 * Walks the chunks of a RIFF image in order, keeps the format it finds and stops at the first data
 * chunk, recording where its samples lie without copying them. The format chunk must come first,
 * because the frame size computed from it is needed to trim the data.
 */
#include "platform/audio/riff_wave.h"

#include <cstring>

#include "platform/audio/audio_backend.h"

namespace platform {
namespace {

// Reads little-endian bytes one by one, so neither alignment nor host byte order matters: 44 AC 00
// 00 (hex) gives 44100. The top byte is widened before its shift to keep it out of the sign bit of
// an int.
std::uint32_t u32_at(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16_at(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

bool fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

bool read_format(const std::uint8_t* chunk, std::uint32_t size, RiffWave& out, std::string* error) {
  // The fields read below end at byte 16; a longer chunk is accepted and its extra bytes are
  // ignored.
  if (size < 16) return fail(error, "WAVE format chunk too short");
  if (u16_at(chunk) != 1) return fail(error, "WAVE data is not PCM");
  out.channels = u16_at(chunk + 2);
  out.frequency = u32_at(chunk + 4);
  out.bits = u16_at(chunk + 14);
  if (out.channels != 1 && out.channels != 2) return fail(error, "WAVE channel count not 1 or 2");
  if (out.bits != 8 && out.bits != 16) return fail(error, "WAVE sample size not 8 or 16 bits");
  if (out.frequency == 0 || out.frequency > 384000) return fail(error, "WAVE sample rate out of range");
  const bool stereo = out.channels == 2;
  if (out.bits == 8)
    out.format = stereo ? AUDIO_FORMAT_STEREO8 : AUDIO_FORMAT_MONO8;
  else
    out.format = stereo ? AUDIO_FORMAT_STEREO16 : AUDIO_FORMAT_MONO16;
  return true;
}

}  // namespace

bool RiffWave::parse(const std::uint8_t* image, std::size_t size, RiffWave& out, std::string* error) {
  out = RiffWave{};
  if (!image || size < 12) return fail(error, "WAVE image too short");
  if (std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0)
    return fail(error, "not a RIFF WAVE image");
  // The RIFF length may overstate the image; never look past either end.
  std::size_t end = size;
  // Added in 64 bits, since a length near 4 GiB would wrap to a small number in 32.
  const std::uint64_t riff_end = 8ull + u32_at(image + 4);
  if (riff_end < end) end = static_cast<std::size_t>(riff_end);
  if (end < 12) return fail(error, "RIFF length shorter than its header");
  bool have_format = false;
  std::size_t pos = 12;
  // Both values are unsigned, so `pos` must not exceed `end` here; the checks in the loop keep it
  // so.
  while (end - pos >= 8) {
    const std::uint8_t* header = image + pos;
    const std::uint32_t chunk_size = u32_at(header + 4);
    pos += 8;
    if (chunk_size > end - pos) return fail(error, "WAVE chunk runs past the end of the image");
    if (std::memcmp(header, "fmt ", 4) == 0) {
      if (!read_format(image + pos, chunk_size, out, error)) return false;
      have_format = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      if (!have_format) return fail(error, "WAVE data chunk before its format chunk");
      const std::uint32_t frame = out.channels * (out.bits / 8u);
      out.data_offset = pos;
      // Drops a trailing partial frame: 16-bit stereo has 4-byte frames, so 1003 bytes become
      // 1000.
      out.data_size = chunk_size - chunk_size % frame;
      return true;
    }
    // Chunks start at even offsets, so a 5-byte chunk advances by 6. That pad byte can carry `pos`
    // one past `end`, which the next line catches.
    pos += chunk_size + (chunk_size & 1u);
    if (pos > end) break;
  }
  return fail(error, have_format ? "WAVE image has no data chunk" : "WAVE image has no format chunk");
}

}  // namespace platform
