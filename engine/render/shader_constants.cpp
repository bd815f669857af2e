// The constants of a selected shader variant, filled from the device's
// fixed-function state and the scattering constants.
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "platform/math/matrix_ops.h"

namespace gfx = platform::gfx;
using RS = gfx::RenderState;

namespace {

struct Vec4 {
  // Zero by default, and callers rely on it: an empty Vec4 is the black colour and null position
  // used to fill light slots, and partly filled sums keep a zero w.
  float v[4] = {0, 0, 0, 0};
};

Vec4 vec(float x, float y, float z, float w) { return Vec4{{x, y, z, w}}; }
Vec4 colour(const gfx::ColorValue& c) { return vec(c.r, c.g, c.b, c.a); }
// Unpacks a packed device colour into red, green, blue, alpha order with each byte scaled to 0..1.
// For example 0x80FF0000 becomes (1, 0, 0, 0.502), alpha moving from the top byte to the last
// component.
Vec4 colour(std::uint32_t argb) {
  return vec(((argb >> 16) & 255) / 255.0f, ((argb >> 8) & 255) / 255.0f, (argb & 255) / 255.0f,
             (argb >> 24) / 255.0f);
}
// Callers pass w = 1 for positions and w = 0 for directions, so a translation can move the first
// but not the second.
Vec4 point(const gfx::Vector3& p, float w) { return vec(p.x, p.y, p.z, w); }

platform::Matrix to_math(const gfx::Matrix& m) {
  platform::Matrix out;
  for (int i = 0; i < 16; ++i) out.m[i] = m.m[static_cast<std::size_t>(i)];
  return out;
}

// Row k of the transposed matrix: column k of m.
Vec4 column(const platform::Matrix& m, int k) { return vec(m(0, k), m(1, k), m(2, k), m(3, k)); }
// Row 3 holds the translation in this row-vector layout, so row 3 of an inverted view matrix is
// the camera position.
Vec4 row(const platform::Matrix& m, int k) { return vec(m(k, 0), m(k, 1), m(k, 2), m(k, 3)); }

}  // namespace

namespace {

// Sets one register of a constant; shorthand for the steps below.
struct Uploader {
  Shader& shader;
  const ShaderVariant& variant;
  // Writes one four-float register, `offset` registers into the constant. The result of
  // set_constant is dropped on purpose: a variant that lacks the constant is skipped, so the steps
  // below can send values without asking which fragments were linked.
  void operator()(std::int32_t n, const Vec4& value, std::uint32_t offset = 0) const {
    shader.set_constant(&variant, n, value.v, 1, offset);
  }
};

}  // namespace

// Skinned vertices take a path of their own that covers material, transforms and lights together.
// Other types get material and transforms, then either scattering or light constants, since the
// scattering flag replaces the device lights.
void Shader::apply_constants(const ShaderVariant& v) {
  if (v.vertex_format->type == SKINNED_TYPE) {
    apply_skin_constants(v);
  } else {
    apply_material_constants(v);
    apply_transform_constants(v);
    if (v.flags & SCATTERING)
      apply_scatter_constants(v);
    else
      apply_light_constants(v);
  }
  // The texture fogs read the fog range too; without it they would read
  // whatever another shader left in the register.
  if (v.flags & (DEVICE_FOG | LINEAR_TEXTURE_FOG | HEIGHT_TEXTURE_FOG)) {
    // The device keeps fog distances as the raw bits of a float in an integer state, so they are
    // reinterpreted, not converted.
    const float s = gfx::bits_float(state(RS::FogStart));
    const float e = gfx::bits_float(state(RS::FogEnd));
    // Scale and bias turn a distance d into d * scale + bias, 0 at the start and 1 at the end.
    // With start 100 and end 300 they are 0.005 and -0.5, so d = 200 gives 0.5. Equal distances
    // would divide by zero and yield a scale of 0 instead.
    const float scale = e != s ? 1.0f / (e - s) : 0.0f;
    Uploader{*this, v}(FOG_CONSTANT, vec(s, e, scale, -s * scale));
  }
  // Must come last: apply_skin_constants compares the variant with the previous one to decide
  // whether its matrices need sending. Set earlier, a newly selected skinned variant would look as
  // if it had them already.
  last_applied = &v;
}

void Shader::apply_material_constants(const ShaderVariant& v) {
  const Uploader set{*this, v};
  const gfx::Material m = device()->material();
  set(CONSTANT_VALUES, vec(0.0f, 0.5f, 1.0f, 1.442695f));
  set(MATERIAL_AMBIENT, colour(m.ambient));
  set(MATERIAL_DIFFUSE, colour(m.diffuse));
  set(MATERIAL_SPECULAR, colour(m.specular));
  set(MATERIAL_EMISSIVE, colour(m.emissive));
  set(MATERIAL_SPECULAR_POWER, vec(m.power, m.power, m.power, m.power));
}

