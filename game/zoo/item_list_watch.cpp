/*
 * Defines the one shared change counter, which starts at 0 and is raised by item_list_watch_touch.
 */
#include "game/zoo/item_list_watch.h"

std::uint32_t item_list_watch_epoch = 0;
