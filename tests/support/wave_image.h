/*
 * Assembles a WAVE file in a byte string from the inside out: sample and format bodies are wrapped
 * as chunks, the chunks are joined, and the RIFF header goes in front last because its size covers
 * them. Numbers are split by shifts, so the bytes are little-endian on any host.
 */
#pragma once
// Builds small RIFF WAVE images for sound tests.
#include <cmath>
#include <cstdint>
#include <string>

inline void put_u32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}
inline void put_u16(std::string& s, std::uint16_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>(v >> 8);
}

inline std::string wave_chunk(const char* tag, const std::string& body) {
  std::string s(tag, 4);
  put_u32(s, static_cast<std::uint32_t>(body.size()));
  s += body;
  // Chunks start on even offsets, and the pad byte stays out of the size: a 3-byte body records 3
  // but takes 12 bytes.
  if (body.size() & 1) s += '\0';
  return s;
}

inline std::string wave_format_body(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                                    std::uint16_t bits) {
  std::string f;
  put_u16(f, tag);
  put_u16(f, channels);
  put_u32(f, rate);
  // Bytes per second: 22050 Hz, mono, 16 bits gives 44100.
  put_u32(f, rate * channels * bits / 8);
  put_u16(f, static_cast<std::uint16_t>(channels * bits / 8));
  put_u16(f, bits);
  return f;
}

inline std::string riff_image(const std::string& chunks) {
  std::string s = "RIFF";
  put_u32(s, static_cast<std::uint32_t>(4 + chunks.size()));
  return s + "WAVE" + chunks;
}

// A mono 16-bit tone of `samples` samples at 22050 Hz.
inline std::string tone_wave(int samples, double hz = 440.0) {
  std::string data;
  for (int i = 0; i < samples; ++i)
    put_u16(data, static_cast<std::uint16_t>(
                      static_cast<std::int16_t>(8000 * std::sin(i * hz * 6.2831853 / 22050))));
  return riff_image(wave_chunk("fmt ", wave_format_body(1, 1, 22050, 16)) + wave_chunk("data", data));
}
