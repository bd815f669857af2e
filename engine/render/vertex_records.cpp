/*
 * Copies vertices between record types field by field, filling texture pairs the source lacks from
 * its first pair. The templates serve sources that differ only in where that pair lies;
 * conversions that keep a second pair, or add or drop other fields, are written out.
 */
#include "engine/render/vertex_records.h"

namespace {

// Position, normal and colour of the lit types.
template <class D, class S>
D& copy_lit(D& dest, const S& source) {
  dest.position = source.position;
  dest.normal = source.normal;
  dest.colour = source.colour;
  return dest;
}

// Returned by value, so one template body can read both a single pair and the first of an array.
TexCoord2 first_pair(const Vertex1& v) { return v.tex; }
TexCoord2 first_pair(const Vertex2& v) { return v.tex[0]; }
TexCoord2 first_pair(const Vertex3& v) { return v.tex[0]; }
TexCoord2 first_pair(const Vertex6& v) { return v.tex; }

template <class S>
Vertex1& to_1(Vertex1& dest, const S& source) {
  // copy_lit returns the destination, which lets the texture pair be set in the same statement.
  copy_lit(dest, source).tex = first_pair(source);
  return dest;
}
template <class S>
Vertex2& to_2(Vertex2& dest, const S& source) {
  copy_lit(dest, source);
  for (auto& t : dest.tex) t = first_pair(source);
  return dest;
}
template <class S>
Vertex3& to_3(Vertex3& dest, const S& source) {
  copy_lit(dest, source);
  dest.tex[0] = dest.tex[1] = first_pair(source);
  return dest;
}
template <class S>
Vertex6& to_6(Vertex6& dest, const S& source) {
  // Only the plain pair is written here; sets keeps whatever the destination held.
  copy_lit(dest, source).tex = first_pair(source);
  return dest;
}

}  // namespace

Vertex1& convert_vertex(Vertex1& dest, const Vertex2& source) { return to_1(dest, source); }
Vertex1& convert_vertex(Vertex1& dest, const Vertex3& source) { return to_1(dest, source); }
Vertex1& convert_vertex(Vertex1& dest, const Vertex6& source) { return to_1(dest, source); }
Vertex1& convert_vertex(Vertex1& dest, const Vertex9& source) {
  copy_lit(dest, source).tex = source.tex;
  return dest;
}
Vertex2& convert_vertex(Vertex2& dest, const Vertex1& source) { return to_2(dest, source); }
Vertex2& convert_vertex(Vertex2& dest, const Vertex6& source) { return to_2(dest, source); }
// Not sent through to_2, which would lose the second pair by repeating the first.
Vertex2& convert_vertex(Vertex2& dest, const Vertex3& source) {
  copy_lit(dest, source);
  dest.tex[0] = source.tex[0];
  dest.tex[1] = source.tex[1];
  dest.tex[2] = dest.tex[3] = source.tex[0];
  return dest;
}
Vertex3& convert_vertex(Vertex3& dest, const Vertex1& source) { return to_3(dest, source); }
Vertex3& convert_vertex(Vertex3& dest, const Vertex6& source) { return to_3(dest, source); }
// Written out for the same reason: to_3 would overwrite the second pair with the first.
Vertex3& convert_vertex(Vertex3& dest, const Vertex3& source) {
  copy_lit(dest, source);
  dest.tex[0] = source.tex[0];
  dest.tex[1] = source.tex[1];
  return dest;
}
Vertex5& convert_vertex(Vertex5& dest, const Vertex1& source) {
  dest.position = source.position;
  dest.colour = source.colour;
  dest.tex = source.tex;
  return dest;
}
Vertex6& convert_vertex(Vertex6& dest, const Vertex1& source) { return to_6(dest, source); }
Vertex6& convert_vertex(Vertex6& dest, const Vertex2& source) { return to_6(dest, source); }
Vertex6& convert_vertex(Vertex6& dest, const Vertex3& source) { return to_6(dest, source); }
Vertex9& convert_vertex(Vertex9& dest, const Vertex1& source) {
  copy_lit(dest, source).tex = source.tex;
  // Full weight on the one blend weight the record has.
  dest.blend_weight = 1.0f;
  return dest;
}
