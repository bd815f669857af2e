/*
 * Plays one piece at a time through a stream channel that feeds the sound manager's music source.
 * play() ends the old piece before starting the next, and update() passes the channel the clock
 * change, gain and fade length. Starting, stopping and updating do nothing until open() has set
 * the flag.
 */
#include "engine/sound/music_player.h"

#include "engine/sound/sound_env.h"
#include "engine/sound/sound_man.h"

MusicPlayer music_player;

namespace {
// The music plays at half the gain of its volume.
float music_gain(std::int32_t volume) { return static_cast<float>(volume) * 0.01f * 0.5f; }
}  // namespace

void MusicPlayer::open() {
  if (open_flag) close();
  volume = stream_volume_setting();
  open_flag = 1;
}

void MusicPlayer::close() {
  if (!open_flag) return;
  stop();
  channel.reader.reset();
  open_flag = 0;
}

int MusicPlayer::stop() {
  if (!open_flag) return -1;
  channel.stop();
  return 1;
}

bool MusicPlayer::play(const char* path, std::int32_t state) {
  if (!open_flag || !sound_man.music_source) return false;
  stop();
  const bool has_audio = channel.start(path, state, &sound_man.music_source, FADE_MS);
  // Has to follow the start, since set_volume() touches the source's gain only while something is
  // playing.
  set_volume(volume);
  return has_audio;
}

bool MusicPlayer::is_playing(const char* name) { return open_flag && channel.is_playing(name, false); }

void MusicPlayer::set_volume(std::int32_t v) {
  if (!open_flag) return;
  volume = v;
  // A volume of 80 gives a gain of 80 * 0.01 * 0.5 = 0.4.
  if (is_playing(nullptr) && sound_man.music_source) sound_man.music_source->set_gain(music_gain(volume));
}

void MusicPlayer::update() {
  if (!open_flag) return;
  const std::uint32_t now = sound_now();
  if (channel.state != STREAM_PLAY_ONCE)
    channel.update(is_playing(nullptr), music_gain(volume), FADE_MS, last_update != now,
                   sound_man.music_source);
  last_update = now;
}
