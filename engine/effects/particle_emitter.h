#pragma once
// One particle system: the compiled script's sequences and the emitter's
// place. The compiler's half lives in particle_compiler.cpp.
#include <cstdint>
#include <memory>

#include "engine/core/dyn_array.h"
#include "engine/effects/particle_sequence.h"
#include "engine/effects/particle_values.h"

class ParticleEvent;
class ParticleLexer;

// Upper bounds on what a script may ask for, so that no script exhausts
// memory or overflows the runtime's 16-bit event positions.
constexpr std::int32_t MAX_PARTICLE_LIMIT = 10000;
constexpr std::int32_t MAX_TEXTURE_FRAMES = 1024;
constexpr std::int32_t MAX_SEQUENCE_EVENTS = 32767;

class ParticleEmitter {
 public:
  static constexpr int RESULT_TEXT_SIZE = 256;

  ParticleEmitter() = default;
  ~ParticleEmitter() { release(); }
  ParticleEmitter(const ParticleEmitter&) = delete;
  ParticleEmitter& operator=(const ParticleEmitter&) = delete;

  void init();
  void release();
  // Compiles a NUL-terminated script; on failure the emitter has no sequences.
  bool compile(const char* text);
  void enable() { enabled = 1; }
  void set_position(const Vector& v) {
    previous_position = position;
    position = v;
  }

  std::int32_t sequence_count() const { return sequences.count(); }
  // Sequence i (1-based, script order), null outside the list.
  ParticleSequence* sequence(std::int32_t i) const;

  static std::unique_ptr<ParticleEvent> create_event(const char* word);
  // The message of the last compile run of any emitter.
  static const char* result_text() { return result_text_; }

  std::uint8_t created = 0;
  std::uint8_t enabled = 0;
  std::uint8_t attach_mode = 0;
  std::uint8_t game_clock = 0;
  char name[PARTICLE_NAME_SIZE] = {};
  VectorRange position_range;
  Vector position;
  Vector previous_position;
  float heading = 0.0f;
  std::int16_t source_blend = 0;
  std::int16_t dest_blend = 0;
  std::int32_t owns_sequences = 0;
  std::int32_t share_count = 0;
  ParticleEmitter* sequence_source = nullptr;
  DynArray sequences;  // ParticleSequence pointers

 private:
  void free_sequences();
  void compile_system_block(ParticleLexer& lexer);
  void compile_sequence_block(ParticleLexer& lexer, ParticleSequence& sequence);
  void set_system_property(const char* keyword, ParticleLexer& lexer);
  static void read_event(ParticleLexer& lexer, ParticleSequence& sequence);
  static void read_file_name(ParticleLexer& lexer, ParticleSequence& sequence, bool model);
  static void set_numeric_property(const char* keyword, const ValueRange& v, ParticleSequence& sequence);
  static void set_vector_property(const char* keyword, const VectorRange& v, ParticleSequence& sequence);
  static void set_result(const char* text);

  static char result_text_[RESULT_TEXT_SIZE];
};
