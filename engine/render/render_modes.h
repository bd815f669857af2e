#pragma once
// Distinct types for the two mode numbers a surface hands the render-state
// cache, so that one cannot be passed where the other is meant: the texture
// mode (texture-stage setup, or 0x01SSEEEE for sub-effect SS of texture
// effect EEEE) and the blend mode (frame-buffer blending).
#include <cstdint>

enum class TextureMode : std::int32_t {};
enum class BlendMode : std::int32_t {};

constexpr std::int32_t mode_value(TextureMode m) { return static_cast<std::int32_t>(m); }
constexpr std::int32_t mode_value(BlendMode m) { return static_cast<std::int32_t>(m); }
