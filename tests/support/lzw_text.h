#pragma once
// LZW streams of byte strings, as saved games hold their bodies, for file
// fixtures in tests.
#include <cstdint>
#include <string>

#include "engine/core/lzw_codec.h"

inline std::string lzw_stream(const std::string& data) {
  LzwCodec codec;
  const auto* p = reinterpret_cast<const std::uint8_t*>(data.data());
  const std::uint64_t bits = codec.compressed_size(p, data.size());
  std::string out((bits + 7) / 8 + 7, '\0');
  codec.compress(p, data.size(), reinterpret_cast<std::uint8_t*>(out.data()), out.size());
  out.resize((bits + 7) / 8);
  return out;
}

// What the stream decodes to, up to `limit` bytes; empty for a damaged stream.
inline std::string lzw_decoded(const std::string& stream, std::uint64_t limit) {
  LzwCodec codec;
  const auto* p = reinterpret_cast<const std::uint8_t*>(stream.data());
  const std::int64_t n = codec.decompress(p, stream.size(), nullptr, limit);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) codec.decompress(p, stream.size(), reinterpret_cast<std::uint8_t*>(out.data()), out.size());
  return out;
}
