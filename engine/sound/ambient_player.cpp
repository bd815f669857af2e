/*
 * Plays up to three looping or one-off streams, with one volume shared by all channels. open()
 * must come before play(), and update() must then be called regularly, since it keeps the streams
 * fed and moves their fades along.
 */
#include "engine/sound/ambient_player.h"

#include "engine/sound/sound_env.h"
#include "engine/sound/sound_man.h"

AmbientPlayer ambient_player;

namespace {
bool valid(int c) { return c >= 0 && c < AmbientPlayer::CHANNELS; }
// Turns the percentage into a factor, so 50 becomes 0.5.
float ambient_gain(std::int32_t volume) { return static_cast<float>(volume) * 0.01f; }
}  // namespace

void AmbientPlayer::open() {
  if (open_flag) close();
  volume = stream_volume_setting();
  open_flag = 1;
}

void AmbientPlayer::close() {
  if (!open_flag) return;
  // The flag stays set until the loop ends, because stop() returns early once it is zero.
  for (int c = 0; c < CHANNELS; ++c) {
    stop(c);
    channels[c].reader.reset();
  }
  open_flag = 0;
}

int AmbientPlayer::stop(int c) {
  if (!open_flag) return -1;
  if (valid(c)) channels[c].stop();
  return 1;
}

bool AmbientPlayer::play(const char* path, int c, std::int32_t state) {
  if (!open_flag || !valid(c) || !sound_man.channel_sources[c]) return false;
  stop(c);
  // The address of the manager's slot is passed, not the source pointer itself.
  const bool has_audio = channels[c].start(path, state, &sound_man.channel_sources[c], FADE_MS);
  set_volume(volume);
  return has_audio;
}

bool AmbientPlayer::is_playing(const char* name, int c) {
  return open_flag && valid(c) && channels[c].is_playing(name, true);
}

void AmbientPlayer::set_volume(std::int32_t v) {
  if (!open_flag) return;
  volume = v;
  for (SoundSource* source : sound_man.channel_sources)
    if (source) source->set_gain(ambient_gain(volume));
}

void AmbientPlayer::update() {
  if (!open_flag) return;
  const std::uint32_t now = sound_now();
  for (int c = 0; c < CHANNELS; ++c) {
    StreamChannel& ch = channels[c];
    if (ch.state == STREAM_PLAY_ONCE)
      is_playing(nullptr, c);  // keeps the stream going
    else
      ch.update(is_playing(nullptr, c), ambient_gain(volume), FADE_MS, last_update != now,
                sound_man.channel_sources[c]);
  }
  // Stored after the loop so that each channel compares against the same earlier time.
  last_update = now;
}

void AmbientPlayer::set_state(std::int32_t state, int c) {
  if (valid(c)) channels[c].set_state(state, FADE_MS);
}
