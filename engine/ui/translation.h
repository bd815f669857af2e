#pragma once
// An optional map from a text to its replacement, RESOURCE\TRANSLAT.RES:
// records "source|translation~", one a line. Without the file every lookup
// returns its input.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class Translation {
 public:
  static constexpr const char* PATH = "RESOURCE\\TRANSLAT.RES";

  // Reads the file when it exists; one that exists but cannot be opened is fatal.
  void load();
  // The same from memory; name stands for the file in warnings.
  void load_memory(const char* name, const char* bytes, std::size_t n);
  void free();

  // The translation of text, or text itself.
  const char* lookup(const char* text) const;
  bool loaded() const { return loaded_ != 0; }
  std::int32_t count() const { return static_cast<std::int32_t>(pairs_.size()); }

 private:
  struct Pair {
    const char* source;
    const char* translation;
  };
  void parse(const char* name);

  std::uint8_t loaded_ = 0;
  std::vector<char> buffer_;
  std::vector<Pair> pairs_;
  // By first byte: the 1-based position of the first pair whose source
  // begins with it, 0 for none.
  std::array<std::int16_t, 256> first_{};
};
