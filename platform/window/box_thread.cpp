#include "platform/window/box_thread.h"

#include <SDL.h>

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "platform/app/quit_signals.h"

namespace platform {
namespace {

// One box on its own thread. The shared state outlives the caller's wait:
// an abandoned box keeps it until its thread ends.
struct OpenBox {
  std::function<int()> display;
  std::atomic<long> task{0};  // the thread's task id, whose children show the box
  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;
  int answer = 0;
};

int run_box(void* data) {
  const std::shared_ptr<OpenBox> box = *static_cast<std::shared_ptr<OpenBox>*>(data);
  delete static_cast<std::shared_ptr<OpenBox>*>(data);
  box->task = syscall(SYS_gettid);
  const int answer = box->display();
  std::lock_guard lock(box->mutex);
  box->answer = answer;
  box->done = true;
  box->answered.notify_all();
  return 0;
}

// The system shows its boxes from a child process of the calling thread (a
// fork on X11, a helper program elsewhere): ending those ends the box. A
// forked child keeps our signal handling, so only SIGKILL surely ends it.
void end_box_processes(long task) {
  std::ifstream children("/proc/self/task/" + std::to_string(task) + "/children");
  for (long pid = 0; children >> pid;)
    if (pid > 0) kill(static_cast<pid_t>(pid), SIGKILL);
}

}  // namespace

// On a termination request the box is ended and the quit answer given; the
// quit event the signal queued then ends the program as a normal quit. A box
// that cannot be ended within a second is left to go with the process.
int run_box_until_quit(std::function<int()> display, int quit_answer) {
  if (quit_signal_received()) return quit_answer;
  auto box = std::make_shared<OpenBox>();
  box->display = std::move(display);
  // An SDL thread: SDL frees what it keeps per thread when the thread ends.
  auto handed = std::make_unique<std::shared_ptr<OpenBox>>(box);
  SDL_Thread* shown = SDL_CreateThread(run_box, "box", handed.get());
  if (!shown) return box->display();
  handed.release();  // the thread's now
  std::unique_lock lock(box->mutex);
  while (!box->done && !quit_signal_received()) box->answered.wait_for(lock, std::chrono::milliseconds(20));
  for (int tries = 0; !box->done && tries < 50; ++tries) {
    if (box->task) end_box_processes(box->task);
    box->answered.wait_for(lock, std::chrono::milliseconds(20));
  }
  const bool done = box->done;
  // An answer that came with the request still counts only as the quit.
  const int answer = done && !quit_signal_received() ? box->answer : quit_answer;
  lock.unlock();
  if (done)
    SDL_WaitThread(shown, nullptr);
  else
    SDL_DetachThread(shown);
  return answer;
}

}  // namespace platform
