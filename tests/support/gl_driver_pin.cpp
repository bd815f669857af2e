#include "tests/support/gl_driver_pin.h"

#include <dlfcn.h>
#include <stdlib.h>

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
// checks for leaks (tests/support/suite_shards.cpp).
[[maybe_unused]] const bool driver_threads_off = setenv("LP_NUM_THREADS", "0", 0) == 0;

}  // namespace

void pin_gl_driver_libraries() {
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
