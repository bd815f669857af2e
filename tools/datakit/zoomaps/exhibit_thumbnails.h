#pragma once
// The ready-made exhibit designs' thumbnails (RESOURCE\EXHIBITJ.RES), each
// drawn from its own design as the kit built it: the ground in its
// terrains' colours, the pond by its depth, the fence in its family's
// colour and every item inside as seen from above.
#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

struct TreeContext;

// exhibit_thumbnails_archive: an archive holding, for every design of the
// tree's RESOURCE\EXHIBIT.RES, a 128 x 128 JPEG of the same name, the design
// fitted into its top 96 rows.
std::vector<std::uint8_t> exhibit_thumbnails_archive(const std::vector<std::string>& args,
                                                     const TreeContext& tree);

}  // namespace datakit
