#pragma once
// The engine's 64 KB work block: scratch space shared by readers that need
// a large buffer only for a moment (archives opened with the shared-buffer
// flag). Whoever uses it is done with it before anyone else asks.
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t WORK_BLOCK_SIZE = 65536;

std::uint8_t* work_block();