// Builds the products in the order world, view, projection and sends them by column, so that each
// output component is one dot product of a row vector with a register.
void Shader::apply_transform_constants(const ShaderVariant& v) {
  const Uploader set{*this, v};
  const platform::Matrix w = to_math(device()->transform(gfx::TransformKind::World));
  const platform::Matrix view = to_math(device()->transform(gfx::TransformKind::View));
  const platform::Matrix p = to_math(device()->transform(gfx::TransformKind::Projection));
  platform::Matrix wv, wvp, a, camera;
  platform::matrix_multiply(wv, w, view);
  platform::matrix_multiply(wvp, wv, p);
  platform::matrix_inverse(a, wv);
  platform::matrix_inverse(camera, view);
  // Adding k to the first number relies on the _0 to _3 constants being consecutive in the enum.
  // The projection product needs all four columns; the affine matrices below send three, as their
  // last column is (0, 0, 0, 1).
  for (int k = 0; k < 4; ++k) set(WORLDVIEWPROJ_0 + k, column(wvp, k));
  for (int k = 0; k < 3; ++k) {
    set(WORLDVIEW_0 + k, column(wv, k));
    set(WORLD_0 + k, column(w, k));
    set(WORLDVIEWIT_0 + k, column(a, k));
  }
  set(EYE, row(camera, 3));
}

// Packs the enabled device lights into per-type register arrays, then fills the slots left over up
// to the capacity the variant was built with.
void Shader::apply_light_constants(const ShaderVariant& v) {
  if (v.vertex_format->no_normal || (v.flags & SCATTERING)) return;
  const Uploader set{*this, v};
  set(ACCOUNT_POINT_LIGHT, vec(static_cast<float>(v.point_lights), 0, 1, 0));
  set(ACCOUNT_DIRECTIONAL_LIGHT, vec(static_cast<float>(v.directional_lights), 0, 1, 0));
  set(ACCOUNT_SPOT_LIGHT, vec(static_cast<float>(v.spot_lights), 0, 1, 0));
  set(WORLD_AMBIENT, colour(state(RS::Ambient)));
  // Next free register of each type, independent of the device slot. If slots 0 and 2 are point
  // lights and slot 1 is directional, the points go to offsets 0 and 1 and the directional light
  // to offset 0. The fill loops below start from these counts.
  std::uint32_t points = 0, directionals = 0, spots = 0;
  if (lighting_on()) {
    for (std::int32_t i = 0; i < owner().device_lights_in_use; ++i) {
      bool on = false;
      gfx::Light l;
      const auto slot = static_cast<std::uint32_t>(i);
      // A slot that is off or cannot be read is passed over without using up a register, so the
      // arrays stay free of gaps.
      if (!gfx::succeeded(device()->light_enabled(slot, &on)) || !on ||
          !gfx::succeeded(device()->light(slot, &l)))
        continue;
      const Vec4 attenuation = vec(l.attenuation0, l.attenuation1, l.attenuation2, l.range);
      if (l.type == gfx::LightType::Point) {
        set(POINT_LIGHT_POSITION, point(l.position, 1), points);
        set(POINT_LIGHT_ATTENUATION, attenuation, points);
        set(POINT_LIGHT_DIFFUSE, colour(l.diffuse), points);
        set(POINT_LIGHT_SPECULAR, colour(l.specular), points);
        ++points;
      } else if (l.type == gfx::LightType::Spot) {
        // Theta and phi are full cone angles, hence the halves. For 60 and 90 degrees the cosines
        // are 0.866 and 0.707, and the reciprocal of their difference, about 6.29, scales the
        // falloff between the cones. Equal cones send 0 to avoid dividing by zero.
        const float inner = std::cos(l.theta / 2), outer = std::cos(l.phi / 2);
        set(SPOT_LIGHT_POSITION, point(l.position, 1), spots);
        set(SPOT_LIGHT_DIRECTION, point(l.direction, 0), spots);
        set(SPOT_LIGHT_ATTENUATION, attenuation, spots);
        set(SPOT_LIGHT_DIFFUSE, colour(l.diffuse), spots);
        set(SPOT_LIGHT_SPECULAR, colour(l.specular), spots);
        set(SPOT_LIGHT_FALLOFF, vec(inner, outer, l.falloff, inner != outer ? 1.0f / (inner - outer) : 0.0f),
            spots);
        ++spots;
      } else {
        // The sun is matched by device slot, not by its place among the directional lights. Its
        // direction is negated to point towards the light, and it still takes an ordinary
        // directional register as well.
        if (i == sun_light_index && (v.flags & SUN_LIGHTING))
          set(DOT3_LIGHT_DIRECTION, vec(-l.direction.x, -l.direction.y, -l.direction.z, 0));
        set(DIRECTIONAL_LIGHT_DIRECTION, point(l.direction, 0), directionals);
        set(DIRECTIONAL_LIGHT_DIFFUSE, colour(l.diffuse), directionals);
        set(DIRECTIONAL_LIGHT_SPECULAR, colour(l.specular), directionals);
        ++directionals;
      }
    }
  }
  // Unused slots get black colours, so they add no light, while the attenuation keeps a constant
  // term of 1 and the direction a non-zero length, avoiding a division by zero. With lighting off
  // the counts are 0 and the whole capacity is filled this way.
  const Vec4 zero, unit_x = vec(1, 0, 0, 0);
  // With a capacity of 4 and two lights found, this fills offsets 2 and 3. The clamp matters
  // because a negative capacity cast to unsigned would become a huge bound.
  for (auto n = points; n < static_cast<std::uint32_t>(std::max(v.point_lights, 0)); ++n) {
    set(POINT_LIGHT_POSITION, zero, n);
    set(POINT_LIGHT_ATTENUATION, unit_x, n);
    set(POINT_LIGHT_DIFFUSE, zero, n);
    set(POINT_LIGHT_SPECULAR, zero, n);
  }
  for (auto n = directionals; n < static_cast<std::uint32_t>(std::max(v.directional_lights, 0)); ++n) {
    set(DIRECTIONAL_LIGHT_DIRECTION, unit_x, n);
    set(DIRECTIONAL_LIGHT_DIFFUSE, zero, n);
    set(DIRECTIONAL_LIGHT_SPECULAR, zero, n);
  }
  for (auto n = spots; n < static_cast<std::uint32_t>(std::max(v.spot_lights, 0)); ++n) {
    set(SPOT_LIGHT_POSITION, zero, n);
    set(SPOT_LIGHT_DIRECTION, unit_x, n);
    set(SPOT_LIGHT_ATTENUATION, unit_x, n);
    set(SPOT_LIGHT_DIFFUSE, zero, n);
    set(SPOT_LIGHT_SPECULAR, zero, n);
    set(SPOT_LIGHT_FALLOFF, zero, n);
  }
}

