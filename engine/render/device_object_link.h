#pragma once
// The record a device-memory object embeds to hear of device loss (event 0)
// and restoration (event 1). The renderer's registration list links it.
#include <cstdint>

class DeviceObjectList;

struct DeviceObjectLink {
  using Callback = void (*)(void* user_data, std::int32_t event, std::int32_t value);
  static constexpr std::int32_t DEVICE_LOST = 0;
  static constexpr std::int32_t DEVICE_RESTORED = 1;

  Callback callback = nullptr;
  void* user_data = nullptr;
  std::int32_t value = 0;
  DeviceObjectList* owner = nullptr;  // null while unregistered
  DeviceObjectLink* next = nullptr;
  DeviceObjectLink* previous = nullptr;

  void init(Callback cb, void* data, std::int32_t v) {
    callback = cb;
    user_data = data;
    value = v;
    owner = nullptr;
  }
  // For an object being released: unregistered without touching the list links.
  void forget() { owner = nullptr; }
  bool is_registered() const { return owner != nullptr; }
};
