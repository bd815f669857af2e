#pragma once
// Mesa's drivers allocate for the life of the process and are unloaded at
// exit, which leaves the leak checker with allocations it cannot name.
// Pinning the loaded driver libraries keeps their names, and the test
// binary's default suppressions then skip what the drivers keep.
void pin_gl_driver_libraries();