void Shader::apply_skin_constants(const ShaderVariant& v) {
  const Uploader set{*this, v};
  const gfx::Material m = device()->material();
  set(CONSTANT_VALUES, vec(0.0f, 0.5f, 1.0f, 1.442695f));
  set(MATERIAL_AMBIENT, colour(m.ambient));
  set(MATERIAL_DIFFUSE, colour(m.diffuse));
  // Read outside the condition below because the choice of directional light needs it even when
  // the matrices are not sent again.
  const platform::Matrix view = to_math(device()->transform(gfx::TransformKind::View));
  // The matrices are sent again only after a different variant was applied or a change flag was
  // raised. Any code that alters the view or projection must therefore raise its flag, or
  // consecutive skinned draws keep the old matrices.
  if (&v != last_applied || projection_changed || view_changed) {
    // The bone matrices carry the world placement: world is the identity.
    const platform::Matrix p = to_math(device()->transform(gfx::TransformKind::Projection));
    platform::Matrix vp, camera;
    platform::matrix_multiply(vp, view, p);
    platform::matrix_inverse(camera, view);
    for (int k = 0; k < 4; ++k) set(WORLDVIEWPROJ_0 + k, column(vp, k));
    for (int k = 0; k < 3; ++k) {
      set(WORLDVIEW_0 + k, column(view, k));
      set(WORLD_0 + k, column(platform::IDENTITY_MATRIX, k));
    }
    set(EYE, row(camera, 3));
    // Cleared only here, so a change made while other vertex types are drawn stays pending until
    // the next skinned draw.
    projection_changed = view_changed = 0;
  }
  // Without normals there is nothing to light; material and transforms have been sent by this
  // point.
  if (v.vertex_format->no_normal) return;
  set(WORLD_AMBIENT, colour(state(RS::Ambient)));
  bool have_point = false, have_directional = false;
  gfx::Light nearest, facing;
  if (lighting_on()) {
    set(ACCOUNT_POINT_LIGHT, vec(static_cast<float>(v.point_lights), 0, 1, 0));
    set(ACCOUNT_DIRECTIONAL_LIGHT, vec(static_cast<float>(v.directional_lights), 0, 1, 0));
    set(ACCOUNT_SPOT_LIGHT, vec(static_cast<float>(v.spot_lights), 0, 1, 0));
    float nearest_distance = 0, best_dot = 0;
    for (std::int32_t i = 0; i < owner().device_lights_in_use; ++i) {
      bool on = false;
      gfx::Light l;
      const auto slot = static_cast<std::uint32_t>(i);
      if (!gfx::succeeded(device()->light_enabled(slot, &on)) || !on ||
          !gfx::succeeded(device()->light(slot, &l)))
        continue;
      if (l.type == gfx::LightType::Point) {
        // Squared length of the light's position; the square root is not needed just to compare.
        const float d =
            l.position.x * l.position.x + l.position.y * l.position.y + l.position.z * l.position.z;
        if (!have_point || d < nearest_distance) {
          nearest = l;
          nearest_distance = d;
          have_point = true;
        }
      } else if (l.type == gfx::LightType::Directional) {
        const float d = l.direction.x * view(2, 0) + l.direction.y * view(2, 1) + l.direction.z * view(2, 2);
        // The first directional light is taken whatever its score, even a negative one; later ones
        // must score strictly higher, so ties keep the lower slot.
        if (!have_directional || d > best_dot) {
          facing = l;
          best_dot = d;
          have_directional = true;
        }
      }
    }
  }
  // At most one point light is sent, into the first register. If none was found, black with a
  // constant attenuation of 1 replaces what an earlier draw left there.
  if (v.point_lights > 0) {
    set(POINT_LIGHT_POSITION, have_point ? point(nearest.position, 1) : Vec4{});
    set(POINT_LIGHT_ATTENUATION,
        have_point ? vec(nearest.attenuation0, nearest.attenuation1, nearest.attenuation2, nearest.range)
                   : vec(1, 0, 0, 0));
    set(POINT_LIGHT_DIFFUSE, have_point ? colour(nearest.diffuse) : Vec4{});
  }
  if (v.directional_lights > 0) {
    set(DIRECTIONAL_LIGHT_DIRECTION, have_directional ? point(facing.direction, 0) : vec(1, 0, 0, 0));
    set(DIRECTIONAL_LIGHT_DIFFUSE, have_directional ? colour(facing.diffuse) : Vec4{});
  }
}

