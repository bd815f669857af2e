// Model bodies of every version, written by the data kit's model writer and
// read back: vertex types, strips, tags, skins, and the refusal of damaged
// and hostile files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/read_stream.h"
#include "engine/model/plane.h"
#include "engine/render/renderer.h"
#include "engine/render/software_skin.h"
#include "engine/render/vertex_records.h"
#include "tests/support/box_recorder.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/model_files.h"
#include "tools/datakit/lib/picture_files.h"

using datakit::ModelBody;
using datakit::ModelInfluence;
using datakit::ModelVertex;

namespace {

// Test bodies never touch a model file: they are built in memory, written to `bytes` and parsed
// from there, with the outcome left in the plane, the skin and `error`. The global renderer's
// shader fields are the one state shared with other tests, so they are set on entry and put back
// to zero on exit.
class ModelBodyTest : public ::testing::Test {
 protected:
  // Claims usable vertex shaders of major version 1 without creating a device, so a skinned body
  // can reach vertex type 8.
  ModelBodyTest() {
    renderer.vertex_shaders_usable = 1;
    renderer.caps.vertex_shader_major = 1;
  }
  // Writes zeros instead of restoring saved values, which also undoes the shader version that the
  // bone limit test changes inside its loop.
  ~ModelBodyTest() override {
    renderer.vertex_shaders_usable = 0;
    renderer.caps.vertex_shader_major = 0;
  }

  // Skinned when `skin` is given.
  std::int32_t parse(const ModelBody& body, Plane& plane, SoftwareSkin* skin, std::uint8_t hardware = 1) {
    // The bytes go into the fixture's member, so the memory that the stream reads outlives the
    // parse.
    bytes = datakit::model_bytes(body);
    return parse_bytes(plane, skin, hardware);
  }
  // Parses whatever `bytes` holds, so a test may cut or patch the member first and call this
  // directly. A null `skin` picks the static reader, and `hardware` then has no effect.
  std::int32_t parse_bytes(Plane& plane, SoftwareSkin* skin, std::uint8_t hardware = 1) {
    ReadStream s;
    s.open_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    // Cleared before each parse, so a text found afterwards belongs to this parse and not to an
    // earlier round of a loop.
    error.clear();
    return skin ? plane.parse_body(s, *skin, hardware, &error) : plane.parse_static_body(s, &error);
  }
  // The reference points into the plane's own vertex bytes, so it must not outlive the plane, and
  // it is meaningful only where the vertices have the Vertex1 layout.
  const Vertex1& vertex1(Plane& p, int i) {
    std::uint32_t size = 0;
    return *reinterpret_cast<const Vertex1*>(p.get_vertices(&size) + i * size);
  }
  std::vector<std::uint8_t> bytes;
  std::string error;
  BoxRecorder boxes;
};

}  // namespace

// Type 8 holds up to 24 bones with shader version 1 and up to 40 with version 2; one bone more (25
// or 41) falls back to type 1. With `hardware` 0 even 4 bones give type 1.
TEST_F(ModelBodyTest, VertexTypeFollowsBoneLimitsOfTheShaderVersion) {
  struct Case {
    std::uint8_t hardware;
    std::uint32_t shader_major, bones;
    int type;
  } cases[] = {{1, 1, 24, 8}, {1, 1, 25, 1}, {1, 2, 40, 8}, {1, 2, 41, 1}, {0, 2, 4, 1}};
  for (const Case& c : cases) {
    renderer.caps.vertex_shader_major = c.shader_major;
    ModelBody body = datakit::quad_model(500, true);
    body.bones = c.bones;
    // An influence lists bone, weight, position and normal. The two go into the blend slots in
    // file order, not by weight: bone 2 with 0.25 comes first, then bone 1 with 0.75.
    body.materials[0].vertices[1].influences = {{2, 0.25f, {1, 2, 3}, {0, 0, 1}}, {1, 0.75f, {4, 5, 6}, {}}};
    Plane plane;
    SoftwareSkin skin;
    ASSERT_EQ(parse(body, plane, &skin, c.hardware), 1) << error;
    EXPECT_EQ(plane.vertex_type, c.type) << c.bones << " bones";
    EXPECT_EQ(plane.bone_count, c.bones);
    EXPECT_EQ(plane.kind, Plane::KIND_ACTOR);
    ASSERT_EQ(skin.vertex_count, 4);
    // The byte layout checked below belongs to type 8; for type 1 the counts above are the whole
    // check.
    if (c.type != 8) continue;
    // Two blend slots: bone-space positions and normals, registers 3 x bone, weights.
    std::uint32_t size = 0;
    const std::uint8_t* v = plane.get_vertices(&size) + size;
    float f[21];
    std::memcpy(f, v, sizeof f);
    std::uint16_t registers[2];
    // Two positions fill floats 0 to 5 and two normals floats 6 to 11, so the registers start at
    // byte 12 x 4 = 48. Bones 2 and 1 give registers 6 and 3, and the weights follow at floats 14
    // and 15.
    std::memcpy(registers, v + 48, 4);
    EXPECT_EQ(f[0], 1.0f);
    EXPECT_EQ(f[3], 4.0f);
    EXPECT_EQ(f[8], 1.0f);  // slot 0 normal z
    EXPECT_EQ(registers[0], 6);
    EXPECT_EQ(registers[1], 3);
    EXPECT_FLOAT_EQ(f[14], 0.25f);
    EXPECT_FLOAT_EQ(f[15], 0.75f);
  }
}

