#include "platform/window/message_box.h"

#include <SDL.h>

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "platform/app/quit_signals.h"

namespace platform {
namespace {

MessageBoxHook box_hook = nullptr;
BoxAnswer show_system_box(const MessageBoxRequest& request);
MessageBoxHook system_display = show_system_box;

Uint32 icon_flags(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::stop:
      return SDL_MESSAGEBOX_ERROR;
    case BoxIcon::warning:
      return SDL_MESSAGEBOX_WARNING;
    case BoxIcon::question:
    case BoxIcon::none:
      break;
  }
  return SDL_MESSAGEBOX_INFORMATION;
}

BoxAnswer show_system_box(const MessageBoxRequest& request) {
  const SDL_MessageBoxButtonData ok_buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"}};
  const SDL_MessageBoxButtonData yes_no_buttons[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
                                                     {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, "No"}};
  const bool yes_no = request.buttons == BoxButtons::yes_no;

  SDL_MessageBoxData data{};
  data.flags = icon_flags(request.icon);
  // A task-modal box has no parent window by definition.
  data.window = request.task_modal ? nullptr : static_cast<SDL_Window*>(request.owner);
  data.title = request.title.c_str();
  data.message = request.text.c_str();
  data.numbuttons = yes_no ? 2 : 1;
  data.buttons = yes_no ? yes_no_buttons : ok_buttons;

  const int previous_cursor = request.show_cursor ? SDL_ShowCursor(SDL_QUERY) : 0;
  if (request.show_cursor) SDL_ShowCursor(SDL_ENABLE);
  int pressed = -1;
  const bool shown = SDL_ShowMessageBox(&data, &pressed) == 0;
  if (request.show_cursor) SDL_ShowCursor(previous_cursor);

  if (!shown || pressed < 0) return BoxAnswer::failed;
  if (pressed == 1) return BoxAnswer::yes;
  if (pressed == 2) return BoxAnswer::no;
  return BoxAnswer::ok;
}

// One box on its own thread. The shared state outlives the caller's wait:
// an abandoned box keeps it until its thread ends.
struct OpenBox {
  MessageBoxRequest request;
  std::atomic<long> task{0};  // the thread's task id, whose children show the box
  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;
  BoxAnswer answer = BoxAnswer::failed;
  MessageBoxHook display = nullptr;
};

int run_box(void* data) {
  const std::shared_ptr<OpenBox> box = *static_cast<std::shared_ptr<OpenBox>*>(data);
  delete static_cast<std::shared_ptr<OpenBox>*>(data);
  box->task = syscall(SYS_gettid);
  const BoxAnswer answer = box->display(box->request);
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

// The system's box blocks until it is answered, so it runs on a thread of its
// own while the caller waits for either the answer or a termination request.
// On such a request the box is ended and answers `failed`; the quit event the
// signal queued then ends the program as a normal quit. A box that cannot be
// ended within a second is left to go with the process.
BoxAnswer show_until_answered_or_quit(const MessageBoxRequest& request) {
  if (quit_signal_received()) return BoxAnswer::failed;
  auto box = std::make_shared<OpenBox>();
  box->request = request;
  box->display = system_display;
  // An SDL thread: SDL frees what it keeps per thread when the thread ends.
  auto handed = std::make_unique<std::shared_ptr<OpenBox>>(box);
  SDL_Thread* shown = SDL_CreateThread(run_box, "message box", handed.get());
  if (!shown) return system_display(request);
  handed.release();  // the thread's now
  std::unique_lock lock(box->mutex);
  while (!box->done && !quit_signal_received()) box->answered.wait_for(lock, std::chrono::milliseconds(20));
  for (int tries = 0; !box->done && tries < 50; ++tries) {
    if (box->task) end_box_processes(box->task);
    box->answered.wait_for(lock, std::chrono::milliseconds(20));
  }
  const bool done = box->done;
  const BoxAnswer answer = done ? box->answer : BoxAnswer::failed;
  lock.unlock();
  if (done)
    SDL_WaitThread(shown, nullptr);
  else
    SDL_DetachThread(shown);
  return answer;
}

}  // namespace

BoxAnswer show_message_box(const MessageBoxRequest& request) {
  if (box_hook) return box_hook(request);
  BoxAnswer answer = show_until_answered_or_quit(request);
  // With no display at all, the text must still reach someone.
  if (answer == BoxAnswer::failed)
    std::fprintf(stderr, "%s: %s\n", request.title.c_str(), request.text.c_str());
  return answer;
}

void set_message_box_hook(MessageBoxHook hook) { box_hook = hook; }

void set_system_box_display(MessageBoxHook display) { system_display = display ? display : show_system_box; }

}  // namespace platform
