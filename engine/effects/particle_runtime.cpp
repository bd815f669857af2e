// ParticleEmitter::update: advancing, aging and emitting the particles of
// every sequence each frame.
#include <cmath>
#include <numbers>

#include "engine/core/util.h"
#include "engine/effects/particle_emitter.h"
#include "engine/effects/particle_event.h"
#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/render/vector_math.h"

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;
// One full turn, so a speed of 1 means one revolution per second.
constexpr float TURN_TO_RADIANS = 360.0f * DEGREES_TO_RADIANS;

Vector draw_vector(const VectorRange& r) {
  // Braced initialisers are evaluated left to right, which fixes the order of the random draws as
  // x, y, z.
  return {util.random_float_range(r.min.x, r.max.x), util.random_float_range(r.min.y, r.max.y),
          util.random_float_range(r.min.z, r.max.z)};
}

float draw(const ValueRange& r) { return util.random_float_range(r.a, r.b); }

// The values draw and draw_vector give for draws already taken.
float in_range(std::int32_t r, const ValueRange& range) { return Util::float_in_range(r, range.a, range.b); }

Vector in_range(const std::int32_t* r, const VectorRange& range) {
  // Uses up three consecutive draws, one for each axis.
  return {Util::float_in_range(r[0], range.min.x, range.max.x),
          Util::float_in_range(r[1], range.min.y, range.max.y),
          Util::float_in_range(r[2], range.min.z, range.max.z)};
}

// std::fmod, without the call when x is already smaller than y (then fmod
// gives x exactly).
float remainder_of(float x, float y) { return std::fabs(x) < std::fabs(y) ? x : std::fmod(x, y); }

std::uint8_t channel_after(std::uint8_t channel, float rate, float dt) {
  const float v = float(channel) + rate * dt;
  // Clamped while still a float, because converting a value outside the byte range is undefined. A
  // channel of 250 rising by 100 per second for 0.1 s ends at 255.
  if (v >= 255.0f) return 255;
  return v > 0.0f ? std::uint8_t(v) : 0;
}

// Events whose time has come, in list order. An EVENTTIMER event moves the
// particle's clock; later events are then taken from the first event at or
// after the new clock. A jump back to the timer's own position or before it
// takes effect from the next step, so no timer can keep a step looping.
void apply_due_events(const ParticleSequence& sequence, Particle& p) {
  const std::int32_t n = sequence.event_count();
  // The position of the first event not yet applied; it lies past the end once all are done.
  std::int32_t i = p.next_event;
  while (i <= n) {
    ParticleEvent* e = sequence.event(i);
    // Stops at the first event still in the future, which relies on the list being sorted by time.
    if (e->time > p.event_clock) break;
    const float before = p.event_clock;
    e->apply(p);
    if (p.event_clock != before) {
      std::int32_t j = 0;
      // With events at times 0, 1 and 2, a timer in third place that sets the clock to 0.5 finds
      // position 2 and resumes there next step. A timer in first place that sets it to 1.5 finds
      // position 3, so the second event is skipped.
      for (std::int32_t k = 1; k <= n && j == 0; ++k)
        if (sequence.event(k)->time >= p.event_clock) j = k;
      if (j != 0 && j <= i) {
        i = j;
        break;
      }
      if (j != 0) i = j - 1;
    }
    ++i;
  }
  p.next_event = std::int16_t(i);
}

// Turns about the coordinate origin, so callers pass a vector relative to their centre.
void turn_about(Vector& v, const Vector& axis, float angle) {
  Matrix r;
  matrix_rotation_axis(r, axis, angle);
  vector_transform(v, r);
}

}  // namespace

void ParticleEmitter::update(float dt, View3D* view) {
  if (enabled == 0) return;
  // The quads are built anew each frame, so last frame's must go first.
  if (plane != nullptr) plane->clear();
  make_run_states();
  Frame frame;
  frame.dt = dt;
  frame.attach_mode = attach_mode;
  frame.source_blend = source_blend;
  frame.dest_blend = dest_blend;
  // Without an actor the particles are placed as if it stood at the origin.
  if (actor != nullptr) {
    frame.world = actor->transform.world_matrix();
    frame.sector = actor->sector;
  }
  for (std::int32_t i = sequences.count(); i >= 1; --i) {
    ParticleSequence& s = *sequence(i);
    ParticleSequenceState& state = run_states[std::size_t(i - 1)];
    // Here particles live in world coordinates and start at the emitter. In the other modes they
    // are kept relative to the emitter, and motion runs from the new position back to the previous
    // one: a move from x = 4 to x = 5 gives -1, which leaves particles behind.
    if (attach_mode == ATTACH_WORLD || s.model_particles != 0) {
      frame.origin = position;
      frame.motion = Vector{};
    } else {
      frame.origin = Vector{};
      vector_subtract(frame.motion, previous_position, position);
    }
    advance_sequence(s, state, frame);
    // Without a view the particles still age, move and spawn; only the drawing is left out.
    if (view == nullptr) continue;
    if (s.model_particles != 0)
      turn_model_particles(s, state, *view, frame);
    else
      draw_quads(s, state, *view, frame);
  }
}

