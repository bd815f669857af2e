/*
 * Writes the two kinds of morph file and builds a small sample morph. mda_bytes and ma_bytes
 * append to a byte list through the put_ helpers, with the count of a list ahead of its items. A
 * track of an animation gives its target by name and not by number, so the spelling is what ties
 * the two files together.
 */
#include "tools/datakit/lib/morph_files.h"

#include <bit>

#include "tools/datakit/lib/kit_error.h"

namespace datakit {

namespace {

using Bytes = std::vector<std::uint8_t>;

void put_u32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put_f32(Bytes& out, float v) { put_u32(out, std::bit_cast<std::uint32_t>(v)); }
void put_vector(Bytes& out, const platform::Vector& v) {
  put_f32(out, v.x);
  put_f32(out, v.y);
  put_f32(out, v.z);
}
void put_name(Bytes& out, const std::string& name) {
  // The field is 50 bytes, so 49 characters leave room for a closing zero. "Rest" is written as 4
  // letters and 46 zeros.
  if (name.size() > 49) throw KitError("morph target name over 49 characters: " + name);
  out.insert(out.end(), name.begin(), name.end());
  out.insert(out.end(), 50 - name.size(), 0);
}

}  // namespace

Bytes mda_bytes(const MorphSource& morph) {
  Bytes out;
  put_u32(out, static_cast<std::uint32_t>(morph.objects.size()));
  for (const MorphObject& o : morph.objects) {
    put_u32(out, o.vertex_count);
    put_u32(out, static_cast<std::uint32_t>(o.morphed.size()));
    for (const MorphBaseVertex& v : o.morphed) {
      put_u32(out, v.vertex);
      put_vector(out, v.position);
      put_vector(out, v.normal);
    }
  }
  put_u32(out, static_cast<std::uint32_t>(morph.targets.size()));
  for (const MorphTargetSource& t : morph.targets) {
    put_name(out, t.name);
    // Goes by the morph's objects because a target's own number of lists is not written. Missing
    // lists go out as empty ones with count 0, and lists beyond the objects are left out.
    for (std::size_t o = 0; o < morph.objects.size(); ++o) {
      const std::vector<MorphTargetVertex> none;
      const std::vector<MorphTargetVertex>& list = o < t.objects.size() ? t.objects[o] : none;
      put_u32(out, static_cast<std::uint32_t>(list.size()));
      for (const MorphTargetVertex& v : list) {
        put_u32(out, v.vertex);
        put_vector(out, v.position);
        put_vector(out, v.normal);
        put_vector(out, v.position_delta);
        put_vector(out, v.normal_delta);
      }
    }
  }
  return out;
}

Bytes ma_bytes(float length, const std::vector<MorphTrackSource>& tracks) {
  Bytes out;
  put_u32(out, static_cast<std::uint32_t>(tracks.size()));
  put_f32(out, length);
  for (const MorphTrackSource& t : tracks) {
    put_name(out, t.target);
    put_u32(out, static_cast<std::uint32_t>(t.keys.size()));
    for (const auto& [time, weight] : t.keys) {
      put_f32(out, time);
      put_f32(out, weight);
    }
  }
  return out;
}

MorphSource sample_morph(std::uint32_t vertices) {
  MorphSource m;
  const platform::Vector up{0, 0, 1};
  m.objects.push_back({vertices, {{0, {0, 0, 0}, up}, {1, {1, 0, 0}, up}}});
  MorphTargetSource rest{"Rest", {{{0, {0, 0, 0}, up, {}, {}}, {1, {1, 0, 0}, up, {}, {}}}}};
  // The positions are the lifted ones and the delta is their distance from the base: (1, 1, 0)
  // less (1, 0, 0) is (0, 1, 0). mda_bytes writes both as given, so they must be kept in step
  // here.
  MorphTargetSource lifted{"Up", {{{0, {0, 1, 0}, up, {0, 1, 0}, {}}, {1, {1, 1, 0}, up, {0, 1, 0}, {}}}}};
  m.targets = {rest, lifted};
  return m;
}

}  // namespace datakit
