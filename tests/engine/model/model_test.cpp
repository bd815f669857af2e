// Models loaded from file sets in a temporary game root: companions,
// textures, bounds, skeletons and bone maps, shadow links and reports.
#include "engine/model/model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/read_stream.h"
#include "engine/model/actor.h"
#include "engine/model/animation_set.h"
#include "engine/model/bone_name_res.h"
#include "engine/model/model_hooks.h"
#include "engine/model/plane.h"
#include "engine/model/skeleton.h"
#include "engine/model/smo_model.h"
#include "engine/render/software_skin.h"
#include "engine/render/texture_manager.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/support/box_recorder.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/animation_files.h"
#include "tools/datakit/lib/model_files.h"
#include "tools/datakit/lib/picture_files.h"

using datakit::ModelBody;

namespace {

// Tests write model files under a temporary game root, load them by game path, then look at the
// result and at the message boxes. The bone name table and the model hooks are global, so the
// fixture fills the first before each test and clears both after it.
class ModelTest : public ::testing::Test {
 protected:
  ModelTest() { bone_name_res.init(); }
  ~ModelTest() override {
    // Hooks set by a test lead to models and sets on that test's stack. Left in place, they would
    // hand dead objects to the next test that loads a model.
    set_model_hooks({});
    bone_name_res.clear();
  }
  void put(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The string is built from a byte range, so zero bytes in the file do not end it.
    root.write(path, std::string(bytes.begin(), bytes.end()));
  }
  void put(const std::string& path, const ModelBody& body) { put(path, datakit::model_bytes(body)); }
  // Gives the box texts in the order they appeared, so one comparison checks the wording, the
  // number and the order of the reports.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& b : boxes.boxes) out.push_back(b.text);
    return out;
  }

  TempRoot root;
  BoxRecorder boxes;
};

}  // namespace

TEST_F(ModelTest, CompanionsAreCountedNotNumbered) {
  put("MODEL/TREE.SMO", datakit::quad_model(50, false));
  put("MODEL/TREE#3.SMO", datakit::quad_model(0, false));
  SmoModel m;
  m.read("MODEL\\TREE.SMO", 0, 1);
  ASSERT_TRUE(m.loaded);
  EXPECT_STREQ(m.name, "TREE");
  // "#3" fills lod[2] and nothing fills lod[1], yet the count is 1. Code that walks the levels
  // must test each slot for null and cannot use lod_count as the last index.
  EXPECT_EQ(m.plane->lod_count, 1);
  EXPECT_EQ(m.plane->lod[1], nullptr);
  ASSERT_NE(m.plane->lod[2], nullptr);
  EXPECT_EQ(m.plane->lod[2]->element_count, 2);
  EXPECT_EQ(m.plane->lod[2]->bones, m.plane->bones);
  EXPECT_EQ(m.is_static, 1);
  // The quad's corners lie at distance sqrt(2) from its centre.
  EXPECT_NEAR(m.bounds.radius, 1.41421f, 1e-4f);
  // 12.5 times the radius, here about 17.7.
  EXPECT_NEAR(m.plane->lod_distance, 12.5f * 1.41421f, 1e-3f);
  // The other companion numbers have no file, and that is not reported.
  EXPECT_TRUE(boxes.boxes.empty());

  // A "." in a folder name splits the path there.
  EXPECT_EQ(SmoModel::companion_path("MODEL\\OLD.V1\\TREE.AM1", 2), "MODEL\\OLD#3.V1\\TREE.AM1");
  EXPECT_EQ(SmoModel::companion_path("MODEL\\TREE.AM1", 4), "MODEL\\TREE#5.AM1");
}