// Both readers must refuse these versions with a result of 0 and a message, and leave the plane's
// counts at zero so that a caller finds nothing to draw.
TEST_F(ModelBodyTest, Version100AndUnknownVersionsLeaveAnEmptyPlane) {
  for (std::uint32_t version : {100u, 7u})
    for (bool skinned : {false, true}) {
      ModelBody body = datakit::quad_model(version, skinned);
      Plane plane;
      SoftwareSkin skin;
      EXPECT_EQ(parse(body, plane, skinned ? &skin : nullptr), 0);
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(plane.vertex_count, 0);
      EXPECT_EQ(plane.material_count, 0);
    }
}

TEST_F(ModelBodyTest, StripsTurnIntoTrianglesWithParityFlippingOnEveryIndex) {
  ModelBody body = datakit::quad_model(500, false);
  // The strip below names vertex 4, so five vertices are needed. The resize comes before the copy,
  // which gives both materials five and makes 5 the second one's first vertex.
  body.materials[0].vertices.resize(5);
  body.materials.push_back(body.materials[0]);
  body.materials[1].strip = {0, 1, 2, 2, 3, 4};
  Plane plane;
  ASSERT_EQ(parse(body, plane, nullptr), 1) << error;
  // The second material's triangles, offset by its first vertex (5).
  std::vector<std::vector<int>> second;
  for (int e = 0; e < plane.element_count; ++e)
    if (plane.element_materials[e] == 1)
      second.push_back({plane.element(e)[0] - 5, plane.element(e)[1] - 5, plane.element(e)[2] - 5});
  // The windows of 0 1 2 2 3 4 are (0,1,2), (1,2,2), (2,2,3) and (2,3,4). The middle two repeat a
  // vertex and are dropped. The last starts at index 3, which is odd, so its first two corners
  // swap to (3,2,4).
  EXPECT_EQ(second, (std::vector<std::vector<int>>{{0, 1, 2}, {3, 2, 4}}));
  EXPECT_TRUE(plane.strips_in_use);
  // The first strip fills entries 0 to 3. Entry 4 is the second strip's first index, 0, plus its
  // first vertex, 5.
  EXPECT_EQ(plane.strip_indices[4], 5);  // the second strip starts after the first one
}

TEST_F(ModelBodyTest, TaggedSectionsSetSpecularSidesAlphaAndNormals) {
  ModelBody body = datakit::quad_model(500, false);
  body.materials[0].specular = {0.5f, 0.5f, 0.5f, 1};
  body.materials.push_back(body.materials[0]);
  // tag1 and tag2 hold one pair per material, in material order. Material 0 gets {-1, 3} and {-1,
  // 0} and comes out opaque without specular; material 1 gets {0, -1} and {1, 1} and comes out
  // transparent and two-sided with its specular kept.
  body.tag1 = {{-1, 3}, {0, -1}};
  body.tag2 = {{-1, 0}, {1, 1}};
  body.tag3 = 1;
  Plane plane;
  ASSERT_EQ(parse(body, plane, nullptr), 1) << error;
  const Material& first = plane.materials[0];
  const Material& second = plane.materials[1];
  EXPECT_EQ(first.specular, 0xFF000000u);
  EXPECT_EQ(first.power, 0.0f);
  EXPECT_EQ(first.side(), 0u);
  EXPECT_EQ(first.alpha_mode, 1u);
  // 0.5 x 255 = 127.5 is cut to 127, which is 0x7F, in each colour channel.
  EXPECT_EQ(second.specular, 0xFF7F7F7Fu);
  EXPECT_EQ(second.power, 50.0f);
  EXPECT_EQ(second.side(), 2u);
  // Alpha mode 2, stage mode 1 and blend mode 0x20000 go together for a transparent material; a
  // texture with clear texels sets the same three in the model tests.
  EXPECT_EQ(second.alpha_mode, 2u);
  EXPECT_EQ(mode_value(second.stage_mode), 1);
  EXPECT_EQ(mode_value(second.blend_mode), 0x20000);
  for (int i = 0; i < plane.vertex_count; ++i) EXPECT_EQ(vertex1(plane, i).normal, (Position3{0, 0, 1}));
  EXPECT_EQ(first.ambient, DEFAULT_MATERIAL_COLOR);
}

