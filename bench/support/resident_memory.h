#pragma once
// The process's resident memory for benchmarks and the soak: what the
// kernel has in RAM for us now (not the peak), from /proc/self/statm.
#include <unistd.h>

#include <fstream>

// Resident set in MB; 0 when /proc cannot be read.
inline double resident_memory_mb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0.0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
