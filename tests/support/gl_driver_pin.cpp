#include "tests/support/gl_driver_pin.h"

#include <dlfcn.h>

#include <fstream>
#include <set>
#include <string>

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
