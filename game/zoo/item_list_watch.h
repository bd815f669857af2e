#pragma once
// A count of the changes to the items a zoo lists: an item filed into or
// out of a zoo's lists, an item let go or read from a file. Counts over a
// zoo's whole item list (the firm's rubbish and droppings) keep their last
// answer while the count stands still.
#include <cstdint>

extern std::uint32_t item_list_watch_epoch;

inline void item_list_watch_touch() { ++item_list_watch_epoch; }
