/*
 * Hands out one static, zero-initialised block, the same on each call.
 */
#include "engine/core/work_block.h"

std::uint8_t* work_block() {
  alignas(16) static std::uint8_t block[WORK_BLOCK_SIZE];
  return block;
}
