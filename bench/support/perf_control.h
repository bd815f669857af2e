#pragma once
// Profiling only the measured part of a benchmark: run perf with its
// sampling off and a control fifo, and name the fifo in PERF_CTL_FIFO;
// the benchmark turns sampling on where its timed loop begins.
//   mkfifo /tmp/ctl; PERF_CTL_FIFO=/tmp/ctl perf record -D -1 --control=fifo:/tmp/ctl ...
#include <cstdio>
#include <cstdlib>

inline void perf_control(const char* command) {
  const char* fifo = std::getenv("PERF_CTL_FIFO");
  if (!fifo || !*fifo) return;
  if (std::FILE* f = std::fopen(fifo, "w")) {
    std::fputs(command, f);
    std::fclose(f);
  }
}

// Tells perf to start sampling; nothing without PERF_CTL_FIFO.
inline void perf_sampling_on() { perf_control("enable\n"); }
// And to stop, around what a loop does outside its timing.
inline void perf_sampling_off() { perf_control("disable\n"); }
