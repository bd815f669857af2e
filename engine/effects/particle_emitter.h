#pragma once
// One particle system: the compiled script's sequences, the emitter's place
// and, per sequence, the live particles. The compiler's half lives in
// particle_compiler.cpp, the per-frame run in particle_runtime.cpp and the
// drawing in particle_drawing.cpp.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/dyn_array.h"
#include "engine/effects/particle_sequence.h"
#include "engine/effects/particle_sequence_state.h"
#include "engine/effects/particle_values.h"

class Actor;
class ParticleEvent;
class ParticleLexer;
class Plane;
class Sector;
class View3D;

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

  // Attach modes: how particle positions follow the emitter.
  static constexpr std::uint8_t ATTACH_WORLD = 0;
  static constexpr std::uint8_t ATTACH_TRAIL = 1;
  static constexpr std::uint8_t ATTACH_PARENTED = 2;
  static constexpr std::uint8_t ATTACH_SPREAD = 3;

  void init();
  // Frees particles, sequences (or lets borrowed ones go), the actor and,
  // unless kept, the plane.
  void release(bool keep_plane = false);
  // Compiles a NUL-terminated script; on failure the emitter has no sequences.
  bool compile(const char* text);
  void enable() { enabled = 1; }
  void set_position(const Vector& v) {
    previous_position = position;
    position = v;
  }
  void set_plane(Plane* new_plane) { plane = new_plane; }
  void set_actor(Actor* new_actor) { actor = new_actor; }
  Plane* get_plane() const { return plane; }

  // One frame: advance, emit and (with a view) draw. dt in seconds.
  void update(float dt, View3D* view);
  // Every sequence emits again from now; burst counts start over.
  void start();
  // No more emission; live particles go on until they die.
  void stop();
  std::int32_t particle_count() const;
  // Empties the plane and deletes every particle; every sequence finished.
  void clear();
  // Borrows the other emitter's sequences (its lender's when it borrows too).
  void share_sequences(ParticleEmitter& other);
  // The run state of sequence i (1-based); null before the states exist.
  ParticleSequenceState* run_state(std::int32_t i);
  // The chosen clock's time in ms.
  std::uint32_t clock_ms() const;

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
  Plane* plane = nullptr;
  Actor* actor = nullptr;
  std::vector<ParticleSequenceState> run_states;  // one per sequence, made on first use
  std::vector<ParticleEmitter*> borrowers;        // emitters that borrow these sequences

 private:
  // What advancing and drawing one sequence needs in a frame.
  struct Frame {
    float dt = 0;
    Vector origin;
    Vector motion;
    Matrix world = IDENTITY_MATRIX;  // the emitter actor's
    Sector* sector = nullptr;
    std::uint8_t attach_mode = 0;
    std::int16_t source_blend = 0;
    std::int16_t dest_blend = 0;
  };

  void make_run_states();
  void free_run_states();
  void delete_particles(ParticleSequenceState& state);
  void free_sequences();
  void hand_over_sequences();
  void advance_sequence(ParticleSequence& sequence, ParticleSequenceState& state, const Frame& frame);
  bool step_particle(Particle& p, const Frame& frame);
  void spawn_particle(ParticleSequence& sequence, ParticleSequenceState& state, const Vector& origin,
                      const Frame& frame);
  void draw_quads(ParticleSequence& sequence, ParticleSequenceState& state, View3D& view, const Frame& frame);
  void turn_model_particles(ParticleSequence& sequence, ParticleSequenceState& state, View3D& view,
                            const Frame& frame);
  void make_model_actor(ParticleSequence& sequence, Particle& p, Sector* sector);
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
