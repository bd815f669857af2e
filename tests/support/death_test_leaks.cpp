// A death-test child dies on purpose in the middle of its work, so checking
// it for leaks proves nothing; under load the leak checker's tracer has
// crashed there and failed a test whose death was the expected one.
#include <gtest/gtest.h>

extern "C" int __lsan_is_turned_off() { return testing::internal::InDeathTestChild() ? 1 : 0; }
