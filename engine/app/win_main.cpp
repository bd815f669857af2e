#include "engine/app/win_main.h"

#include "engine/app/app.h"
#include "engine/app/game_hooks.h"
#include "engine/app/math_module.h"
#include "platform/app/single_instance.h"
#include "platform/files/path_resolver.h"

namespace {

// Held for the life of the process.
platform::SingleInstance instance;

bool only_copy() {
  auto lock = platform::resolve_path(INSTANCE_LOCK_FILE);
  if (!lock.ok) return false;
  switch (instance.acquire(lock.path)) {
    case platform::InstanceResult::first:
      return true;
    case platform::InstanceResult::other_running:
      instance.ask_holder_to_raise();
      return false;
    case platform::InstanceResult::failed:
      return false;
  }
  return false;
}

// Options: CONFIG.DAT when it is a proper record, else the defaults.
void load_options() {}

void install_error_box_hooks() {}

void seed_random_generators() {}

}  // namespace

int win_main(platform::WindowSystem& window_system) {
  if (!only_copy()) return 0;
  if (select_math_module() != 0) return 0;
  if (!math_module_check_cpu()) {
    // TODO message box "Mtk_87 invalid"
    return 0;
  }
  load_options();
  app.window_system = &window_system;
  if (!app.start()) {
    app.shutdown();  // releases what the start left behind
    return 0;
  }
  install_error_box_hooks();
  seed_random_generators();
  game_hooks().run();
  app.shutdown();
  return 1;
}
