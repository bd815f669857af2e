#pragma once
// The game's sound player: a source for the streamed music, three looping
// channels, one for WAVE files, and up to 26 voices for one-shot and
// positional effects, chosen by id from the sound table or by what an actor
// is doing.
#include <cstdint>
#include <string>

#include "engine/sound/sound_device.h"
#include "platform/math/vector.h"

class Actor;
struct ActorSoundFacts;

struct SoundVoice {
  SoundSource* source = nullptr;
  const Actor* actor = nullptr;  // null for a free-standing sound
};

class SoundMan : private SoundDeviceObserver {
 public:
  static constexpr int MAX_VOICES = 26;
  static constexpr float LISTENER_MAX_HEIGHT = 2400.0f;

  SoundSource* music_source = nullptr;
  SoundSource* channel_sources[3] = {};  // channels 1-3
  SoundSource* file_source = nullptr;
  SoundBuffer* file_buffer = nullptr;
  SoundVoice voices[MAX_VOICES];
  std::int16_t voice_count = 0;
  std::uint32_t next_idle_call = 0;  // real clock of the next idle animal call; 0 not armed

  void init();
  void release();
  void create_sources();
  void free_sources();

  void update_listener();
  std::int16_t play(const char* id, const platform::Vector* position);
  int play_channel(int channel, const char* id);
  void stop_channel(int channel);
  void play_file(const char* archive, const char* entry_name, bool long_names);
  void stop_file();
  // 0 all; 1 channels and actor voices; 2 free-standing voices; 3 actor voices.
  void stop(int kind);
  void stop_voice(std::int16_t n);
  void stop_unit_voice(const Actor* actor);
  void update_unit_voice(const Actor* actor);
  std::int16_t actor_sound_id(const Actor* actor);
  void set_volume(std::int16_t) {}  // effects read the setting when they start
  void set_music_volume(std::int16_t volume);
  SoundVoice& voice(std::int16_t n) { return voices[n - 1]; }
  std::int16_t find_unit_voice(const Actor* actor) const;
  std::int16_t free_voice() const;
  void release_voice(SoundVoice& v);
  void play_on_voice(std::int16_t entry, std::int16_t voice, const Actor* actor,
                     const platform::Vector* position);
  bool sound_enabled() const;

 private:
  void sound_device_closing() override;
  bool idle_call_due(const ActorSoundFacts& facts, const Actor* actor);
  static std::string animal_call_name(const ActorSoundFacts& facts);
  bool observing_ = false;
};

extern SoundMan sound_man;
