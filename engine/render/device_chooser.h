#pragma once
// Choosing the display mode before the device exists: the mode remembered
// in VIDEO.DAT while the adapter still offers it, otherwise the player's
// choice ("Select Device"): a box with one button per adapter (skipped when
// there is only one), then a box with one button per offered mode.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/format.h"

class Renderer;

// Display formats looked at, in this order.
inline constexpr platform::gfx::Format CANDIDATE_DISPLAY_FORMATS[6] = {
    platform::gfx::Format::X8R8G8B8, platform::gfx::Format::A8R8G8B8, platform::gfx::Format::A2R10G10B10,
    platform::gfx::Format::X1R5G5B5, platform::gfx::Format::A1R5G5B5, platform::gfx::Format::R5G6B5};

// One offered mode: its place in the adapter's list for its format.
struct ModeEntry {
  std::uint32_t mode_index = 0;
  platform::gfx::Format format = platform::gfx::Format::X8R8G8B8;
  std::uint32_t width = 0, height = 0, refresh_rate = 0;
  std::string text;  // "1024 x 768 x 32 60Hz"
};

// The chooser's two lists as the player sees them, in text order, and the
// selection they set.
struct DeviceDialog {
  struct AdapterEntry {
    std::uint32_t adapter = 0;
    std::string text;  // the adapter's description
  };
  std::vector<AdapterEntry> adapters;
  int adapter_entry = -1;  // the current entry of the adapter list
  std::vector<ModeEntry> modes;
  int mode_entry = -1;  // the current entry of the mode list
  std::uint32_t adapter = 0, mode_index = 0;
  platform::gfx::Format format = platform::gfx::Format::X8R8G8B8;
  int result = -1;  // 1 after OK, 0 after Cancel
};

enum class DeviceDialogMessage { Init, AdapterChanged, ModeChanged, Ok, Cancel };

// Adapters beyond the sixteenth are not offered.
constexpr std::uint32_t MAX_DEVICE_ADAPTERS = 16;

// Lists the adapters, selects the entry of the selected adapter, fills the
// mode list and selects its default.
void device_dialog_init(Renderer& r, DeviceDialog& dialog);
// Takes the adapter of the current adapter entry when it is another one and
// fills the mode list again with its default selected.
void device_dialog_adapter_changed(Renderer& r, DeviceDialog& dialog);
// One message of the chooser; `entry` is the list entry chosen with
// AdapterChanged and ModeChanged. False for a message it does not handle.
bool device_dialog_proc(Renderer& r, DeviceDialog& dialog, DeviceDialogMessage message, int entry = -1);

// The adapter, mode index and display format to create the device with.
// False when there is no adapter, no offered mode, or the player cancelled.
bool select_device_dialog(Renderer& r, std::uint32_t* adapter, std::uint32_t* mode_index,
                          platform::gfx::Format* display_format);

bool mode_is_usable(Renderer& r, std::uint32_t adapter, platform::gfx::Format display_format, bool windowed);
// 0 for 800 x 600, 1 for 1024 x 768, -1 otherwise.
int find_resolution(std::uint32_t width, std::uint32_t height);
bool offered_resolution(std::uint32_t width, std::uint32_t height);

// Offered modes of the adapter in text order (1024 x 768 before 800 x 600).
std::vector<ModeEntry> device_dialog_fill_modes(Renderer& r, std::uint32_t adapter);
// The first 1024 x 768 entry of 4 bytes per pixel, else the first 1024 x 768
// entry, else entry 0; -1 for an empty list.
int device_dialog_select_default(const std::vector<ModeEntry>& entries);
