#pragma once
// A texture projected over a sector's plane: the matrix takes world
// positions to the texture's u and v. The sector owns the record, not the
// texture, whose owner keeps it alive while the projector exists.
#include "engine/render/math_types.h"

class Texture;

struct TextureProjector {
  Texture* texture = nullptr;
  Matrix matrix = IDENTITY_MATRIX;
};
