#pragma once
// The blends the light stages and the weather share.
#include "engine/render/scattering_constants.h"

class Light;
struct StageLight;

// The five terms, the colour and the direction of `out` become
// (1 - f) a + f b (a may be out itself); the first twelve values stay.
void blend_scattering(ScatteringConstants& out, const ScatteringConstants& a, const ScatteringConstants& b,
                      float f);
// The light's colour bytes (clamped to 0..255) and pitch become the blend of
// two stage lights.
void blend_light(Light& light, const StageLight& a, const StageLight& b, float f);
