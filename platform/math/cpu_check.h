#pragma once
// The math module's processor test. There is one portable build of the module
// here, so the test only checks that its arithmetic gives the expected results.
#include <cstdint>

namespace platform {

// Nonzero when the math module works on this processor.
std::int32_t vertexf_check_cpu();

}  // namespace platform
