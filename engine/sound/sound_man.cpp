/*
 * Plays sounds on a fixed set of device sources. An id is looked up in sound_res, which gives
 * settings and a cached buffer; the buffer is queued on a channel or a voice, and an empty queue
 * marks a voice as free. For actors, update_unit_voice asks actor_sound_id what should be heard
 * and binds one voice to the actor. update_listener has to run regularly, since it hands finished
 * voices back. Voice and entry numbers are 1-based, with 0 for none.
 */
#include "engine/sound/sound_man.h"

#include <strings.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/util.h"
#include "engine/sound/music_player.h"
#include "engine/sound/sound_env.h"
#include "engine/sound/sound_game_hooks.h"
#include "engine/sound/sound_res.h"

SoundMan sound_man;

namespace {

constexpr std::int32_t UNIT_TASK_CHASING = 376;
constexpr std::int16_t ACTION_IDLE = 0, ACTION_WALK = 1, ACTION_TURN_LEFT = 3, ACTION_TURN_RIGHT = 4,
                       ACTION_SLEEPING = 8;
constexpr std::int16_t SUBSPECIES_WITH_SEXED_CALLS = 22;
constexpr std::uint32_t IDLE_CALL_STEP_MS = 6000;

float effects_volume() { return static_cast<float>(sound_volume_setting()); }

}  // namespace

void SoundMan::init() {
  create_sources();
  set_volume(sound_volume_setting());
  set_music_volume(music_volume_setting());
  next_idle_call = 0;
  if (!observing_) sound_device.add_observer(this);
  observing_ = true;
}

void SoundMan::release() {
  stop(0);
  free_sources();
  if (observing_) sound_device.remove_observer(this);
  observing_ = false;
}

// The voices get what the music, channels and file source leave over, so a device with 16 sources
// yields 11 voices. voice_count covers only voices that have a source.
void SoundMan::create_sources() {
  music_source = sound_device.get_source();
  for (SoundSource*& s : channel_sources) s = sound_device.get_source();
  file_source = sound_device.get_source();
  voice_count = 0;
  while (voice_count < MAX_VOICES) {
    SoundSource* s = sound_device.get_source();
    if (!s) break;
    voices[voice_count++] = SoundVoice{s, nullptr};
  }
}

void SoundMan::free_sources() {
  sound_device.release_source(music_source);
  music_source = nullptr;
  for (SoundSource*& s : channel_sources) {
    sound_device.release_source(s);
    s = nullptr;
  }
  sound_device.release_source(file_source);
  file_source = nullptr;
  sound_device.release_buffer(file_buffer);
  file_buffer = nullptr;
  for (int i = 0; i < voice_count; ++i) {
    release_voice(voices[i]);
    sound_device.release_source(voices[i].source);
    voices[i] = SoundVoice{};
  }
  voice_count = 0;
}

// The device is about to destroy every source and buffer: forget them so no
// later stop or release touches freed memory.
void SoundMan::sound_device_closing() {
  music_source = file_source = nullptr;
  for (SoundSource*& s : channel_sources) s = nullptr;
  file_buffer = nullptr;
  for (SoundVoice& v : voices) v = SoundVoice{};
  voice_count = 0;
}

// Gates the listener and the actor sounds; play, play_channel and play_file do not ask it.
bool SoundMan::sound_enabled() const {
  return game_time_running() && sound_device.is_open() && sound_device.listener() &&
         !frame_loop_exit_pending();
}

// Emptying the queue is what frees the voice, as free_voice goes by the queue count; the source is
// kept for the next sound.
void SoundMan::release_voice(SoundVoice& v) {
  if (v.source) {
    v.source->stop();
    v.source->unqueue_buffers(v.source->queued_count());
  }
  v.actor = nullptr;
}

// A voice whose sound has ended still has its buffer queued, so it is not free until
// update_listener or a stop releases it.
std::int16_t SoundMan::free_voice() const {
  for (int i = 0; i < voice_count; ++i)
    if (voices[i].source && voices[i].source->queued_count() == 0) return static_cast<std::int16_t>(i + 1);
  return 0;
}

std::int16_t SoundMan::find_unit_voice(const Actor* actor) const {
  // Free-standing voices hold a null actor, so a null argument would match the first of them.
  if (!actor) return 0;
  for (int i = 0; i < voice_count; ++i)
    if (voices[i].actor == actor) return static_cast<std::int16_t>(i + 1);
  return 0;
}

