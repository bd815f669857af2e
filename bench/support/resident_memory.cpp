#include "bench/support/resident_memory.h"

#include <fstream>
#include <string>

ResidentMemory resident_memory() {
  ResidentMemory memory;
  std::ifstream status("/proc/self/status");
  std::string key;
  double kb = 0;
  // Lines such as "VmRSS:\t  123456 kB"; other lines' values are not numbers.
  while (status >> key) {
    if (key != "VmRSS:" && key != "VmHWM:") continue;
    if (!(status >> kb)) break;
    (key == "VmRSS:" ? memory.now_mb : memory.peak_mb) = kb / 1024.0;
  }
  return memory;
}
