#pragma once
// Distances of points and boxes from planes.
#include "engine/render/bounding_box.h"
#include "engine/render/math_types.h"

// (a, b, c) normalised.
void plane_normal(Vector& out, const PlaneEquation& plane);

// a*x + b*y + c*z + d.
float plane_distance(const PlaneEquation& plane, const Vector& p);

// The distance of the box corner lowest (highest) along the normal; the corner
// is written when one is asked for.
float plane_box_min_distance(const PlaneEquation& plane, const BoundingBox& box, Vector* corner);
float plane_box_max_distance(const PlaneEquation& plane, const BoundingBox& box, Vector* corner);

// The lowest and highest distances of the box's corners.
void plane_box_range(const PlaneEquation& plane, const BoundingBox& box, float& low, float& high);