// The voice must be free, since its queue is not emptied here. The actor is bound last, so an
// early return leaves the voice unbound.
void SoundMan::play_on_voice(std::int16_t entry, std::int16_t n, const Actor* actor,
                             const platform::Vector* position) {
  if (entry < 1 || entry > sound_res.count() || n < 1 || n > voice_count) return;
  SoundEntry& e = sound_res.entry(entry);
  SoundVoice& v = voice(n);
  SoundGameHooks& game = sound_game_hooks();
  SoundBuffer* b = actor && game.is_unit_actor(actor) ? sound_res.random_buffer(e, game.unit_sex(actor))
                                                      : sound_res.buffer(e, 1, 1);
  if (!b || !v.source) return;
  // An explicit position wins over the actor's centre. With neither, the sound sits at the origin
  // relative to the listener, so distance does not fade it.
  platform::Vector at{0, 0, 0};
  if (position)
    at = *position;
  else if (actor)
    game.actor_centre(actor, at);
  SoundSource* s = v.source;
  s->queue_buffer(b);
  s->set_looping(e.looping);
  // A setting of 80 and a row volume of 0.5 give a gain of 0.4.
  s->set_gain(effects_volume() * e.volume * 0.01f);
  s->set_max_distance(e.max_distance);
  s->set_reference_distance(e.reference_distance);
  s->set_position(at);
  s->set_rolloff_factor(10.0f);  // voices fade faster than the table says
  // These gains replace the row's volume: at a setting of 80 a sleeping animal plays at 80 * 0.4 *
  // 0.01 = 0.32 whatever the table says.
  if (std::strcmp(e.category, "ANIMAL") == 0) {
    if (e.action == ACTION_SLEEPING) {
      s->set_gain(effects_volume() * 0.4f * 0.01f);
    } else if (e.action == ACTION_WALK || e.action == ACTION_TURN_LEFT || e.action == ACTION_TURN_RIGHT) {
      s->set_gain(effects_volume() * 0.6f * 0.01f);
      s->set_reference_distance(500.0f);
    }
  }
  s->set_relative(!actor && !position);
  s->play();
  v.actor = actor;
}

std::int16_t SoundMan::play(const char* id, const platform::Vector* position) {
  const std::int16_t entry = sound_res.find(id);
  if (entry == 0) return 0;
  const std::int16_t n = free_voice();
  if (n == 0) return 0;
  play_on_voice(entry, n, nullptr, position);
  return n;
}

// The buffer is fetched before the old sound is stopped, so an unknown id leaves the channel
// playing what it had.
int SoundMan::play_channel(int channel, const char* id) {
  if (channel < 1 || channel > 3 || !channel_sources[channel - 1]) return 0;
  const std::int16_t entry = sound_res.find(id);
  if (entry == 0) return 0;
  SoundEntry& e = sound_res.entry(entry);
  SoundBuffer* b = sound_res.buffer(e, 1, 1);
  if (!b) return 0;
  SoundSource* s = channel_sources[channel - 1];
  s->stop();
  s->unqueue_buffers(s->queued_count());
  s->queue_buffer(b);
  s->set_looping(e.looping);
  s->set_gain(effects_volume() * e.volume * 0.01f * 0.5f);
  s->set_max_distance(e.max_distance);
  s->set_reference_distance(e.reference_distance);
  s->set_position(platform::Vector{0, 0, 0});
  s->set_rolloff_factor(e.rolloff_factor);
  s->set_relative(1);
  s->play();
  return 1;
}

void SoundMan::stop_channel(int channel) {
  for (int c = 1; c <= 3; ++c) {
    if (channel != 0 && channel != c) continue;
    if (SoundSource* s = channel_sources[c - 1]) {
      s->stop();
      s->unqueue_buffers(s->queued_count());
    }
  }
}

void SoundMan::play_file(const char* archive, const char* entry_name, bool long_names) {
  if (!file_source) return;
  stop_file();
  file_buffer = sound_device.get_buffer();
  if (!file_buffer) return;
  file_buffer->load_entry(archive, entry_name, long_names);
  file_source->queue_buffer(file_buffer);
  file_source->set_position(platform::Vector{0, 0, 0});
  file_source->set_relative(1);
  file_source->play();
}

// The file buffer is owned here, not by the sound table, so it is released once the source has let
// go of it.
void SoundMan::stop_file() {
  if (file_source) {
    file_source->stop();
    file_source->unqueue_buffers(file_source->queued_count());
  }
  sound_device.release_buffer(file_buffer);
  file_buffer = nullptr;
}

void SoundMan::stop(int kind) {
  if (kind == 0 || kind == 1) stop_channel(0);
  for (int i = 0; i < voice_count; ++i) {
    const bool bound = voices[i].actor != nullptr;
    if (kind == 0 || ((kind == 1 || kind == 3) && bound) || (kind == 2 && !bound)) release_voice(voices[i]);
  }
}

void SoundMan::stop_voice(std::int16_t n) {
  if (n > 0 && n <= voice_count) release_voice(voice(n));
}

void SoundMan::stop_unit_voice(const Actor* actor) {
  if (std::int16_t n = find_unit_voice(actor)) release_voice(voice(n));
}

void SoundMan::set_music_volume(std::int16_t volume) { music_player.set_volume(volume); }

