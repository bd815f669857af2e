// The model table in a temporary game root: the folder walk and its order,
// MODEL.RES scripts, lazy loading with scale, and the hooks models use.
#include "game/data/model_res.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/res_format.h"
#include "engine/core/text_reader.h"
#include "engine/model/model_hooks.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/software_skin.h"
#include "game/data/animation_res.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/archive_writer.h"
#include "tools/datakit/lib/model_files.h"

namespace {

class ModelResTest : public ::testing::Test {
 protected:
  // The model table and the hooks are global, so they are reset after each test. This body runs
  // before the member root is destroyed, so the table is released while the temporary folder still
  // exists.
  ~ModelResTest() override {
    model_res.release();
    set_model_hooks({});
  }
  void put_model(const std::string& path) {
    const auto bytes = datakit::model_bytes(datakit::quad_model(500, false));
    root.write(path, std::string(bytes.begin(), bytes.end()));
  }
  // Packs all scripts of a test into one archive, each under its model's name. Call it before
  // model_res.init(), which applies the scripts to the entries.
  void put_settings(const std::vector<std::pair<std::string, std::string>>& entries) {
    datakit::ArchiveWriter writer(LONG_NAME_ARCHIVE);
    for (const auto& [name, text] : entries) writer.add(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    const auto bytes = writer.build();
    root.write("RESOURCE/MODEL.RES", std::string(bytes.begin(), bytes.end()));
  }
  // Runs a script straight on an entry, without an archive. The table must be filled first where a
  // script names a shadow model, as the names are looked up in it.
  bool parse(const std::string& script, ModelEntry& e, std::string* error = nullptr) {
    TextReader reader;
    reader.open_memory(script.data(), script.size());
    return model_res.parse_entry(reader, e, error);
  }

  TempRoot root;
};

TEST_F(ModelResTest, SkinnedEntriesComeFirstAndLookUpsKeepToTheirKind) {
  // Empty files are enough here: init only goes by the names, and a model's content is read on
  // first use.
  root.write("MODEL/A.SMO", "");
  root.write("MODEL/ANIMAL/B.AM1", "");
  root.write("MODEL/ANIMAL/B.SMO", "");
  put_settings({{"B", "SEASON_EFFECT yes\r\n"}, {"NOMODEL", "SCALE 3\r\n"}});
  model_res.init();
  // The script named NOMODEL has no model file and adds no entry. The skinned B comes first
  // although its folder lies deeper, then the static A and the static B.
  ASSERT_EQ(model_res.count(), 3);
  EXPECT_STREQ(model_res[1].name, "B");
  EXPECT_EQ(model_res[1].kind, 1);
  EXPECT_EQ(model_res[1].folder, "MODEL\\ANIMAL\\");
  EXPECT_STREQ(model_res[2].name, "A");
  EXPECT_EQ(model_res[2].number, 2);
  // Look-ups ignore case but keep to the kind, 1 for skinned and 0 for static. B is therefore
  // entry 1 or 3 depending on the kind, and 0 means that nothing was found.
  EXPECT_EQ(model_res.find("b", 1), 1);
  EXPECT_EQ(model_res.find("b", 0), 3);
  EXPECT_EQ(model_res.find("a", 1), 0);
  EXPECT_EQ(model_res.find("a", 2), 0);
  // A script named like a static and a skinned model applies to the static one.
  EXPECT_EQ(model_res[3].flags, ModelEntry::SEASON_EFFECT);
  EXPECT_EQ(model_res[1].flags, 0);
}

TEST_F(ModelResTest, ScriptsSetShadowsMorphsAndOptions) {
  root.write("MODEL/SHADOW.SMO", "");
  root.write("MODEL/HULL.AM1", "");
  root.write("RESOURCE/MODEL.RES", "");
  put_settings({});
  model_res.init();
  ModelEntry e;
  // The SCALE 9 in the comment line must not count. Shadow names are matched without regard to
  // case or extension, the hull as a skinned model and the other as a static one. The morph's name
  // loses its outer spaces but keeps the inner one, and the last line shows that several keywords
  // may share a line.
  ASSERT_TRUE(parse(
      "// SCALE 9\r\nDETAIL_SHADOW hull.am1\r\nSIMPLE_SHADOW shadow.SMO\r\nMORPH_NAME  Mouth Open \r\n"
      "MORPH_FILE JAW\r\nMORPH_ANIM CHEW\r\nscale 2.5 ALLOW_HARDWARE_SKINNING 0 SEASON_EFFECT Y\r\n",
      e));
  EXPECT_EQ(e.detail_shadow, model_res.find("HULL", 1));
  EXPECT_EQ(e.simple_shadow, model_res.find("SHADOW", 0));
  ASSERT_EQ(e.morph_count, 1);
  EXPECT_STREQ(e.morphs[0].name, "Mouth Open");
  EXPECT_STREQ(e.morphs[0].file, "JAW");
  EXPECT_STREQ(e.morphs[0].animation, "CHEW");
  EXPECT_EQ(e.scale, 2.5f);
  EXPECT_EQ(e.hardware_skinning, 0);
  EXPECT_EQ(e.flags, ModelEntry::SEASON_EFFECT);
  // The same entry is used again, and the detail shadow set by the first script is gone: a script
  // does not build on the one before it. A shadow name that matches no model gives 0 and is no
  // error.
  ASSERT_TRUE(parse("SIMPLE_SHADOW no shadow\r\n", e));
  EXPECT_EQ(e.detail_shadow, 0);
  EXPECT_EQ(e.simple_shadow, 0);

  // A morph's file needs a MORPH_NAME before it to belong to, and an animation must be a plain
  // file name, so a path leading out of the folder is refused.
  struct Bad {
    const char* script;
    const char* error;
  } bad[] = {{"MORPH_FILE JAW\r\n", "\"MORPH_FILE\" before the first MORPH_NAME"},
             {"MORPH_NAME M\r\nMORPH_ANIM ..\\SAVE\\X\r\n", "MORPH_ANIM \"..\\SAVE\\X\" is not a file name of ANIM\\"}};
  for (const Bad& b : bad) {
    ModelEntry other;
    std::string error;
    EXPECT_FALSE(parse(b.script, other, &error));
    EXPECT_EQ(error, b.error);
  }
}

TEST_F(ModelResTest, UnknownAnimationGroupIsFatal) {
  put_settings({});
  model_res.init();
  ModelEntry e;
  // The parse ends the process with code 254, so it runs in a child process and the other tests go
  // on; the text is matched against what the child writes to its error output.
  EXPECT_EXIT(parse("ANIM_GROUP NOSUCH\r\n", e), ::testing::ExitedWithCode(254),
              "No such animation group:\n\nAnimation group name: NOSUCH");
}

TEST_F(ModelResTest, ModelsLoadOnFirstUseAndScaleOnce) {
  put_model("MODEL/PLAIN.SMO");
  put_model("MODEL/BIG.SMO");
  // SCALE 0 leaves PLAIN at its own size, which is why BIG, from the same quad, can be expected to
  // be exactly twice as large.
  put_settings({{"BIG", "SCALE 2\r\nSIMPLE_SHADOW PLAIN.SMO\r\n"}, {"PLAIN", "SCALE 0"}});
  model_res.init();
  // The calls through model_hooks() below reach the table only after this.
  ModelRes::register_hooks();
  const std::int16_t big = model_res.find("BIG", 0), plain = model_res.find("PLAIN", 0);
  EXPECT_FALSE(model_res[big].loaded());
  Model* small = model_hooks().entry_model(plain);
  Model* large = model_res[big].model();
  ASSERT_TRUE(small && large && large->content && small->content);
  // Asking again returns the same model, so the scale is not applied a second time.
  EXPECT_EQ(model_res[big].model(), large);
  EXPECT_FLOAT_EQ(large->content->bounds.radius, 2.0f * small->content->bounds.radius);
  const Plane& a = *small->content->plane;
  const Plane& b = *large->content->plane;
  ASSERT_EQ(a.vertex_count, b.vertex_count);
  std::uint32_t size = 0;
  float pa[3], pb[3];
  std::memcpy(pa, a.get_vertices(&size) + size, sizeof pa);
  std::memcpy(pb, b.get_vertices(&size) + size, sizeof pb);
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(pb[k], 2.0f * pa[k]);
  ShadowModelEntry detail, simple;
  // The hook finds the entry by name and kind, again ignoring case. BIG's script names only a
  // simple shadow, so the detail one stays 0, and a skinned model called "big" does not exist.
  ASSERT_TRUE(model_hooks().shadow_entries("big", 0, &detail, &simple));
  EXPECT_EQ(simple.number, plain);
  EXPECT_EQ(simple.name, "PLAIN");
  EXPECT_EQ(detail.number, 0);
  EXPECT_FALSE(model_hooks().shadow_entries("big", 1, &detail, &simple));
  model_res[big].unload();
  EXPECT_FALSE(model_res[big].loaded());
}

TEST_F(ModelResTest, ScaleReachesTheSkinOfEveryLevel) {
  // One model in several levels of detail: the plain name is level 0, and a number after "#"
  // stands for the level one below it, so "#2" is level 1 and "#5" is level 4.
  for (const char* path : {"MODEL/MAN.AM1", "MODEL/MAN#2.AM1", "MODEL/MAN#5.AM1"}) {
    const auto bytes = datakit::model_bytes(datakit::quad_model(50, true));
    root.write(path, std::string(bytes.begin(), bytes.end()));
  }
  put_settings({{"MAN", "SCALE 2\r\n"}});
  model_res.init();
  Model* man = model_res[model_res.find("MAN", 1)].model();
  ASSERT_TRUE(man && man->content);
  for (int level : {0, 1, 4}) {
    const SoftwareSkin* skin = man->content->get_skin(level);
    ASSERT_NE(skin, nullptr) << level;
    // Scaled by 2, the corner's offset goes from -1 to -2. A value of -1 would mean that the scale
    // missed this level, and -4 that it was applied twice.
    EXPECT_FLOAT_EQ(skin->skin_vertices[0].influences[0].offset.x, -2.0f) << level;  // the quad's corner -1
  }
}

}  // namespace
