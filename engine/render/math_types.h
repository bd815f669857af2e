#pragma once
// The engine's 3-D value types and the math module's operations on them, so
// that engine and game code name them without the platform prefix.
#include "platform/math/matrix.h"
#include "platform/math/matrix_ops.h"
#include "platform/math/plane_equation.h"
#include "platform/math/plane_ops.h"
#include "platform/math/projection.h"
#include "platform/math/quaternion.h"
#include "platform/math/rotation.h"
#include "platform/math/vector.h"
#include "platform/math/vector_ops.h"

using Vector = platform::Vector;
using Matrix = platform::Matrix;
using Quaternion = platform::Quaternion;
using PlaneEquation = platform::PlaneEquation;

using platform::IDENTITY_MATRIX;

using platform::cross_product;
using platform::dot_product;
using platform::length;
using platform::length_sq;
using platform::matrix_inverse;
using platform::matrix_multiply;
using platform::matrix_multiply_translation;
using platform::matrix_transpose;
using platform::point_transform;
using platform::vector_normalize;
using platform::vector_transform;

using platform::matrix_from_quaternion;
using platform::matrix_orthographic_left_handed;
using platform::matrix_perspective_left_handed;
using platform::matrix_reflection;
using platform::matrix_rotation_axis;
using platform::matrix_rotation_x;
using platform::matrix_rotation_y;
using platform::matrix_rotation_z;
using platform::plane_from_point_normal;
using platform::plane_from_points;
using platform::plane_normalize;
using platform::quaternion_from_matrix;
using platform::quaternion_slerp;
using platform::quaternion_slerp_along;
using platform::quaternion_slerp_arc;
using platform::SlerpArc;
using platform::quaternion_to_axis_angle;
