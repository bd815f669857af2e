#pragma once
// Three streamed ambience channels on the sound manager's channel sources.
#include <cstdint>

#include "engine/sound/stream_channel.h"

class AmbientPlayer {
 public:
  static constexpr std::int32_t FADE_MS = 5000;
  static constexpr int CHANNELS = 3;

  std::uint32_t open_flag = 0;
  std::int32_t volume = 0;  // 0-100, all channels
  std::uint32_t last_update = 0;
  StreamChannel channels[CHANNELS];

  ~AmbientPlayer() { close(); }
  void open();
  void close();
  int stop(int c);  // -1 when not open
  bool play(const char* path, int c, std::int32_t state);
  bool is_playing(const char* name, int c);
  void set_volume(std::int32_t v);
  void update();
  void set_state(std::int32_t state, int c);
};

extern AmbientPlayer ambient_player;
