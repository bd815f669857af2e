#pragma once
// A game controller slot of the input: which axes and buttons the device has,
// where their values lie in its state, and the 14 virtual buttons that the
// interface tests, each fed by a button or by one half of an axis.
#include <cstdint>
#include <memory>

#include "platform/input/controller_device.h"

constexpr int CONTROLLER_MAX_AXES = 10;
constexpr int CONTROLLER_MAX_BUTTONS = 10;
constexpr int VIRTUAL_AXES = 6;
constexpr int VIRTUAL_BUTTONS = 14;

class Controller {
 public:
  // Takes the device, clears counts and sources and reads its objects.
  void attach(std::unique_ptr<platform::ControllerDevice> new_device);
  void detach();
  static void on_object_found(const platform::ControllerObject& object, Controller& controller);

  std::unique_ptr<platform::ControllerDevice> device;
  std::int8_t axis_count = 0;
  std::int8_t button_count = 0;
  std::int32_t axis_offsets[CONTROLLER_MAX_AXES] = {};
  std::int32_t button_offsets[CONTROLLER_MAX_BUTTONS] = {};
  std::int32_t axis_minimum[CONTROLLER_MAX_AXES] = {};
  std::int32_t axis_maximum[CONTROLLER_MAX_AXES] = {};
  // 1-based axis of: X, Y, Rz, Z, first hat across, first hat down; 0 none.
  std::int8_t virtual_axes[VIRTUAL_AXES] = {};
  // -n: button n; n: the upper half of axis n; 0 none (all 1-based).
  std::int8_t virtual_buttons[VIRTUAL_BUTTONS] = {};

 private:
  void add_axis(const platform::ControllerObject& object);
  void add_hat(const platform::ControllerObject& object);
  void add_button(const platform::ControllerObject& object);
};

class ControllerState {
 public:
  // 1 when virtual button v (0-13) is pressed, else 0.
  int virtual_button(int v) const;
  // Takes the axis values and buttons out of a device state.
  void read_from(const std::uint8_t (&state)[platform::CONTROLLER_STATE_SIZE]);

  const Controller* controller = nullptr;
  std::int32_t axis_values[CONTROLLER_MAX_AXES] = {};
  std::uint8_t buttons[CONTROLLER_MAX_BUTTONS] = {};
};