// Finished one-shot sounds are cleared before the enabled check, so voices come free even while
// game time stands still. Looping voices run until stopped.
void SoundMan::update_listener() {
  for (int i = 0; i < voice_count; ++i) {
    SoundSource* s = voices[i].source;
    if (s && !s->looping && s->queued_count() > 0 && s->state() == 4) release_voice(voices[i]);
  }
  if (file_source && file_source->queued_count() > 0 && file_source->state() == 4) stop_file();
  CameraState camera;
  float eye_height = 0;
  if (!sound_enabled() || !sound_game_hooks().zoo_camera(camera, eye_height)) return;
  // Keep the listener at most 2400 units above the focus on the same line of sight.
  const float sin_pitch = std::sin(camera.pitch);
  // Eye height is distance times the sine of the pitch, so a sine of 0.5 cuts the distance to 2400
  // / 0.5 = 4800. The sine test also keeps the divisor above zero.
  if (eye_height > LISTENER_MAX_HEIGHT && sin_pitch > 0.0f) camera.distance = LISTENER_MAX_HEIGHT / sin_pitch;
  sound_device.listener()->set_from_camera(camera);
}

// Id 0 ends the actor's voice, and a voice already running only follows the actor: a change to
// another non-zero id does not restart it.
void SoundMan::update_unit_voice(const Actor* actor) {
  const std::int16_t id = actor_sound_id(actor);
  const std::int16_t n = find_unit_voice(actor);
  if (id == 0) {
    if (n) release_voice(voice(n));
    return;
  }
  if (n) {
    platform::Vector centre;
    if (sound_game_hooks().actor_centre(actor, centre) && voice(n).source)
      voice(n).source->set_position(centre);
    return;
  }
  const std::int16_t free = free_voice();
  if (free) play_on_voice(id, free, actor, nullptr);
}

// More than a query: for an idle animal it may arm the shared timer or play a call through
// idle_call_due, so extra calls change what is heard.
std::int16_t SoundMan::actor_sound_id(const Actor* actor) {
  ActorSoundFacts f;
  if (!sound_enabled() || !actor || !sound_game_hooks().actor_facts(actor, f)) return 0;
  using Owner = ActorSoundFacts::Owner;
  if (f.owner == Owner::none) return 0;
  if (f.owner == Owner::train) return f.train_stopped ? 0 : sound_res.find("A_TOURTR");
  if (f.owner == Owner::boat) return f.boat_travelling ? sound_res.find("A_TOURBO") : 0;
  if (!f.has_animation_set || f.action_index <= 0 || f.owner != Owner::unit) return 0;
  if (f.is_animal) {
    if (f.task == UNIT_TASK_CHASING) return sound_res.find(animal_call_name(f).c_str());
    if (f.action == ACTION_IDLE && !idle_call_due(f, actor)) return 0;
  }
  // A row for the exact condition wins; without one, the row for condition 0 serves.
  std::int16_t e = sound_res.find_by_animation(f.group, static_cast<std::int16_t>(f.action), f.condition);
  if (e == 0 && f.condition != 0)
    e = sound_res.find_by_animation(f.group, static_cast<std::int16_t>(f.action), 0);
  // Written so that a zero or NaN duration is refused before fmod uses it.
  if (e == 0 || !(f.action_duration > 0.0f)) return 0;
  // Place within the current pass of the action: 2500 after its start, a duration of 1000 gives
  // 500, which a window of 400 to 600 lets through.
  const auto t = static_cast<std::int32_t>(
      std::fmod(static_cast<float>(f.actor_clock - f.action_start), f.action_duration));
  const SoundEntry& entry = sound_res.entry(e);
  if (strcasecmp(entry.pattern, "TEMP") == 0) return 0;
  if (t < entry.window_start || t > entry.window_end) return 0;
  return e;
}

// The idle-call timer is shared by every animal. True when the caller should
// go on to the animation sound (the call is not due yet).
bool SoundMan::idle_call_due(const ActorSoundFacts& f, const Actor* actor) {
  const std::uint32_t now = sound_now();
  // Zero means unarmed, so the first idle animal to ask only sets the timer. A draw of 3 puts the
  // call 18000 ms ahead.
  if (next_idle_call == 0) {
    next_idle_call = now + static_cast<std::uint32_t>(util.random_range(1, 5)) * IDLE_CALL_STEP_MS;
    return false;
  }
  // The signed difference survives the clock's wrap: a call set for 4294967290 and checked at 10
  // gives -16, so it is due.
  if (static_cast<std::int32_t>(next_idle_call - now) < 0) {
    next_idle_call = now + static_cast<std::uint32_t>(util.random_range(1, 5)) * IDLE_CALL_STEP_MS;
    platform::Vector centre{0, 0, 0};
    sound_game_hooks().actor_centre(actor, centre);
    // Played as a free-standing sound, so it does not follow the animal and stop_unit_voice does
    // not find it.
    play(animal_call_name(f).c_str(), &centre);
    return false;
  }
  return true;
}

// The code is cut at eight characters, so it needs no terminator. With code ABC and a draw of 7 (7
// % 3 = 1), a young animal gives ABCS2 and an adult male of subspecies 22 gives ABC_M2.
std::string SoundMan::animal_call_name(const ActorSoundFacts& f) {
  std::string name(f.species_code, strnlen(f.species_code, 8));
  if (f.adult && f.subspecies == SUBSPECIES_WITH_SEXED_CALLS) name += f.sex == 'M' ? "_M" : "_F";
  if (!f.adult) name += 'S';
  name += static_cast<char>('1' + util.random15() % 3);
  return name;
}
