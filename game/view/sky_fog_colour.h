#pragma once
// The colour of the haze at the far plane when the sky is drawn with
// atmospheric scattering: the sunlight scattered in towards an eye looking
// level along x over 2000 units, as the sky's own shader would give it.
#include "engine/render/color.h"
#include "engine/render/scattering_constants.h"

// Every channel is finite and within a byte, whatever the constants: a
// channel without extinction takes the limit of its in-scattering.
Color scattered_fog_colour(const ScatteringConstants& k);