void ParticleEmitter::advance_sequence(ParticleSequence& s, ParticleSequenceState& state, const Frame& in) {
  Frame frame = in;
  if (frame.attach_mode == ATTACH_PARENTED) {
    Matrix inverse;
    // The motion is in world coordinates while parented particles are kept in the actor's space,
    // hence the inverse.
    matrix_inverse(inverse, frame.world);
    vector_transform(frame.motion, inverse);
  }
  const float dt = frame.dt;
  // Runs downward, so removing a slot does not disturb those still to be visited.
  for (std::int32_t i = state.slot_count(); i >= 1; --i) {
    Particle* p = state.live(i);
    if (p == nullptr) continue;
    if (!step_particle(*p, frame)) {
      if (p->actor != nullptr) delete_particle_actor(p->actor);
      state.particles.remove(i);
      state.live_count -= 1;
      continue;
    }
    if (s.frame_count > 1 && s.model_particles == 0) {
      if (p->frame_timer + dt < s.frame_period) {
        p->frame_timer += dt;
      } else {
        // Moves on by at most one frame per step, however long dt is. In script order the last
        // frame wraps to the first: with four frames, 3 is followed by 0.
        p->frame = std::int16_t(s.random_frame != 0 ? util.random(std::uint32_t(s.frame_count))
                                                    : (p->frame + 1) % s.frame_count);
        p->frame_timer = 0.0f;
      }
    }
    // Drawn afresh for each particle in each step. step_particle has already moved the particle,
    // so this pull shows in its position from the next step.
    const Vector g = draw_vector(s.gravity);
    p->velocity = {p->velocity.x + dt * g.x, p->velocity.y + dt * g.y, p->velocity.z + dt * g.z};
    if (s.has_rotation != 0) {
      Vector centre;
      vector_add(centre, s.rotation_center, frame.origin);
      Vector arm;
      vector_subtract(arm, p->position, centre);
      // An orbit_speed of 0.5 over 0.1 s turns the arm by 18 degrees.
      turn_about(arm, s.rotation_axis, dt * p->orbit_speed * TURN_TO_RADIANS);
      vector_add(p->position, centre, arm);
      // step_particle placed the actor before the turn, so it has to be placed again.
      if (p->actor != nullptr) p->actor->set_position_vector(p->position);
    }
    apply_due_events(s, *p);
  }

  // Comes after the loop above, so a stopped or delayed sequence still ages its particles.
  // time_delay is added to a time in milliseconds.
  if (state.finished != 0 || float(clock_ms()) < float(state.start_time) + s.time_delay) return;
  const float rate = draw(s.emit_rate);
  std::int32_t n = whole_number(rate * dt);
  // Keeps the fraction that whole particles leave over. At 1.5 per step, starting with no carry,
  // three steps emit 1, 1 and 2 and leave 0.5.
  state.carry += rate * dt - float(n);
  if (state.carry > 1.0f) {
    const std::int32_t whole = whole_number(state.carry);
    n += whole;
    state.carry -= float(whole);
  }
  for (std::int32_t i = 0; i < n; ++i) {
    // Limits the particles alive at once; what this step could not emit is dropped, not carried
    // over.
    if (state.live_count >= s.particle_limit) break;
    Vector origin = frame.origin;
    if (frame.attach_mode == ATTACH_SPREAD) {
      Vector along;
      // Spaces the new particles along the path covered in this frame: four of them start at 0,
      // 0.25, 0.5 and 0.75 of the motion.
      vector_scale(along, frame.motion, float(i) / float(n));
      vector_add_to(origin, along);
    }
    spawn_particle(s, state, origin, frame);
    if (s.burst != 0) {
      state.emitted += 1;
      // A burst counts every particle it has emitted, dead ones too, and stays finished until
      // start() resets the count.
      if (state.emitted >= s.particle_limit && state.finished == 0) {
        state.finished = 1;
        break;
      }
    }
  }
}