TEST_F(ModelTest, SkinnedModelOnBoneZeroGetsTheDefaultSwitchDistance) {
  put("MODEL/MAN.AM1", datakit::quad_model(50, true));
  ModelBody more_bones = datakit::quad_model(50, true);
  more_bones.bones = 3;
  put("MODEL/MAN#2.AM1", more_bones);  // more bones than the main body: refused
  put("MODEL/MAN#4.AM1", datakit::quad_model(0, true));
  SmoModel m;
  m.read("MODEL\\MAN.AM1", 1, 0);
  EXPECT_EQ(m.is_static, 0);
  EXPECT_EQ(m.bounds.radius, 0.0f);
  // 12.5 x a radius of 0 would switch levels at distance 0, so 400 is used instead.
  EXPECT_EQ(m.plane->lod_distance, 400.0f);
  // The refused "#2" does not count; "#4" alone makes up the 1, in slot 3 of both the plane and
  // the skin.
  EXPECT_EQ(m.plane->lod_count, 1);
  EXPECT_EQ(m.skin->lod_count, 1);
  EXPECT_NE(m.skin->lod_skin(3), nullptr);
  EXPECT_EQ(m.skin->lod_skin(1), nullptr);
  EXPECT_TRUE(m.plane->dynamic);
  // One report for the file that was refused and none for "#3", which does not exist.
  EXPECT_EQ(texts(), std::vector<std::string>{"Error loading 3D Model : MODEL\\MAN#2.AM1"});
  // The skin of each level: the main one, a companion's, none where no companion was read.
  EXPECT_EQ(m.get_skin(0), m.skin);
  EXPECT_EQ(m.get_skin(3), m.skin->lod_skin(3));
  EXPECT_EQ(m.get_skin(1), nullptr);
}

TEST_F(ModelTest, ReadUploadsTheBuffersOfTheMainPlaneAndItsCompanions) {
  // The device has to exist before the read, because the read itself uploads the buffers.
  FakeRenderDevice fake;
  put("MODEL/TREE.SMO", datakit::quad_model(50, false));
  put("MODEL/TREE#2.SMO", datakit::quad_model(0, false));
  SmoModel m;
  m.read("MODEL\\TREE.SMO", 0, 1);
  ASSERT_NE(m.plane->lod[1], nullptr);
  for (Plane* p : {m.plane, m.plane->lod[1]}) {
    EXPECT_NE(p->vertex_buffer, nullptr);
    EXPECT_NE(p->index_buffer, nullptr);
    // Zero flags show that the upload left no change waiting.
    EXPECT_EQ(p->change_flags, 0u);
  }
  EXPECT_EQ(m.get_skin(0), nullptr);  // a static model has no skin
}

TEST_F(ModelTest, BrokenMainBodyIsReportedAndLeavesAnEmptyPlane) {
  put("MODEL/OLD.SMO", datakit::quad_model(100, false));
  Model model;
  model.load("MODEL\\", "OLD", 1, false, nullptr);
  // `loaded` is true even though the body was refused. It says that the load was done, not that
  // there is something to draw; the empty plane tells that.
  ASSERT_TRUE(model.loaded);
  EXPECT_TRUE(model.is_static());
  EXPECT_EQ(model.content->plane->vertex_count, 0);
  EXPECT_EQ(texts(), std::vector<std::string>{"Error loading 3D Model : MODEL\\OLD.SMO"});
  // A second load reads nothing.
  model.load("MODEL\\", "OLD", 1, false, nullptr);
  // A second read would have refused the file again and added a second box.
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(ModelTest, MissingMainFileIsFatal) {
  // The load ends the process, so gtest runs it in a child process and matches the message as a
  // pattern. That is why the backslash is doubled once more.
  EXPECT_EXIT(
      {
        Model model;
        model.load("MODEL\\", "NONE", 1, false, nullptr);
      },
      ::testing::ExitedWithCode(254), "Error loading 3D Model : MODEL\\\\NONE.SMO");
}

TEST_F(ModelTest, EmbeddedTexturesAreDecodedOnceAndSharedByName) {
  FakeRenderDevice device;
  ModelBody body = datakit::quad_model(50, false);
  body.materials[0].texture = 0;
  body.textures = {{"bark.tga", datakit::test_picture("tga32", 8, 8), {}}};
  put("MODEL/A.SMO", body);
  // These bytes cannot be decoded, so B can get a texture only by finding the one A loaded under
  // the same name.
  body.textures[0].embedded = {1, 2, 3};  // not a picture: the loaded one is shared instead
  put("MODEL/B.SMO", body);
  Model a, b;
  a.load("MODEL\\", "A", 1, false, nullptr);
  b.load("MODEL\\", "B", 1, false, nullptr);
  Texture* t = a.content->plane->materials[0].textures[0];
  ASSERT_NE(t, nullptr);
  // The name is kept without its extension, and lookups use that short form.
  EXPECT_STREQ(t->name(), "bark");
  EXPECT_EQ(t->width(), 8);
  EXPECT_EQ(b.content->plane->materials[0].textures[0], t);
  EXPECT_EQ(texture_manager.find("bark"), t);
  a.release();
  b.release();
}

TEST_F(ModelTest, TexturesWithClearTexelsMakeMaterialsTransparentUnlessTheWordSaysNo) {
  FakeRenderDevice device;
  // A 2 x 1 32-bit TGA whose second texel is fully clear.
  std::vector<std::uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 32, 8};
  tga.insert(tga.end(), {10, 20, 30, 255, 10, 20, 30, 0});
  ModelBody body = datakit::quad_model(50, false);
  body.materials[0].texture = 0;
  body.materials.push_back(body.materials[0]);
  // The low bits still name texture 0; the top bit is the "no" that keeps the material opaque.
  // Both materials therefore share one texture and differ in alpha mode.
  body.materials[1].texture = 0x80000000u;
  body.textures = {{"glass", tga, {}}};
  put("MODEL/GLASS.SMO", body);
  Model model;
  model.load("MODEL\\", "GLASS", 1, false, nullptr);
  const Material& plain = model.content->plane->materials[0];
  const Material& kept = model.content->plane->materials[1];
  ASSERT_NE(plain.textures[0], nullptr);
  EXPECT_EQ(kept.textures[0], plain.textures[0]);
  EXPECT_EQ(plain.alpha_mode, 2u);
  EXPECT_EQ(mode_value(plain.stage_mode), 1);
  EXPECT_EQ(mode_value(plain.blend_mode), 0x20000);
  EXPECT_EQ(kept.alpha_mode, 1u);
  model.release();
}

