#pragma once
// The system's boxes block until they are answered. A box runs on a thread of
// its own while the caller waits for either its answer or a termination
// request (SIGTERM, SIGINT); on such a request the box is ended, so that the
// program can quit normally from behind any box.
#include <functional>

namespace platform {

// Runs `display`, a blocking call that shows a box and returns its answer,
// and returns that answer, or `quit_answer` when a termination request came
// first (also one that came before the call). `display` keeps what it needs
// by value: a box that cannot be ended at once finishes on its own later.
int run_box_until_quit(std::function<int()> display, int quit_answer);

}  // namespace platform
