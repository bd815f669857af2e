#pragma once
// The audio device: starts and stops the output, owns the listener and every
// buffer and source it made. Registries are sorted by library name so that a
// streamed buffer coming off a queue is found by binary search.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sound/sound_buffer.h"
#include "engine/sound/sound_listener.h"
#include "engine/sound/sound_source.h"

// Told just before the device closes and destroys its buffers and sources,
// so holders of plain pointers can forget them.
class SoundDeviceObserver {
 public:
  virtual void sound_device_closing() = 0;

 protected:
  ~SoundDeviceObserver() = default;
};

class SoundDevice {
 public:
  static constexpr int REGISTRY_STEP = 32;

  std::uint8_t distance_model = 0;
  float doppler_factor = 0;
  float doppler_velocity = 0;

  // Opened and closed explicitly; the game closes it before exit.
  SoundDevice() = default;
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  void open();
  void close();
  bool is_open() const { return open_; }
  SoundListener* listener() { return listener_.get(); }

  void set_distance_model(std::uint8_t m);
  void set_doppler_factor(float f);
  void set_doppler_velocity(float v);

  SoundBuffer* get_buffer();
  SoundBuffer* find_buffer(std::uint32_t id) const;
  void release_buffer(SoundBuffer* buffer);
  SoundSource* get_source();
  void release_source(SoundSource* source);

  int buffer_count() const { return static_cast<int>(buffers_.size()); }
  int buffer_capacity() const { return buffer_capacity_; }
  int source_count() const { return static_cast<int>(sources_.size()); }

  void add_observer(SoundDeviceObserver* observer);
  void remove_observer(SoundDeviceObserver* observer);

 private:
  bool open_ = false;
  std::vector<SoundBuffer*> buffers_;  // sorted by id
  std::vector<SoundSource*> sources_;  // sorted by id
  int buffer_capacity_ = 0;
  int source_capacity_ = 0;
  std::unique_ptr<SoundListener> listener_;
  std::vector<SoundDeviceObserver*> observers_;
};

extern SoundDevice sound_device;