TEST_F(ModelTest, SkeletonFromOwnFileOrBorrowedFromTheSet) {
  const std::vector<datakit::SkeletonBone> bones = {{0, "Bip01", {1}}, {1, "Bip01 Head", {}}};
  ModelBody body = datakit::quad_model(500, true);
  body.bones = 2;
  put("MODEL/OWN.AM1", body);
  put("MODEL/OWN.AM3", datakit::am3_bytes(bones));
  put("MODEL/BORROW.AM1", body);
  body.bones = 3;
  put("MODEL/WIDE.AM1", body);

  AnimationSet set;
  set.skeleton = std::make_unique<Skeleton>();
  ReadStream s;
  const auto am3 = datakit::am3_bytes(bones);
  s.open_memory(am3.data(), static_cast<std::uint32_t>(am3.size()));
  ASSERT_TRUE(set.skeleton->read(s));
  set.track_count = 2;
  // Marks the set's keys as relative to the parent bone, without which it would lend no skeleton
  // to BORROW.
  set.keys_local = 1;

  Model own, borrow, wide;
  own.load("MODEL\\", "OWN", 0, true, &set);
  ASSERT_NE(own.content->skeleton, nullptr);
  // An empty map means that model and set number their bones alike, so no translation is needed.
  EXPECT_TRUE(own.bone_map.empty());  // same names bone for bone
  EXPECT_EQ(own.content->plane->get_bone(1)->parent, own.content->plane->get_bone(0));

  borrow.load("MODEL\\", "BORROW", 0, true, &set);
  ASSERT_NE(borrow.content->skeleton, nullptr);
  // BORROW has no AM3 file, so this skeleton comes from the set. It fits because both have two
  // bones.
  EXPECT_EQ(borrow.content->skeleton->bone_count(), 2);
  EXPECT_TRUE(borrow.content->bones_linked);

  wide.load("MODEL\\", "WIDE", 0, true, &set);
  // Three bones against the set's two: the model loads but gets no skeleton, and a direct attach
  // answers 0.
  EXPECT_EQ(wide.content->skeleton, nullptr);
  EXPECT_EQ(wide.attach_skeleton("MODEL\\", "WIDE", &set), 0);

  // A model of an animation group borrows the set of the group's first file.
  static AnimationSet* group_set = nullptr;
  // The pointer is static so that the hook's lambda can use it without a capture. It leads to the
  // local set, which is one reason the fixture drops the hooks afterwards.
  group_set = &set;
  ModelHooks hooks;
  hooks.group_animation_set = [](std::int32_t group) { return group == 5 ? group_set : nullptr; };
  set_model_hooks(hooks);
  Model grouped;
  // Group 5 makes this load the skinned AM1 file and ask the hook for the set to borrow from.
  // Group 0, as in the ROCK test, loads the static SMO file.
  grouped.load_alternate("MODEL\\", "BORROW", 5, 0);
  EXPECT_FALSE(grouped.is_static());
  EXPECT_EQ(grouped.animation_group, 5);
  ASSERT_NE(grouped.content->skeleton, nullptr);

  // A set whose keys are not parent-relative lends no skeleton.
  set.keys_local = 0;
  EXPECT_EQ(wide.attach_skeleton("MODEL\\", "BORROW", &set), 0);
}

