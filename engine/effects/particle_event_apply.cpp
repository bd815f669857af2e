// ParticleEvent::apply for the eleven kinds: the runtime half of events.
#include <cstring>

#include "engine/core/util.h"
#include "engine/effects/particle.h"
#include "engine/effects/particle_event_kinds.h"
#include "engine/effects/particle_sequence.h"

namespace {

// The particle's field of a one-number kind, and its rate.
float* pair_field_rate(ParticleEventKind kind, Particle& p) {
  // Kinds that have no single rate of their own, such as EVENT_EVENT_TIMER, give null, and
  // PairEvent::apply then leaves the rates alone.
  switch (kind) {
    case EVENT_SIZE:
      return &p.size_rate;
    case EVENT_COLOR_RED:
    case EVENT_COLOR_GREEN:
    case EVENT_COLOR_BLUE:
    case EVENT_COLOR_ALPHA:
      // The four channel kinds are consecutive, so the difference is the array index:
      // EVENT_COLOR_BLUE gives 4 - 2 = 2.
      return &p.colour_rates[kind - EVENT_COLOR_RED];
    case EVENT_VELOCITY_X:
      return &p.velocity_rate.x;
    case EVENT_VELOCITY_Y:
      return &p.velocity_rate.y;
    case EVENT_VELOCITY_Z:
      return &p.velocity_rate.z;
    default:
      return nullptr;
  }
}

float pair_field(ParticleEventKind kind, const Particle& p) {
  switch (kind) {
    case EVENT_SIZE:
      return p.size;
    case EVENT_COLOR_RED:
    case EVENT_COLOR_GREEN:
    case EVENT_COLOR_BLUE:
    case EVENT_COLOR_ALPHA:
      return p.colour[kind - EVENT_COLOR_RED];
    case EVENT_VELOCITY_X:
      return p.velocity.x;
    case EVENT_VELOCITY_Y:
      return p.velocity.y;
    case EVENT_VELOCITY_Z:
      return p.velocity.z;
    default:
      return 0.0f;
  }
}

void set_pair_field(ParticleEventKind kind, Particle& p, float v) {
  switch (kind) {
    case EVENT_SIZE:
      p.size = v;
      break;
    case EVENT_COLOR_RED:
    case EVENT_COLOR_GREEN:
    case EVENT_COLOR_BLUE:
    case EVENT_COLOR_ALPHA:
      // The cast keeps the low eight bits, so 300 would be stored as 44.
      p.colour[kind - EVENT_COLOR_RED] = std::uint8_t(whole_number(v));
      break;
    case EVENT_VELOCITY_X:
      p.velocity.x = v;
      break;
    case EVENT_VELOCITY_Y:
      p.velocity.y = v;
      break;
    case EVENT_VELOCITY_Z:
      p.velocity.z = v;
      break;
    default:
      break;
  }
}

// Depends on the enum order, red to alpha being 2 to 5; EVENT_COLOR, at 1, stays out.
bool is_channel(ParticleEventKind kind) { return kind >= EVENT_COLOR_RED && kind <= EVENT_COLOR_ALPHA; }

}  // namespace

const ParticleEvent* ParticleEvent::target_event() const {
  return fade_target != 0 && sequence != nullptr ? sequence->event(fade_target) : nullptr;
}

float ParticleEvent::time_to_target() const {
  const ParticleEvent* target = target_event();
  const float d = target != nullptr ? target->time - time : 1.0f;
  // Callers divide by this, so a difference of zero must not get through. Events at 1.0 and 3.5
  // give 2.5.
  return d != 0.0f ? d : 1.0f;
}

float PairEvent::draw() const {
  const float v = util.random_float_range(value.a, value.b);
  // A channel is cut to what the byte field can hold, so a fade heads for a value the field can
  // reach.
  return is_channel(kind) ? float(std::uint8_t(whole_number(v))) : v;
}

void PairEvent::apply(Particle& p) {
  // A fading event keeps the particle's current value as its starting point. The field has to be
  // set before the rate, which is computed from it: size 1 with a target of 3 two seconds later
  // gives a rate of 1 per second.
  if (fade == 0) set_pair_field(kind, p, draw());
  float* rate = pair_field_rate(kind, p);
  if (rate == nullptr) return;
  // The cast is unchecked, so fade_target must name an event of the same class.
  const auto* target = static_cast<const PairEvent*>(target_event());
  *rate = target != nullptr ? (target->draw() - pair_field(kind, p)) / time_to_target() : 0.0f;
}

void ColorEvent::draw(std::uint8_t out[4]) const {
  // One weight serves red, green and blue, which keeps the result on the line between the two
  // colours. The weights add up to 256 and the shift divides by it: w = 64 with reds 200 and 100
  // gives (12800 + 19200) >> 8 = 125.
  const std::int32_t w = util.random(256);
  const Color& a = value.first;
  const Color& b = value.second;
  out[0] = std::uint8_t((w * a.r + (256 - w) * b.r) >> 8);
  out[1] = std::uint8_t((w * a.g + (256 - w) * b.g) >> 8);
  out[2] = std::uint8_t((w * a.b + (256 - w) * b.b) >> 8);
  out[3] = std::uint8_t(util.random_range(a.a, b.a));
}

void ColorEvent::apply(Particle& p) {
  if (fade == 0) draw(p.colour);
  const auto* target = static_cast<const ColorEvent*>(target_event());
  if (target == nullptr) {
    // Also ends a fade that an earlier event started.
    std::memset(p.colour_rates, 0, sizeof p.colour_rates);
    return;
  }
  std::uint8_t goal[4];
  target->draw(goal);
  const float d = time_to_target();
  // Rates are signed and per second: from 255 to 55 in two seconds is -100.
  for (int c = 0; c < 4; ++c) p.colour_rates[c] = (float(goal[c]) - float(p.colour[c])) / d;
}

Vector VelocityEvent::draw() const {
  return {util.random_float_range(value.min.x, value.max.x),
          util.random_float_range(value.min.y, value.max.y),
          util.random_float_range(value.min.z, value.max.z)};
}

void VelocityEvent::apply(Particle& p) {
  // Each axis is drawn separately, so velocities fill the box between min and max.
  if (fade == 0) p.velocity = draw();
  const auto* target = static_cast<const VelocityEvent*>(target_event());
  if (target == nullptr) {
    p.velocity_rate = Vector{};
    return;
  }
  const Vector goal = target->draw();
  const float d = time_to_target();
  p.velocity_rate = {(goal.x - p.velocity.x) / d, (goal.y - p.velocity.y) / d, (goal.z - p.velocity.z) / d};
}

// Sets the clock and no rate; apply_due_events notices the change and looks for its new place in
// the list.
void EventTimerEvent::apply(Particle& p) { p.event_clock = util.random_float_range(value.a, value.b); }
