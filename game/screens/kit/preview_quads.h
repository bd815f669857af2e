#pragma once
// The quads the panel previews build in their scene's own plane (ground
// patches, fence rings, the road sample board) and the pictures they carry.
#include <cstdint>

#include "engine/render/math_types.h"
#include "engine/render/vertex_records.h"

struct Material;
class Plane;

struct QuadCorner {
  Vector position;
  TexCoord2 tex;
};

// Four corners (x0, y0), (x1, y0), (x0, y1), (x1, y1) as triangles (0, 1, 2)
// and (2, 1, 3) of the material, in the colour (white unless given), with
// the normal given.
void add_preview_quad(Plane& plane, std::int32_t material, const QuadCorner (&corners)[4], const Vector& normal,
                      std::uint32_t colour = 0xFFFFFFFFu);
// The plane's new quads take effect.
void finish_preview_plane(Plane& plane);
// Loads the picture onto the material's first texture. A missing one leaves
// the material bare; with `what` set it is reported ("Missing <what>
// texture: NAME"), once per name, so a preview rebuilt every click does not
// stop the game with the same box again.
void set_preview_texture(Material& material, const char* name, const char* what);