TEST_F(ModelTest, ModelWithOwnSkeletonOfOtherNamesGetsABoneMap) {
  ModelBody body = datakit::quad_model(50, true);
  body.bones = 2;
  put("MODEL/MAP.AM1", body);
  put("MODEL/MAP.AM3", datakit::am3_bytes({{0, "Bip01 Head", {}}, {1, "Bip01", {}}}));
  AnimationSet set;
  set.skeleton = std::make_unique<Skeleton>();
  const auto am3 = datakit::am3_bytes({{0, "Bip01", {1}}, {1, "Bip01 Head", {}}});
  ReadStream s;
  s.open_memory(am3.data(), static_cast<std::uint32_t>(am3.size()));
  ASSERT_TRUE(set.skeleton->read(s));
  set.track_count = 2;
  Model model;
  model.load("MODEL\\", "MAP", 1, true, &set);
  // Bones are paired by name: the model's bone 0, "Bip01 Head", is the set's bone 1, and its bone
  // 1, "Bip01", is the set's bone 0.
  EXPECT_EQ(model.bone_map, (std::vector<std::int32_t>{1, 0}));
}

TEST_F(ModelTest, LoadAlternateWithoutGroupLoadsTheStaticFile) {
  put("MODEL/ROCK.SMO", datakit::quad_model(500, false));
  Model model;
  model.load_alternate("MODEL\\", "ROCK", 0, 1);
  ASSERT_TRUE(model.loaded);
  EXPECT_TRUE(model.is_static());
  EXPECT_EQ(model.content->plane->vertex_count, 4);
}

namespace {

// Indexed by entry number, which starts at 1 here, so slot 0 stays null. The pointers lead to
// models local to the shadow test.
Model* shadow_models[3] = {};

// Returns false for a name without shadows. For "MAN" it fills the detailed entry and leaves the
// simple one as the caller passed it.
bool test_shadow_entries(const char* name, std::int32_t, ShadowModelEntry* detail, ShadowModelEntry* simple) {
  if (std::string(name) == "MAN") {
    *detail = {3, "MODEL\\", "MSHADOW", true};
    return true;
  }
  if (std::string(name) != "HOUSE") return false;
  *detail = {1, "MODEL\\", "HSHADOW", false};
  *simple = {2, "MODEL\\", "BLOB", false};
  return true;
}
// Entry 3, the skinned shadow of "MAN", gets null here, because that model reads its shadow file
// itself instead of using a loaded model.
Model* test_entry_model(std::int32_t n) { return n >= 1 && n <= 2 ? shadow_models[n] : nullptr; }

}  // namespace