bool ParticleEmitter::step_particle(Particle& p, const Frame& frame) {
  float dt = frame.dt;
  // Used up in the first step, so particles born in the same frame do not advance in lockstep.
  if (p.head_start > 0.0f) {
    dt += p.head_start;
    p.head_start = 0.0f;
  }
  p.age += dt;
  p.event_clock += dt;
  // False tells advance_sequence to delete the particle. A lifetime of 0 ends at the first step.
  if (p.age >= p.lifetime) return false;
  Vector moved;
  vector_scale(moved, p.velocity, dt);
  vector_add_to(p.offset, moved);
  if (frame.attach_mode == ATTACH_WORLD) {
    vector_add_to(p.position, moved);
  } else {
    // Limits the trailing shift to a length of 0.1 per step: a motion of length 0.5 gives k = 5
    // and is scaled to 0.1, while one of 0.1 or less is applied in full. ATTACH_SPREAD takes the
    // whole motion.
    float k = 10.0f * length(frame.motion);
    if (k <= 1.0f || frame.attach_mode == ATTACH_SPREAD) k = 1.0f;
    Vector trail;
    vector_scale(trail, frame.motion, 1.0f / k);
    vector_add_to(p.offset, trail);
    // A copy is turned and p.offset is not, otherwise the angle would add up from step to step.
    Vector offset = p.offset;
    if (p.actor != nullptr) turn_about(offset, Vector{0, 0, 1}, p.actor->first_angle());
    vector_add(p.position, frame.origin, offset);
  }
  p.size += p.size_rate * dt;
  for (int c = 0; c < 4; ++c) p.colour[c] = channel_after(p.colour[c], p.colour_rates[c], dt);
  // Follows the move, so this step's displacement used the velocity from before the change.
  p.velocity = {p.velocity.x + p.velocity_rate.x * dt, p.velocity.y + p.velocity_rate.y * dt,
                p.velocity.z + p.velocity_rate.z * dt};
  if (p.actor != nullptr) {
    Actor& a = *p.actor;
    a.set_position_vector(p.position);
    a.scale = p.size;
    a.set_first_angle(a.first_angle());
    // The plane takes blue, green, red, alpha, so the first and third channels swap places.
    const std::uint8_t device[4] = {p.colour[2], p.colour[1], p.colour[0], p.colour[3]};
    if (a.plane != nullptr) {
      a.plane->set_color(device);
      a.plane->mark_changed(Plane::CHANGED_MATERIALS);
    }
  }
  return true;
}

void ParticleEmitter::spawn_particle(ParticleSequence& s, ParticleSequenceState& state, const Vector& origin,
                                     const Frame& frame) {
  // Built in its zeroed slot: a record built on the stack and copied in was
  // read back whole just after being written field by field, which stalls.
  Particle& fresh = *static_cast<Particle*>(state.particles.add());
  fresh.in_use = 1;
  // Size 1 and opaque white hold unless an event due at birth sets something else.
  fresh.size = 1.0f;
  for (std::uint8_t& c : fresh.colour) c = 255;
  // The nine draws every particle takes, in their order, at once.
  std::int32_t r[9];
  // Each field has fixed places in r: 0 lifetime, 1 to 3 radius, 4 to 6 direction, 7 orbit and 8
  // spin.
  util.random15_run(r);
  fresh.lifetime = in_range(r[0], s.lifetime);
  vector_add(fresh.offset, in_range(&r[1], s.emit_radius), s.offset);
  if (frame.attach_mode == ATTACH_SPREAD) {
    // The point along the path goes into the offset, because later steps rebuild the position from
    // frame.origin and the offset and would otherwise lose it.
    vector_add_to(fresh.offset, origin);
    fresh.position = fresh.offset;
  } else {
    vector_add(fresh.position, origin, fresh.offset);
  }
  fresh.velocity = in_range(&r[4], s.spawn_dir);
  fresh.orbit_speed = in_range(r[7], s.rotation_speed);
  fresh.spin_speed = in_range(r[8], s.self_rot_speed);
  // A remainder by zero is not a number, hence the test. The remainder keeps the head start below
  // the lifetime: a draw of 0.07 with a lifetime of 0.05 gives 0.02.
  if (fresh.lifetime != 0.0f)
    fresh.head_start = remainder_of(util.random_float_range(0.0f, frame.dt), fresh.lifetime);
  fresh.next_event = 1;
  // The clock is still 0, so events at time 0 take effect before the particle is first drawn.
  apply_due_events(s, fresh);
  state.live_count += 1;
  // Made last, when the record already holds its position and whatever the first events set.
  if (s.model_particles != 0) make_model_actor(s, fresh, frame.sector);
}
