#pragma once
// The zoos of the player's company (group 1), the last slot first: what the
// career's score and the carry-over of animals into the next scenario count.
#include <cstdint>

#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

inline constexpr std::int16_t PLAYER_COMPANY_GROUP = 1;

template <class Work>
void for_each_player_zoo(Work work) {
  for (std::int32_t id = zoo_array.size(); id >= 1; --id)
    if (Zoo* zoo = zoo_array.get(id); zoo && zoo->group_id == PLAYER_COMPANY_GROUP) work(*zoo);
}
