#pragma once
// The process's resident memory for benchmarks that report what a zoo holds:
// the resident set now and its peak so far (VmRSS and VmHWM of
// /proc/self/status), in megabytes; 0 where the file cannot be read. The
// figures are the whole process's: run such a benchmark alone
// (--benchmark_filter), or what earlier benchmarks left counts too.
struct ResidentMemory {
  double now_mb = 0;
  double peak_mb = 0;
};

ResidentMemory resident_memory();
