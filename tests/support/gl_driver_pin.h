#pragma once
// Mesa's drivers allocate for the life of the process and are unloaded at
// exit, which leaves the leak checker with allocations it cannot name.
// Pinning the loaded driver libraries keeps their names, and the test
// binary's default suppressions then skip what the drivers keep.
void pin_gl_driver_libraries();

// Runs the leak check now instead of at exit; the check at exit is then
// skipped. At exit the driver ends its threads (the shader cache's writer)
// while the checker stops every thread to scan, and a thread halfway out
// has crashed the checker's tracer in runs whose tests had all passed.
// pin_gl_driver_libraries arranges it for exit, ahead of the driver's own
// ending of its threads; the unit tests' main calls it after the last test.
void check_leaks_now();
