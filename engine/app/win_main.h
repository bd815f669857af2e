#pragma once
// The program's whole life in one call: one copy only, options, application
// start, the game, shut-down. Returns the exit code: 1 after a normal run,
// 0 when the run ends early, FATAL_EXIT_CODE after a box when the game folder
// cannot be written.
#include "platform/window/window_system.h"

constexpr const char* INSTANCE_LOCK_FILE = "VANTARRA.LCK";

int win_main(platform::WindowSystem& window_system);
