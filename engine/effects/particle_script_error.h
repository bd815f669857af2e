#pragma once
// The one kind of failure the particle compiler throws: the message that
// becomes the compile's result text.
#include <cstddef>

class ParticleScriptError {
 public:
  static constexpr std::size_t TEXT_SIZE = 256;

  // The text is cut to TEXT_SIZE - 1 characters.
  explicit ParticleScriptError(const char* text);
  const char* text() const { return text_; }

 private:
  char text_[TEXT_SIZE];
};

[[noreturn]] void throw_script_error(const char* text);
