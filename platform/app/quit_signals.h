#pragma once
// SIGTERM and SIGINT end the program through the window system's quit event.
// Until that handling is in place they are held back, so that a signal that
// arrives during start-up still ends the program through its shut-down.
namespace platform {

void hold_quit_signals();
// Lets held signals through; called once the quit handling is installed.
// The handling installed then is kept and a note of the request is added,
// which code that waits outside the event loop (an open message box) reads.
void release_quit_signals();

// True once SIGTERM or SIGINT arrived after release_quit_signals.
bool quit_signal_received();

}  // namespace platform
