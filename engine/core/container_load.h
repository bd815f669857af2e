#pragma once
// Loads a DynArray and a SlotArray with its free list from a byte image, as
// saved games hold them. The entry point for fuzzing the container readers.
#include <cstddef>
#include <cstdint>

bool load_containers_from_bytes(const std::uint8_t* data, std::size_t size);
