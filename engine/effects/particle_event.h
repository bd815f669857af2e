#pragma once
// A timed property change of a particle sequence: the base of the eleven
// event kinds. The compiler makes and reads events; the runtime applies them.
#include <cstdint>
#include <memory>

#include "engine/effects/particle_values.h"

class ParticleLexer;
struct Particle;
struct ParticleSequence;

enum ParticleEventKind : std::int32_t {
  EVENT_SIZE = 0,
  EVENT_COLOR = 1,
  EVENT_COLOR_RED = 2,
  EVENT_COLOR_GREEN = 3,
  EVENT_COLOR_BLUE = 4,
  EVENT_COLOR_ALPHA = 5,
  EVENT_VELOCITY = 6,
  EVENT_VELOCITY_X = 7,
  EVENT_VELOCITY_Y = 8,
  EVENT_VELOCITY_Z = 9,
  EVENT_EVENT_TIMER = 10,
};
constexpr int PARTICLE_EVENT_KINDS = 11;

class ParticleEvent {
 public:
  explicit ParticleEvent(ParticleEventKind event_kind) : kind(event_kind) {}
  virtual ~ParticleEvent() = default;
  ParticleEvent(const ParticleEvent&) = delete;
  ParticleEvent& operator=(const ParticleEvent&) = delete;

  // Sets the particle's field (unless fading) and the field's rate toward
  // the fade target, or back to 0 without one.
  virtual void apply(Particle& particle) = 0;
  virtual bool supports_fade() const { return true; }
  // The event's own line, from its keyword: keyword "=" value.
  void read(ParticleLexer& lexer);

  ParticleEventKind kind;
  std::uint8_t fade = 0;
  ValueRange time_range;
  float time = 0.0f;  // drawn from time_range when the sequence block closes
  ParticleSequence* sequence = nullptr;
  std::int32_t fade_target = 0;  // 1-based position in the sequence's events, 0 none

 protected:
  // Seconds from this event to its fade target (1 when they coincide); the
  // target itself, null without one.
  const ParticleEvent* target_event() const;
  float time_to_target() const;

  virtual void read_value(ParticleLexer& lexer) = 0;
};

// The keyword of a kind ("SIZE") and the name its messages use ("Size").
const char* particle_event_keyword(ParticleEventKind kind);
const char* particle_event_title(ParticleEventKind kind);

// An empty event of the kind an event keyword names; null for any other word.
std::unique_ptr<ParticleEvent> make_particle_event(const char* word);