TEST_F(ModelBodyTest, ThreeInfluencesOnTheHardwareTypeAreCutWithOneWarningPerMaterial) {
  ModelBody body = datakit::quad_model(500, true);
  // The influences name bone 3, and a bone number must be below the bone count, so 4 is the
  // smallest count that works.
  body.bones = 4;
  for (ModelVertex& v : body.materials[0].vertices)
    v.influences = {{0, 1, {}, {}}, {1, 1, {}, {}}, {3, 2, {}, {}}};
  body.materials.push_back(body.materials[0]);
  Plane plane;
  SoftwareSkin skin;
  ASSERT_EQ(parse(body, plane, &skin), 1) << error;
  ASSERT_EQ(plane.vertex_type, 8);
  // All eight vertices have too many influences, yet there are two boxes, one for each material.
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_NE(boxes.boxes[0].text.find("attached bone count >= 3 !!! in file"), std::string::npos);
  const platform::SkinVertex& sv = skin.skin_vertices[0];
  EXPECT_EQ(sv.count, 2);
  // The cut goes by file order: bones 0 and 1 stay although bone 3 has the largest weight. The two
  // weights left are scaled to add up to one, 1 / (1 + 1) = 0.5 each.
  EXPECT_FLOAT_EQ(sv.influences[0].weight, 0.5f);
  EXPECT_FLOAT_EQ(sv.influences[1].weight, 0.5f);

  // The software type keeps all three.
  Plane soft;
  SoftwareSkin soft_skin;
  ASSERT_EQ(parse(body, soft, &soft_skin, 0), 1);
  EXPECT_EQ(soft_skin.skin_vertices[0].count, 3);
  // Still the two boxes of the first parse: nothing is cut for the software type, so it gives no
  // warning.
  EXPECT_EQ(boxes.boxes.size(), 2u);
}

TEST_F(ModelBodyTest, VersionZeroCopiesUvsByCornerAndConvertsColours) {
  ModelBody body = datakit::quad_model(0, false);
  // In version 0 the texture coordinates are a list of their own, and a triangle corner names a
  // vertex and a coordinate separately. That is how five coordinates can serve four vertices.
  body.uvs = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, {0.7f, 0.8f}, {0.9f, 1.0f}};
  // Vertex 2 is named by two corners; the later (uv 4) wins.
  body.materials[0].triangles = {{{0, 1, 2}, {0, 1, 2}}, {{0, 2, 3}, {0, 4, 3}}};
  body.materials[0].diffuse = {1.0f, 0.5f, 2.0f, 1};
  body.materials[0].ambient = {0, 0, 0, 1};
  body.vertices[3].position[2] = 7;
  Plane plane;
  ASSERT_EQ(parse(body, plane, nullptr), 1) << error;
  EXPECT_EQ(vertex1(plane, 2).tex, (TexCoord2{0.9f, 1.0f}));
  EXPECT_EQ(vertex1(plane, 1).tex, (TexCoord2{0.3f, 0.4f}));
  EXPECT_EQ(vertex1(plane, 3).position.z, 7.0f);
  EXPECT_EQ(vertex1(plane, 3).colour, DEFAULT_MATERIAL_COLOR);
  EXPECT_EQ(plane.materials[0].diffuse, 0xFFFF7FFFu);  // 0.5 x 255 truncates; 2.0 clamps
  // A black ambient in the file does not survive; the material gets the default colour instead.
  EXPECT_EQ(plane.materials[0].ambient, DEFAULT_MATERIAL_COLOR);
  EXPECT_EQ(plane.element_count, 2);
}

