#pragma once
// The static models of buildings and items.
// A model is a design (what it is: a shop, a cave, a tree...) built at a
// size from a few solids (boxes, cylinders, roofs, lumps, two-sided
// boards), each solid in a material that shows one texture. The engine
// lights a model through its vertex colours, which are white, so a model's
// colours come from its textures: the manifest names them per design.
//
//   item_model DESIGN WIDTH DEPTH HEIGHT TEXTURE... [lod=N]
//
// WIDTH and DEPTH are in cells (32 world units), HEIGHT in world units, z up,
// the front facing -y. lod=1 and lod=2 make the coarser companions (#2, #3):
// fewer sides to round solids, small parts left out. The textures are
// item_texture's (item_textures.h).
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datakit/lib/model_files.h"

namespace datakit {

// The designs and the texture slots each takes, in order.
struct ItemDesign {
  const char* name;
  std::vector<const char*> slots;
};
const std::vector<ItemDesign>& item_designs();

ModelBody item_model(const std::string& design, float width, float depth, float height,
                     const std::vector<std::string>& textures, int lod = 0);

}  // namespace datakit
