#pragma once
// SIGTERM and SIGINT end the program through the window system's quit event.
// Until that handling is in place they are held back, so that a signal that
// arrives during start-up still ends the program through its shut-down.
namespace platform {

void hold_quit_signals();
// Lets held signals through; called once the quit handling is installed.
void release_quit_signals();

}  // namespace platform