TEST_F(ModelBodyTest, SkinBoundsFromInfluencesOrFromTheFile) {
  for (std::uint32_t version : {0u, 50u}) {
    ModelBody body = datakit::quad_model(version, true);
    body.bones = 4;
    // Version 0 keeps its influences with the body's shared vertices, version 50 with each
    // material's vertices.
    std::vector<ModelVertex>& list = version == 0 ? body.vertices : body.materials[0].vertices;
    list[0].influences = {{3, 1, {3, 4, 0}, {}}};
    list[1].influences = {{0, 1, {1, 0, 0}, {}}, {1, 0, {30, 40, 0}, {}}};  // weight 0: ignored
    Plane plane;
    SoftwareSkin skin;
    ASSERT_EQ(parse(body, plane, &skin), 1) << error;
    // (3,4,0) lies 5 from its bone, and four bones double that to 10. Had the zero-weight point
    // (30,40,0) counted, its distance of 50 would have given 100.
    EXPECT_FLOAT_EQ(skin.bounds.radius, 10.0f) << version;  // 5 x log2(4)
    EXPECT_FALSE(skin.bounds_given);
  }
  ModelBody body = datakit::quad_model(500, true);
  body.sphere[0] = 1;
  body.sphere[3] = 8;
  Plane plane;
  SoftwareSkin skin;
  ASSERT_EQ(parse(body, plane, &skin), 1) << error;
  // The file's fourth sphere number is halved for the skin, 8 to 4, while the centre is taken as
  // it is. `bounds_given` tells such bounds from computed ones.
  EXPECT_EQ(skin.bounds.radius, 4.0f);
  EXPECT_EQ(skin.bounds.center.x, 1.0f);
  EXPECT_TRUE(skin.bounds_given);
}

TEST_F(ModelBodyTest, StaticVersion500ReadsEmbeddedLevelsOfDetail) {
  ModelBody body = datakit::quad_model(500, false);
  body.sphere[3] = 2;
  body.lods = {{{{0, 1, 2}, {ModelVertex{}, ModelVertex{}, ModelVertex{}}}}};
  Plane plane;
  ASSERT_EQ(parse(body, plane, nullptr), 1) << error;
  ASSERT_NE(plane.lod[1], nullptr);
  EXPECT_EQ(plane.lod_count, 1);
  // 12.5 x the 2 in sphere[3]. Models with companion files use the same factor on their radius.
  EXPECT_EQ(plane.lod_distance, 25.0f);
  EXPECT_EQ(plane.lod[1]->element_count, 1);
  // The level points at the main plane's bones instead of having its own, so moving a bone moves
  // both.
  EXPECT_EQ(plane.lod[1]->bones, plane.bones);
}

TEST_F(ModelBodyTest, EmbeddedLevelsDrawWithTheMaterialsTheTagsLeft) {
  ModelBody body = datakit::quad_model(500, false);
  body.lods = {{{{0, 1, 2}, {ModelVertex{}, ModelVertex{}, ModelVertex{}}}}};
  body.tag1 = {{0, -1}};
  body.tag2 = {{-1, 1}};
  Plane plane;
  ASSERT_EQ(parse(body, plane, nullptr), 1) << error;
  ASSERT_NE(plane.lod[1], nullptr);
  // The level's material has to show what the tags did to the main one; a copy of the state before
  // the tags would still be opaque and one-sided here.
  const Material& level = plane.lod[1]->materials[0];
  EXPECT_EQ(level.alpha_mode, 2u);  // transparent, as the main material
  EXPECT_EQ(level.side(), 2u);      // two-sided
  EXPECT_EQ(level.specular, 0xFF000000u);
  EXPECT_EQ(level.ambient, DEFAULT_MATERIAL_COLOR);
}

TEST_F(ModelBodyTest, BodiesCutShortReadTheMissingBytesAsZeros) {
  // The vertex count still fits what is left, so the last vertex's v reads 0.
  ModelBody quad = datakit::quad_model(500, false);
  quad.materials[0].vertices[3].v = 0.75f;
  bytes = datakit::model_bytes(quad);
  bytes.resize(bytes.size() - 6);  // the closing tag and half of the last float
  Plane plane;
  ASSERT_EQ(parse_bytes(plane, nullptr), 1) << error;
  EXPECT_EQ(plane.vertex_count, 4);
  EXPECT_EQ(plane.element_count, 2);
  // 0.75 is stored as the bytes 00 00 40 3F. The cut removes the last two, and with zeros in their
  // place the float is 0.
  EXPECT_EQ(vertex1(plane, 3).tex.v, 0.0f);
  // A skinned body without its closing tag ends there.
  bytes = datakit::model_bytes(datakit::quad_model(500, true));
  bytes.resize(bytes.size() - 4);
  Plane skinned;
  SoftwareSkin skin;
  ASSERT_EQ(parse_bytes(skinned, &skin), 1) << error;
  EXPECT_EQ(skin.vertex_count, 4);
}

