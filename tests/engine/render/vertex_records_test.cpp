/*
 * Converts one sample vertex between the numbered vertex layouts and checks which fields survive
 * the trip, which are duplicated and which the target keeps from before. Each conversion fills its
 * first argument, and its result can serve directly as the source of the next one.
 */
#include "engine/render/vertex_records.h"

#include <gtest/gtest.h>

namespace {

Vertex1 sample() {
  Vertex1 v;
  v.position = {1, 2, 3};
  v.normal = {0, 0, 1};
  v.colour = 0xFF102030u;
  v.tex = {0.25f, 0.75f};
  return v;
}

}  // namespace

TEST(VertexRecords, Type1ThroughType2AndBackIsUnchanged) {
  Vertex2 two;
  Vertex1 back;
  convert_vertex(back, convert_vertex(two, sample()));
  EXPECT_EQ(back, sample());
  for (const auto& t : two.tex) EXPECT_EQ(t, sample().tex);
}

TEST(VertexRecords, Type9GetsAFullBlendWeight) {
  Vertex9 nine;
  convert_vertex(nine, sample());
  EXPECT_EQ(nine.blend_weight, 1.0f);
  Vertex1 back;
  EXPECT_EQ(convert_vertex(back, nine), sample());
}

TEST(VertexRecords, Type3PairsSpreadFirstSecondFirstFirst) {
  Vertex3 three;
  convert_vertex(three, sample());
  // The second pair is made different from the first so the checks below can tell which of the two
  // each set came from.
  three.tex[1] = {0.5f, 0.5f};
  Vertex2 two;
  convert_vertex(two, three);
  EXPECT_EQ(two.tex[0], three.tex[0]);
  EXPECT_EQ(two.tex[1], three.tex[1]);
  EXPECT_EQ(two.tex[2], three.tex[0]);
  EXPECT_EQ(two.tex[3], three.tex[0]);
}

TEST(VertexRecords, Type6KeepsItsCoordinateSets) {
  Vertex6 six;
  // Filled before the conversion, because the check is that converting from type 1 leaves these
  // values alone.
  six.sets[0] = {7, 8, 9};
  convert_vertex(six, sample());
  EXPECT_EQ(six.sets[0], (TexCoord3{7, 8, 9}));
  Vertex5 five;
  convert_vertex(five, sample());
  EXPECT_EQ(five.position, sample().position);
  EXPECT_EQ(five.tex, sample().tex);
}
