#pragma once
// Rotations built from and taken apart into angles. Angles are radians unless
// a name says otherwise; heading turns about the world's z axis (z-up).
#include "engine/render/math_types.h"

// Rotation about z by a, then about the new y axis by b, then about the new x axis by c.
void matrix_rotation_euler(Matrix& out, float a, float b, float c);

// The orbit camera: looks along +x turned by heading about z, tilted by pitch,
// rolled about its view axis, and moved back by distance along it.
void matrix_view_from_angles(Matrix& out, float heading, float pitch, float roll, float distance);

// Heading, pitch and roll of a rotation; roll is 0 when the x axis is vertical.
void matrix_to_euler(const Matrix& m, float& heading, float& pitch, float& roll);

// Axis (not normalised) and angle of the rotation part of m.
void matrix_to_axis_angle(const Matrix& m, Vector& axis, float& angle);

void quaternion_rotation_x(Quaternion& out, float angle);
void quaternion_rotation_y(Quaternion& out, float angle);
void quaternion_rotation_z(Quaternion& out, float angle);
// The axis must have unit length.
void quaternion_rotation_axis(Quaternion& out, const Vector& axis, float angle);

// Rotation about z by a compass angle in degrees; multiples of 45 degrees come
// from exact stored matrices, so axis-aligned placements stay exact.
void matrix_rotation_compass(Matrix& out, float degrees);