TEST_F(ModelBodyTest, WithoutADeviceATextureFileIsLeftOutQuietly) {
  TempRoot root;
  const std::vector<std::uint8_t> picture = datakit::test_picture("tga32", 8, 8);
  root.write("TEXTURE/bark.tga", std::string(picture.begin(), picture.end()));
  // The renderer is global, so this checks that no earlier test left a device behind. The picture
  // file does exist, which makes the missing device the one reason for the empty slot.
  ASSERT_EQ(renderer.device, nullptr);
  ModelBody body = datakit::quad_model(50, false);
  body.materials[0].texture = 0;
  body.textures = {{"bark.tga", {}, {}}};
  Plane plane;
  ASSERT_EQ(parse(body, plane, nullptr), 1) << error;
  EXPECT_EQ(plane.materials[0].textures[0], nullptr);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;  // no "Cannot read texture"
}

// Each case must give 0, a message and zero counts in both plane and skin, so a caller never sees
// a half-read body.
TEST_F(ModelBodyTest, DamagedAndHostileBodiesAreRefused) {
  // Overwrites four bytes of the written file, for counts that the writer would not produce
  // itself. The offsets depend on the version: offset 4 is the material count in the static
  // version 500 body and the bone count in the skinned one.
  auto patched = [](ModelBody body, std::size_t offset, std::uint32_t value) {
    std::vector<std::uint8_t> b = datakit::model_bytes(body);
    std::memcpy(b.data() + offset, &value, 4);
    return b;
  };
  auto written = [](const ModelBody& body) { return datakit::model_bytes(body); };
  auto truncated = [](const ModelBody& body, std::size_t cut) {
    std::vector<std::uint8_t> b = datakit::model_bytes(body);
    b.resize(b.size() - cut);
    return b;
  };
  ModelBody v0 = datakit::quad_model(0, false), v50 = datakit::quad_model(50, true);
  ModelBody v500 = datakit::quad_model(500, true), s500 = datakit::quad_model(500, false);
  ModelBody bad_vertex = v50, bad_uv = v0, bad_bone = v500, bad_strip = s500, big_texture = s500,
            many_lods = s500, skinned_v0 = datakit::quad_model(0, true);
  // The quad's vertices are 0 to 3, so 4 is the first number out of range and tests the limit
  // exactly.
  bad_vertex.materials[0].triangles[1].vertex[2] = 4;
  bad_uv.materials[0].triangles[0].uv[1] = 4;
  bad_bone.materials[0].vertices[2].influences[0].bone = 1;
  bad_strip.materials[0].strip[3] = 9;
  // Three bytes of picture with a stated size of 0x7FFFFFFF: the size must be checked against what
  // is left in the file before it is used.
  big_texture.textures = {{"big.tga", {1, 2, 3}, 0x7FFFFFFF}};
  many_lods.lods.resize(5, {{}});
  // As a signed number this is -1, which would pass a check against the upper limit alone.
  skinned_v0.vertices[1].influences[0].bone = 0xFFFFFFFFu;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool skinned;
  } cases[] = {
      {"huge material count", patched(s500, 4, 0x10000000), false},
      {"huge texture count", patched(v0, 8, 0xFFFFFFFF), false},
      {"huge uv count", patched(v0, 12, 0x40000000), false},
      {"huge vertex count", patched(v0, 16, 0x40000000), false},
      {"huge extra blocks", patched(v0, 20, 0xFFFFFFFF), false},
      {"huge skinned vertex count", patched(skinned_v0, 16, 0x40000000), true},
      {"huge bone count", patched(v500, 4, 300), true},
      {"huge strip count", patched(s500, 32, 0xFFFFFFF0), false},
      {"vertex number out of range", written(bad_vertex), true},
      {"uv number out of range", written(bad_uv), false},
      {"bone index out of range", written(bad_bone), true},
      {"negative bone index", written(skinned_v0), true},
      {"strip index out of range", written(bad_strip), false},
      {"embedded size past the end", written(big_texture), false},
      {"five embedded levels of detail", written(many_lods), false},
      {"truncated skinned", truncated(v50, 10), true},
  };
  for (const Case& c : cases) {
    bytes = c.bytes;
    Plane plane;
    SoftwareSkin skin;
    EXPECT_EQ(parse_bytes(plane, c.skinned ? &skin : nullptr), 0) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(plane.vertex_count, 0) << c.what;
    EXPECT_EQ(plane.element_count, 0) << c.what;
    EXPECT_EQ(skin.vertex_count, 0) << c.what;
  }
  // A 20-byte texture name without a terminator is read as 20 characters.
  ModelBody long_name = s500;
  long_name.textures = {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", {}, {}}};
  Plane plane;
  EXPECT_EQ(parse(long_name, plane, nullptr), 1) << error;
}
