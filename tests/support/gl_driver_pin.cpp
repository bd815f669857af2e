#include "tests/support/gl_driver_pin.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTARRA_LEAK_CHECK 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define VANTARRA_LEAK_CHECK 1
#endif
#ifdef VANTARRA_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

#include <dlfcn.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

// The software rasteriser's worker threads ended while the process exited,
// as the leak checker stopped every thread to scan it; its tracer has
// crashed on a thread halfway out ("Tracer caught signal 11") after every
// test had passed. Drawing on the calling thread leaves no such threads. Set
// before any driver loads; a value given outside wins.
// The shader cache stays on: every fixture makes a new context, and without
// the cache each one compiles the same shaders again (about a sixth of a
// picture suite's time). Its writer thread is idle, not ending, when main
// checks for leaks (check_leaks_now).
[[maybe_unused]] const bool driver_threads_off = setenv("LP_NUM_THREADS", "0", 0) == 0;

}  // namespace

void check_leaks_now() {
#ifdef VANTARRA_LEAK_CHECK
  __lsan_do_leak_check();
#endif
}

void pin_gl_driver_libraries() {
  // Exit handlers run last first: registered after the driver's (made with
  // its first context), this one runs while the driver's threads still wait.
  [[maybe_unused]] static const bool check_at_exit = std::atexit(check_leaks_now) == 0;
  std::ifstream maps("/proc/self/maps");
  std::set<std::string> done;
  std::string line;
  while (std::getline(maps, line)) {
    auto slash = line.find('/');
    if (slash == std::string::npos) continue;
    std::string path = line.substr(slash);
    if (done.count(path)) continue;
    for (const char* part :
         {"_dri.so", "gallium", "libLLVM", "_mesa", "libglapi", "libEGL", "libGLX", "libGLdispatch"})
      if (path.find(part) != std::string::npos) {
        done.insert(path);
        dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        break;
      }
  }
}

extern "C" const char* __lsan_default_suppressions() {
  return "leak:_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:libglapi\n";
}
