#pragma once
// The scenario preview's zoo pictures (textures SPREVIEW and SPREVIE2): each zoo map seen
// from above, drawn from the zoo its description builds.
#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

struct TreeContext;

// zoo_preview_atlas DESCRIPTION...: a 1024 x 1024 picture holding one
// 244 x 204 view per description, four across and five down in the order
// given (picture i at (250 (i % 4), 205 (i / 4))), the map fitted into its
// view: ground in its terrain's colour, shaded by the slope, water, roads,
// walls, fences and the other items.
std::vector<std::uint8_t> zoo_preview_atlas(const std::vector<std::string>& args, const TreeContext& tree);
// zoo_preview2_atlas DESCRIPTION DESCRIPTION: SPREVIE2 with the two views
// "r2" and "r3" at (0, 0) and (250, 0) above the preview's own pieces.
std::vector<std::uint8_t> zoo_preview2_atlas(const std::vector<std::string>& args, const TreeContext& tree);

// zoo_free_game_atlas large|small DESCRIPTION x 9: the free-game setup's
// pieces (screen_atlases.h) with the special maps' choice pictures S05 ...
// S10 as views of their maps, the descriptions in the pictures' order.
std::vector<std::uint8_t> zoo_free_game_atlas(const std::vector<std::string>& args, const TreeContext& tree);
// zoo_map_picture DESCRIPTION WIDTH HEIGHT: one view of the map alone, the
// free game's large picture of a special map (S05 ... S20, "_800").
std::vector<std::uint8_t> zoo_map_picture(const std::vector<std::string>& args, const TreeContext& tree);

}  // namespace datakit
