#pragma once
// Fence families as the preview screens see them: the types of one family
// share their name up to the last "_" (the door has "D" after it, the post
// "P", a segment of n cells the number n), the sizes of the small pen the
// previews stand a fence up in, and the two preview pictures the catalogue
// and the exhibit panel share: an item on its ground, and a fence's pen.
#include <string>

struct CameraState;
class PanelPreview;

// The pen around a footprint of n cells: the posts' inner and outer rows
// (16 (n + 1) and 48 (n + 1)) and the panels' row between (32 (n + 1)).
struct FencePen {
  float near = 0, far = 0, mid = 0;
};
FencePen fence_pen_sizes(int n);

// Family members of a fence type by name; 0 when its name has no "_" or the
// family has no such type.
int fence_door_type(int item_type);
int fence_post_type(int item_type);
int fence_segment_type(int item_type, int cells);
// The flat panels' picture of a fence type: the name with "I" after the "_"
// for its own texture, else the post type's user texture `variant` with "I"
// in the same place. False when there is none (the ring stays untextured).
bool fence_panel_picture(int item_type, int variant, std::string& picture);

// The item type with user texture `variant` standing with its bounding
// sphere's centre at the origin on a ground patch, seen from the base camera
// turned to 30 degrees at 2.7 sphere radii.
void show_item(PanelPreview& preview, int item_type, int variant, const CameraState& base);
// A pen of fence `posts`: the `piece` (a door, or the fence itself) in the
// gap on +x turned a quarter, twelve posts, and the segments of the piece's
// length between them (modelled, else the flat ring), on a ground patch;
// the camera from the base turned half round, from 800 for a barrier fence,
// else 300.
void show_fence_pen(PanelPreview& preview, int piece, int posts, int variant, const CameraState& base);
