#pragma once
// The id lists of a zoo and of its sectors: DynArrays of 16-bit or 32-bit
// ids, searched from the last element so that the newest entry goes first.
#include <cstdint>

#include "engine/core/dyn_array.h"

// Appends the id in the list's element width; the new count.
std::int32_t add_id(DynArray& list, std::int32_t id);
// Element n from 1, sign-extended for 16-bit lists; 0 outside the list.
std::int32_t id_at(const DynArray& list, std::int32_t n);
// Position of the last element equal to the id, 0 when absent.
std::int32_t find_last_id(const DynArray& list, std::int32_t id);
// Removes the last element equal to the id; false when absent.
bool remove_last_id(DynArray& list, std::int32_t id);