void Shader::apply_scatter_constants(const ShaderVariant& v) {
  const Uploader set{*this, v};
  const ScatteringConstants& c = scattering;
  const float g = c.henyey_greenstein_g;
  set(SUN_DIRECTION, vec(-c.sun_direction[0], -c.sun_direction[1], -c.sun_direction[2], 0));
  set(SUN_COLOR, vec(c.sun_colour[0], c.sun_colour[1], c.sun_colour[2], c.sun_colour[3]));
  // The second component is 1 + g, the value the scenes were tuned with
  // (0.36, 1.8, 1.6 for g = 0.8); the fragment forms 1 + g^2 from 2g itself.
  set(F_HG, vec(1 - g * g, 1 + g, 2 * g, 0));
  // The loop fills three colour channels and leaves w at zero.
  Vec4 sum, inverse, dash1, dash2;
  for (int i = 0; i < 3; ++i) {
    const float b =
        c.rayleigh[i] * c.rayleigh_multiplier * 100 + (c.mie[i] + c.second_mie[i]) * c.mie_multiplier * 100;
    // The extinction scale goes into the sum but not into the reciprocal: b = 4 with a scale of
    // 0.5 sends 2 and 0.25. A channel without any scattering sends 0 as its reciprocal instead of
    // dividing by zero.
    sum.v[i] = b * c.extinction_scale;
    inverse.v[i] = b != 0 ? 1 / b : 0;
    dash1.v[i] = c.rayleigh[i] * (c.rayleigh_multiplier * 5.9683104f);
    dash2.v[i] = c.mie[i] * (c.mie_multiplier * 7.957747f);
  }
  set(BETA1_PLUS_BETA2, sum);
  set(ONE_OVER_BETA1_PLUS_BETA2, inverse);
  set(BETA_DASH_1, dash1);
  set(BETA_DASH_2, dash2);
  // The four floats from the reflectance on: its three and the first Rayleigh value.
  set(TERRAIN_REFLECTANCE,
      vec(c.terrain_reflectance[0], c.terrain_reflectance[1], c.terrain_reflectance[2], c.rayleigh[0]));
  set(TERM_MULTPLIERS, vec(0, c.inscattering_multiplier, 0, 0));
  // Only the first two columns are sent, enough to produce u and v.
  const platform::Matrix t = to_math(device()->transform(gfx::TransformKind::Texture0));
  set(TEXTURE_COORDINATE_TRANSFORMATION1_1, column(t, 0));
  set(TEXTURE_COORDINATE_TRANSFORMATION1_2, column(t, 1));
}

// Zeroes two constants that the apply steps write only under certain flags, so no stale value
// remains. It has to run before apply_constants, as running it afterwards would wipe the fog range
// and sun direction just sent.
void Shader::reset_default_constants(const ShaderVariant& v) {
  const Uploader set{*this, v};
  set(FOG_CONSTANT, Vec4{});
  set(DOT3_LIGHT_DIRECTION, Vec4{});
}
