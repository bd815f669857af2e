#pragma once
// Buffered device data as the input layer reads it: every change of a mouse
// axis or button, or of a key, is one item with the object that changed, its
// new data, a time stamp and a sequence number shared by all devices, so the
// items of several devices can be merged in the order they happened.
#include <cstdint>

namespace platform {

struct DeviceItem {
  std::uint32_t object = 0;    // mouse: one of MOUSE_*; keyboard: the key number
  std::uint32_t data = 0;      // axes: the signed movement; buttons and keys: ITEM_DOWN or 0
  std::uint32_t time = 0;      // ms, the clock of platform/clock
  std::uint32_t sequence = 0;  // increases by one with every item of any device
};

// Mouse objects, numbered by their byte offset in the mouse state.
constexpr std::uint32_t MOUSE_X = 0;
constexpr std::uint32_t MOUSE_Y = 4;
constexpr std::uint32_t MOUSE_WHEEL = 8;
constexpr std::uint32_t MOUSE_BUTTON_0 = 12;  // left
constexpr std::uint32_t MOUSE_BUTTON_1 = 13;  // right
constexpr std::uint32_t MOUSE_BUTTON_2 = 14;  // middle

// Data bit of a pressed button or key.
constexpr std::uint32_t ITEM_DOWN = 0x80;

// Items a device keeps between reads; older items are lost when it overflows.
constexpr int MOUSE_BUFFER_ITEMS = 200;
constexpr int KEYBOARD_BUFFER_ITEMS = 16;

// The toggle states of the lock keys as the system keeps them.
struct LockKeys {
  bool num = false;
  bool caps = false;
  bool scroll = false;
};

}  // namespace platform
