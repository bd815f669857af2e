#pragma once
// The catalogue's picture of a road type: a board of 7 x 7 squares of 128
// units with a ring of the road between an outer ring and a centre of ground.
class PanelPreview;

class Plane;

// 41 quads in the preview's own plane: 24 outer and 1 centre of terrain, 16 of
// road; the camera looks at the board's middle from 1000 at its current heading.
void build_road_sample_board(PanelPreview& preview, int road_type);
// The board's quads alone, in the plane given (the data kit's path tiles).
void build_road_sample_plane(Plane& plane, int road_type);
