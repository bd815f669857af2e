#include "engine/app/win_main.h"

#include <string>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/app/engine_hooks.h"
#include "engine/app/game_hooks.h"
#include "engine/app/math_module.h"
#include "engine/core/error_reporter.h"
#include "engine/core/util.h"
#include "platform/app/single_instance.h"
#include "platform/files/path_resolver.h"
#include "platform/files/writable_folder.h"
#include "platform/window/message_box.h"

namespace {

// Held for the life of the process.
platform::SingleInstance instance;

platform::InstanceResult claim_single_copy() {
  auto lock = platform::resolve_path(INSTANCE_LOCK_FILE);
  if (!lock.ok) return platform::InstanceResult::failed;
  return instance.acquire(lock.path);
}

void show_box(const char* text) {
  platform::MessageBoxRequest box;
  box.title = APP_TITLE;
  box.text = text;
  box.owner = app.window_system ? app.window_system->native_handle() : nullptr;
  platform::show_message_box(box);
}

void* app_window_handle() { return app.window_system ? app.window_system->native_handle() : nullptr; }
void begin_system_dialog() { engine_hooks().begin_system_dialog(); }
void end_system_dialog() { engine_hooks().end_system_dialog(); }

void nothing_before_report() {}
void before_error_box() { engine_hooks().before_error_box(); }
void after_error_box() { engine_hooks().after_error_box(); }

}  // namespace

int win_main(platform::WindowSystem& window_system) {
  platform::InstanceResult claimed = claim_single_copy();
  if (claimed == platform::InstanceResult::other_running) {
    instance.ask_holder_to_raise();
    return 0;
  }
  // Options, captures and saved games all go to the game folder: say so now
  // rather than fail later, or look like a second copy. The lock file of an
  // earlier run can still be opened in a folder that takes no new file.
  if (claimed == platform::InstanceResult::failed || !platform::folder_can_be_written(platform::game_root())) {
    const std::string text = "The game folder " + platform::game_root() + " cannot be written.";
    show_box(text.c_str());
    return FATAL_EXIT_CODE;
  }
  if (select_math_module() != 0) return 0;
  if (!math_module_check_cpu()) {
    show_box("Mtk_87 invalid");
    return 0;
  }
  if (!config.load()) config.set_defaults();

  app.window_system = &window_system;
  set_system_dialog_hooks({app_window_handle, begin_system_dialog, end_system_dialog});
  if (!app.start()) {
    app.shutdown();  // releases what the start left behind
    return 0;
  }
  error_reporter.set_before_report_hook(nothing_before_report);
  error_reporter.set_box_hooks(before_error_box, after_error_box);
  util.seed();
  util2.seed();

  game_hooks().run();
  app.shutdown();
  return 1;
}
