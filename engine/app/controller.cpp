/*
 * Maps the axes, hats and buttons of a game controller to a fixed set of virtual buttons. attach
 * walks the device's objects and notes for each where its value lies in the device state, plus a
 * range for axes and hats. read_from uses those offsets to fetch values, and virtual_button judges
 * them through the source table, so the calls belong in that order. ControllerState only points to
 * its Controller, which must outlive its use.
 */
#include "engine/app/controller.h"

#include <climits>
#include <cstring>

namespace {

// Virtual button of each device button 1-10.
constexpr int BUTTON_TO_VIRTUAL[CONTROLLER_MAX_BUTTONS] = {0, 1, 2, 3, 4, 5, 8, 9, 7, 6};

std::int32_t load_i32(const std::uint8_t* p) {
  std::uint32_t v = 0;
  // Joins the bytes lowest first, so neither the alignment of p nor the machine's byte order
  // matters.
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return static_cast<std::int32_t>(v);
}

}  // namespace

void Controller::detach() {
  // With counts and sources at 0, read_from copies nothing and each virtual button reads 0.
  device.reset();
  axis_count = 0;
  button_count = 0;
  std::memset(axis_offsets, 0, sizeof axis_offsets);
  std::memset(button_offsets, 0, sizeof button_offsets);
  std::memset(axis_minimum, 0, sizeof axis_minimum);
  std::memset(axis_maximum, 0, sizeof axis_maximum);
  std::memset(virtual_axes, 0, sizeof virtual_axes);
  std::memset(virtual_buttons, 0, sizeof virtual_buttons);
}

void Controller::attach(std::unique_ptr<platform::ControllerDevice> new_device) {
  // The add functions count up from the present totals, so the old device's entries must go first.
  // A null device leaves the slot empty.
  detach();
  device = std::move(new_device);
  if (!device) return;
  for (int i = 0, n = device->object_count(); i < n; ++i) on_object_found(device->object(i), *this);
}

void Controller::on_object_found(const platform::ControllerObject& object, Controller& controller) {
  switch (object.type) {
    case platform::ControllerObjectType::axis:
      controller.add_axis(object);
      break;
    case platform::ControllerObjectType::hat:
      controller.add_hat(object);
      break;
    case platform::ControllerObjectType::button:
      controller.add_button(object);
      break;
    default:
      break;
  }
}

void Controller::add_axis(const platform::ControllerObject& object) {
  // Axes past the state's axis slots would read hats or buttons.
  if (axis_count >= CONTROLLER_MAX_AXES || object.instance >= platform::CONTROLLER_AXIS_SLOTS) return;
  int n = ++axis_count;
  // Each axis takes four bytes: instance 2 lies at byte 8.
  axis_offsets[n - 1] = static_cast<std::int32_t>(object.instance * 4);
  if (!device->axis_range(object.instance, axis_minimum[n - 1], axis_maximum[n - 1])) {
    // With this fallback range the midpoint is 0, so any positive value counts as pressed.
    axis_minimum[n - 1] = -1;
    axis_maximum[n - 1] = 1;
  }
  switch (object.axis) {
    case platform::AxisKind::x:
      // The number is 1-based because 0 means no source. If two axes share a kind, the later one
      // wins.
      virtual_axes[0] = static_cast<std::int8_t>(n);
      break;
    case platform::AxisKind::y:
      virtual_axes[1] = static_cast<std::int8_t>(n);
      break;
    case platform::AxisKind::rz:
      virtual_axes[2] = static_cast<std::int8_t>(n);
      break;
    case platform::AxisKind::z:
      virtual_axes[3] = static_cast<std::int8_t>(n);
      break;
    default:
      break;
  }
}

void Controller::add_hat(const platform::ControllerObject& object) {
  if (axis_count >= CONTROLLER_MAX_AXES || object.instance >= platform::CONTROLLER_HAT_SLOTS) return;
  // Hats use the same slots as axes and count towards the same limit of ten.
  int n = ++axis_count;
  axis_offsets[n - 1] = static_cast<std::int32_t>(platform::HAT_OFFSET + object.instance * 4);
  axis_minimum[n - 1] = INT_MAX;
  axis_maximum[n - 1] = 36000;
  // Only the first hat feeds virtual axes, and one entry serves both directions.
  if (object.instance == 0) {
    virtual_axes[4] = static_cast<std::int8_t>(n);
    virtual_axes[5] = static_cast<std::int8_t>(n);
  }
}

void Controller::add_button(const platform::ControllerObject& object) {
  if (button_count >= CONTROLLER_MAX_BUTTONS || object.instance >= platform::CONTROLLER_BUTTON_SLOTS) return;
  int n = ++button_count;
  button_offsets[n - 1] = static_cast<std::int32_t>(platform::BUTTON_OFFSET + object.instance);
  // Buttons are numbered in the order found. The seventh goes to virtual button 8 and is stored as
  // -7, the minus sign telling it from an axis.
  virtual_buttons[BUTTON_TO_VIRTUAL[n - 1]] = static_cast<std::int8_t>(-n);
}

int ControllerState::virtual_button(int v) const {
  if (!controller || v < 0 || v >= VIRTUAL_BUTTONS) return 0;
  int source = controller->virtual_buttons[v];
  // A source of -7 reads buttons[6].
  if (source < 0) return -source <= CONTROLLER_MAX_BUTTONS && buttons[-source - 1] ? 1 : 0;
  if (source > 0 && source <= CONTROLLER_MAX_AXES) {
    // A hat's range (INT_MAX to 36000) overflows 32 bits when summed.
    std::int64_t twice = 2 * std::int64_t{axis_values[source - 1]};
    std::int64_t sum =
        std::int64_t{controller->axis_minimum[source - 1]} + controller->axis_maximum[source - 1];
    // Pressed means above the middle of the range, compared without halving. For a range of 0 to
    // 65535, 32768 gives 65536 > 65535 and counts, while 32767 does not.
    return twice > sum ? 1 : 0;
  }
  return 0;
}

void ControllerState::read_from(const std::uint8_t (&state)[platform::CONTROLLER_STATE_SIZE]) {
  if (!controller) return;
  // Offsets come from attach, which keeps them inside the state.
  for (int i = 0; i < controller->axis_count; ++i)
    axis_values[i] = load_i32(state + controller->axis_offsets[i]);
  // The top bit of a button's byte tells that it is down.
  for (int i = 0; i < controller->button_count; ++i)
    buttons[i] = (state[controller->button_offsets[i]] & 0x80) ? 1 : 0;
}
