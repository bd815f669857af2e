#pragma once
// The engine's global objects brought up in one fixed order at start-up and
// taken down in reverse at shut-down, the end of every drawn frame, and the
// screen capture.
#include <string>

namespace platform {
class CursorDevice;
class InputDevices;
}  // namespace platform

// The system devices the start-up hands to `input` and `cursor` (not owned).
void set_engine_devices(platform::InputDevices* input_devices, platform::CursorDevice* cursor_device);

// False when the renderer did not start or the device has no back buffer;
// engine_shutdown then releases what was set up.
bool engine_startup();
// Safe after a start-up that stopped half way, and when called twice.
void engine_shutdown();
void draw_cursor_and_present();
// Writes the screen to the next free capture file and tells the player.
void save_screenshot();

constexpr int CAPTURE_FILE_COUNT = 1000;
constexpr const char* JPEG_MARKER_FILE = "output_jpg.sys";
// "QV" + three digits + ".JPG" or ".BMP".
std::string capture_file_name(int number, bool jpeg);
// The first capture name no file has; empty when all are taken.
std::string next_capture_file_name(bool jpeg);
