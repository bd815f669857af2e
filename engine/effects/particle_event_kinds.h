#pragma once
// The event kinds by the value they hold: one number range, two colours or
// a vector range.
#include "engine/effects/particle_event.h"

class PairEvent : public ParticleEvent {
 public:
  using ParticleEvent::ParticleEvent;
  void apply(Particle& particle) override;
  // One value drawn from the pair; colour channels truncated to a byte.
  float draw() const;
  ValueRange value;

 protected:
  void read_value(ParticleLexer& lexer) override;
};

class ColorEvent : public ParticleEvent {
 public:
  ColorEvent() : ParticleEvent(EVENT_COLOR) {}
  void apply(Particle& particle) override;
  // Red, green, blue on one random point between the two colours; alpha a
  // whole number between the two alphas.
  void draw(std::uint8_t out[4]) const;
  ColorRange value;

 protected:
  void read_value(ParticleLexer& lexer) override;
};

class VelocityEvent : public ParticleEvent {
 public:
  VelocityEvent() : ParticleEvent(EVENT_VELOCITY) {}
  void apply(Particle& particle) override;
  Vector draw() const;
  VectorRange value;

 protected:
  void read_value(ParticleLexer& lexer) override;
};

template <ParticleEventKind KIND>
class SinglePairEvent : public PairEvent {
 public:
  SinglePairEvent() : PairEvent(KIND) {}
};

using SizeEvent = SinglePairEvent<EVENT_SIZE>;
using ColorRedEvent = SinglePairEvent<EVENT_COLOR_RED>;
using ColorGreenEvent = SinglePairEvent<EVENT_COLOR_GREEN>;
using ColorBlueEvent = SinglePairEvent<EVENT_COLOR_BLUE>;
using ColorAlphaEvent = SinglePairEvent<EVENT_COLOR_ALPHA>;
using VelocityXEvent = SinglePairEvent<EVENT_VELOCITY_X>;
using VelocityYEvent = SinglePairEvent<EVENT_VELOCITY_Y>;
using VelocityZEvent = SinglePairEvent<EVENT_VELOCITY_Z>;

// Resets the particle's event clock, which cannot be faded.
class EventTimerEvent : public PairEvent {
 public:
  EventTimerEvent() : PairEvent(EVENT_EVENT_TIMER) {}
  void apply(Particle& particle) override;
  bool supports_fade() const override { return false; }
};