TEST_F(ModelTest, ShadowModelsComeThroughTheTableHook) {
  ModelBody two = datakit::quad_model(50, false);
  // The second material is there to cause the report checked below. The simple shadow is linked
  // all the same.
  two.materials.push_back(two.materials[0]);
  put("MODEL/HOUSE.SMO", datakit::quad_model(50, false));
  put("MODEL/HSHADOW.SMO", datakit::quad_model(0, false));
  put("MODEL/BLOB.SMO", two);
  Model detail, blob;
  detail.load("MODEL\\", "HSHADOW", 1, false, nullptr);
  blob.load("MODEL\\", "BLOB", 1, false, nullptr);
  // Both shadow models must be loaded and entered here before HOUSE loads, because that load asks
  // the hook for them.
  shadow_models[1] = &detail;
  shadow_models[2] = &blob;
  set_model_hooks({test_shadow_entries, test_entry_model, nullptr});

  Model house;
  house.load("MODEL\\", "HOUSE", 1, false, nullptr);
  Plane* main = house.content->plane;
  ASSERT_NE(main->get_shadow_mesh(), nullptr);
  EXPECT_EQ(main->get_shadow_mesh()->vertex_count, 4);
  EXPECT_EQ(main->get_shadow_mesh()->bones, main->bones);
  Plane* simple = main->get_simple_shadow();
  ASSERT_NE(simple, nullptr);
  EXPECT_EQ(mode_value(simple->materials[0].stage_mode), 12);
  EXPECT_EQ(mode_value(simple->materials[1].blend_mode), 1);
  EXPECT_EQ(texts(),
            std::vector<std::string>{"Shadow volume model MODEL\\BLOB.SMO does not have exactly 1 material"});
  house.release();

  // A skinned model reads its skinned shadow itself; the main skin's bones deform it.
  put("MODEL/MAN.AM1", datakit::quad_model(500, true));
  put("MODEL/MSHADOW.AM1", datakit::quad_model(50, true));
  Model man;
  man.load("MODEL\\", "MAN", 1, true, nullptr);
  Plane* shadow = man.content->plane->get_shadow_mesh();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->vertex_count, 4);
  EXPECT_EQ(shadow->vertex_type, 1);
  EXPECT_TRUE(shadow->dynamic);
  EXPECT_EQ(shadow->bones, man.content->plane->bones);
  ASSERT_NE(man.content->skin->shadow_skin(), nullptr);
  EXPECT_EQ(man.content->skin->shadow_skin()->vertex_count, 4);
}

// An actor of a model skinned on the processor keeps no copy of the model's
// geometry (levels of detail included) until a deform of a level writes that
// level's own vertices; the model's stay as read.
TEST_F(ModelTest, ActorsOfASkinnedModelShareItsGeometryUntilADeformWritesTheirOwn) {
  put("MODEL/MAN.AM1", datakit::quad_model(500, true));
  put("MODEL/MAN#3.AM1", datakit::quad_model(500, true));
  // Skinned on the processor whatever device an earlier test left behind.
  Model man;
  man.load("MODEL\\", "MAN", 0, true, nullptr);
  ASSERT_NE(man.content->skin, nullptr);
  Plane& model_plane = *man.content->plane;
  ASSERT_NE(model_plane.lod[2], nullptr);
  // A copy, not a reference, so that the comparison after the deform would notice a write into the
  // model's own vertices.
  const std::vector<std::uint8_t> bind_pose = model_plane.vertices;

  Actor actor;
  // set_model builds the actor's plane from this model, so the pointer must be set first.
  actor.model = &man;
  actor.set_model(false);
  Plane& own = *actor.plane;
  Plane& own_lod = *own.lod[2];
  for (Plane* p : {&own, &own_lod}) {
    EXPECT_TRUE(p->shares_source);
    EXPECT_TRUE(p->vertices.empty());
    EXPECT_TRUE(p->elements.empty());
  }
  // The plane's own arrays are empty, yet it has geometry through its source. Ask has_geometry,
  // not whether `vertices` is empty.
  EXPECT_TRUE(own.has_geometry());

  actor.set_position(10, 0, 0);
  // The skin belongs to the model, but it writes into the plane passed in. That plane gets its own
  // vertices and stops sharing, while the level that was not deformed goes on sharing.
  man.content->skin->deform(own);
  EXPECT_FALSE(own.shares_source);
  EXPECT_TRUE(own_lod.shares_source);
  EXPECT_EQ(model_plane.vertices, bind_pose);
  ASSERT_EQ(own.vertex_count, 4);
  EXPECT_EQ(own.element_count, model_plane.element_count);
  float first_x = 0;
  std::memcpy(&first_x, own.vertices.data(), sizeof first_x);
  // A vertex starts with its x position: -1 + 10 = 9.
  EXPECT_FLOAT_EQ(first_x, 9.0f);  // corner (-1, -1) moved with the actor
}
