// The kit's building and item models: every design builds at each level of
// detail within the engine's limits and reads back, the manifest's "model"
// statement makes the companions, a path made twice is refused, and the rare
// animal variants get their model settings.
#include "tools/datakit/lib/item_models.h"
#include "tools/datakit/lib/item_textures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/core/read_stream.h"
#include "engine/model/plane.h"
#include "tests/support/box_recorder.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/body_model.h"
#include "tools/datakit/lib/body_outputs.h"
#include "tools/datakit/lib/body_plan.h"
#include "tools/datakit/lib/data_kit.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/manifest.h"

namespace {

// The body read back through the engine's static model reader.
void read_back(const datakit::ModelBody& body, Plane& plane) {
  const std::vector<std::uint8_t> bytes = datakit::model_bytes(body);
  ReadStream s;
  s.open_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  std::string error;
  ASSERT_EQ(plane.parse_static_body(s, &error), 1) << error;
}

std::size_t vertices(const datakit::ModelBody& b) {
  std::size_t n = 0;
  for (const auto& m : b.materials) n += m.vertices.size();
  return n;
}

TEST(ItemModels, EveryDesignBuildsCoarserCompanionsWithinTheEngineLimits) {
  BoxRecorder boxes;
  const float sizes[][3] = {{1, 1, 12}, {2, 2, 56}, {4, 12, 16}, {5, 5, 96}};
  for (const datakit::ItemDesign& design : datakit::item_designs()) {
    std::vector<std::string> textures;
    for (std::size_t i = 0; i < design.slots.size(); ++i) textures.push_back("T" + std::to_string(i + 1));
    for (const auto& size : sizes) {
      std::size_t finer = SIZE_MAX;
      for (int lod = 0; lod < 3; ++lod) {
        const datakit::ModelBody body = datakit::item_model(design.name, size[0], size[1], size[2], textures, lod);
        SCOPED_TRACE(std::string(design.name) + " lod " + std::to_string(lod));
        EXPECT_GT(vertices(body), 0u);
        EXPECT_LE(vertices(body), finer);  // a companion is never finer than the model before it
        finer = vertices(body);
        for (const auto& m : body.materials) {
          EXPECT_LT(m.texture, body.textures.size());  // every material shows one of the named textures
          EXPECT_LT(m.vertices.size(), std::size_t(Plane::MAX_VERTICES));
        }
        Plane plane;
        read_back(body, plane);
        EXPECT_EQ(plane.material_count, static_cast<std::int32_t>(body.materials.size()));
        EXPECT_EQ(plane.vertex_count, static_cast<std::int32_t>(vertices(body)));
        if (std::string(design.name) == "panel") {  // a flat fence piece: two triangles, seen from both sides
          EXPECT_EQ(plane.element_count, 2);
          EXPECT_EQ(plane.materials[0].side(), 2u);
        }
      }
    }
  }
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;

  EXPECT_THROW(datakit::item_model("castle", 1, 1, 10, {"T"}), datakit::KitError);
  EXPECT_THROW(datakit::item_model("shop", 1, 1, 10, {"T"}), datakit::KitError);  // three textures
  EXPECT_THROW(datakit::item_model("bale", 0, 1, 10, {"T"}), datakit::KitError);
  EXPECT_THROW(datakit::item_model("bale", 1, 1, 10, {"NAME_OF_TWENTY_CHARS"}), datakit::KitError);
  EXPECT_THROW(datakit::item_model("bale", 1, 1, 10, {"T"}, 3), datakit::KitError);
  EXPECT_THROW(datakit::item_texture("velvet", 0x808080, 0), datakit::KitError);
}

TEST(ItemModels, EveryTextureTheModelsNameIsMade) {
  const auto outputs = datakit::read_manifest(VANTARRA_DATA_DIR);
  const auto upper = [](std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
  };
  std::vector<std::string> made;  // texture names without folder and extension
  for (const datakit::ManifestOutput& o : outputs)
    if (upper(o.path).rfind("TEXTURE\\", 0) == 0) {
      const std::string file = o.path.substr(o.path.rfind('\\') + 1);
      made.push_back(upper(file.substr(0, file.rfind('.'))));
    }
  int models = 0;
  for (const datakit::ManifestOutput& o : outputs) {
    const auto& a = o.source.args;
    if (o.archive || a.empty() || a[0] != "item_model") continue;
    ++models;
    for (std::size_t i = 5; i < a.size(); ++i)
      if (a[i].rfind("lod=", 0) != 0) {
        EXPECT_NE(std::find(made.begin(), made.end(), upper(a[i])), made.end()) << o.path << " names " << a[i];
      }
  }
  // 166 item types (the free-game setup's entrances, walls and entrance
  // pieces among them), 9 train cars, the road, the outer wall, the bus, 2
  // boats, 5 crowns and the developers' marker arrow, each with its two
  // companions.
  EXPECT_EQ(models, 3 * 186);
}

TEST(ItemModels, TheModelStatementMakesTheCompanions) {
  const auto outputs = datakit::parse_manifest("model gen MODEL\\ITEM\\HAY.SMO item_model bale 1 1 12 IT_HAY\n");
  ASSERT_EQ(outputs.size(), 3u);
  const char* paths[] = {"MODEL\\ITEM\\HAY.SMO", "MODEL\\ITEM\\HAY#2.SMO", "MODEL\\ITEM\\HAY#3.SMO"};
  for (int lod = 0; lod < 3; ++lod) {
    EXPECT_EQ(outputs[lod].path, paths[lod]);
    EXPECT_EQ(outputs[lod].source.args.back(), "lod=" + std::to_string(lod));
  }
  EXPECT_THROW(datakit::parse_manifest("model gen MODEL\\HAY item_model bale 1 1 12 T\n"), datakit::KitError);
  EXPECT_THROW(datakit::parse_manifest("model text MODEL\\HAY.SMO hay.txt\n"), datakit::KitError);
}

TEST(ItemModels, APathMadeTwiceIsRefused) {
  TempRoot data;
  data.write("manifest.txt",
             "file gen TEXTURE\\A.TGA test_picture tga32 4 4\nfile gen texture\\a.tga test_picture tga32 4 4\n");
  EXPECT_THROW(datakit::read_manifest(data.path()), datakit::KitError);
}

TEST(ItemModels, RareVariantsPlayTheAnimationsOfTheModelTheyAreWrittenFrom) {
  const auto outputs = datakit::read_manifest(VANTARRA_DATA_DIR);
  const auto settings = std::find_if(outputs.begin(), outputs.end(),
                                     [](const datakit::ManifestOutput& o) { return o.path == "RESOURCE\\MODEL.RES"; });
  ASSERT_NE(settings, outputs.end());
  const auto entry = [&](const std::string& name) -> std::string {
    for (const datakit::ManifestEntry& e : settings->entries)
      if (e.name == name) {
        const std::vector<std::uint8_t> text = datakit::make_source(e.source, VANTARRA_DATA_DIR);
        return {text.begin(), text.end()};
      }
    return "";
  };
  int rare = 0;
  for (const datakit::ManifestEntry& e : settings->entries) rare += e.name.rfind("Rare", 0) == 0;
  EXPECT_EQ(rare, 24);  // the variants the game writes of the kit's models, without their companions
  for (const auto& [variant, model] : {std::pair{"RareTiger_sib_baby", "tiger_sib_baby"}, {"RareHorse", "zebra"},
                                       {"RareBear", "bear_black"}, {"RareRhino_white", "rhino_white"}}) {
    EXPECT_NE(entry(variant).find("ANIM_GROUP"), std::string::npos) << variant;
    EXPECT_EQ(entry(variant).substr(entry(variant).find("ANIM_GROUP")),
              entry(model).substr(entry(model).find("ANIM_GROUP")))
        << variant;
  }
}

// Every person and animal casts a shadow: its settings name its coarsest
// companion, a file the kit makes, as its detail shadow (no model had one, so
// no actor cast a shadow anywhere).
TEST(BodyPlans, EveryBodyModelNamesItsCoarsestCompanionAsItsShadow) {
  const auto outputs = datakit::read_manifest(VANTARRA_DATA_DIR);
  std::vector<std::string> files;
  for (const datakit::ManifestOutput& o : outputs) files.push_back(o.path);
  const auto settings = std::find_if(outputs.begin(), outputs.end(),
                                     [](const datakit::ManifestOutput& o) { return o.path == "RESOURCE\\MODEL.RES"; });
  ASSERT_NE(settings, outputs.end());
  int bodies = 0;
  for (const datakit::ManifestEntry& e : settings->entries) {
    if (e.source.args.empty() || e.source.args[0] != "body_settings") continue;
    ++bodies;
    const std::vector<std::uint8_t> bytes = datakit::make_source(e.source, VANTARRA_DATA_DIR);
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t at = text.find("DETAIL_SHADOW ");
    ASSERT_NE(at, std::string::npos) << e.name;
    const std::string shadow = text.substr(at + 14, text.find('\r', at) - at - 14);
    const std::string coarsest = "#" + std::to_string(datakit::BODY_LODS) + ".AM1";
    ASSERT_GT(shadow.size(), coarsest.size()) << e.name;
    EXPECT_EQ(shadow.substr(shadow.size() - coarsest.size()), coarsest) << e.name;
    const bool made = std::any_of(files.begin(), files.end(), [&](const std::string& path) {
      return path.size() > shadow.size() && path.compare(path.size() - shadow.size() - 1, std::string::npos,
                                                         "\\" + shadow) == 0;
    });
    EXPECT_TRUE(made) << e.name << " names " << shadow;
  }
  EXPECT_GT(bodies, 100);
}

// At the shadow levels that pose no body for its shadow, a person or animal
// casts its simple shadow: every body model names one, a file the kit makes,
// read by the engine as one untextured material (the game warns about any
// other count), reaching from the pelvis it hangs at down past the ground.
TEST(BodyPlans, EveryBodyModelNamesASimpleShadowOfOneMaterial) {
  const auto outputs = datakit::read_manifest(VANTARRA_DATA_DIR);
  const auto settings = std::find_if(outputs.begin(), outputs.end(),
                                     [](const datakit::ManifestOutput& o) { return o.path == "RESOURCE\\MODEL.RES"; });
  ASSERT_NE(settings, outputs.end());
  std::set<std::string> checked;
  int bodies = 0;
  for (const datakit::ManifestEntry& e : settings->entries) {
    if (e.source.args.empty() || e.source.args[0] != "body_settings") continue;
    ++bodies;
    const std::vector<std::uint8_t> bytes = datakit::make_source(e.source, VANTARRA_DATA_DIR);
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t at = text.find("SIMPLE_SHADOW ");
    ASSERT_NE(at, std::string::npos) << e.name;
    const std::string shadow = text.substr(at + 14, text.find('\r', at) - at - 14);
    ASSERT_GT(shadow.size(), 4u);
    EXPECT_LE(shadow.size() - 4, 32u) << shadow << ": the model table cuts longer names";
    if (!checked.insert(shadow).second) continue;
    const auto file = std::find_if(outputs.begin(), outputs.end(), [&](const datakit::ManifestOutput& o) {
      return o.path == "MODEL\\SHADOW\\" + shadow;
    });
    ASSERT_NE(file, outputs.end()) << e.name << " names " << shadow;
    const std::vector<std::uint8_t> model = datakit::make_source(file->source, VANTARRA_DATA_DIR);
    ReadStream s;
    s.open_memory(model.data(), static_cast<std::uint32_t>(model.size()));
    Plane plane;
    std::string error;
    ASSERT_EQ(plane.parse_static_body(s, &error), 1) << shadow << ": " << error;
    EXPECT_EQ(plane.material_count, 1) << shadow;
    EXPECT_EQ(plane.materials[0].textures[0], nullptr) << shadow;
    const float ground = -float(std::stoi(file->source.args.back()));  // the pelvis' height, below it
    std::uint32_t size = 0;
    const std::uint8_t* v = plane.get_vertices(&size);
    float low = 0, high = -1e9f;
    for (std::int32_t i = 0; i < plane.vertex_count; ++i) {
      float z = 0;
      std::memcpy(&z, v + std::size_t(i) * size + 8, 4);
      low = std::min(low, z), high = std::max(high, z);
    }
    EXPECT_LT(low, ground) << shadow << ": below the ground";
    EXPECT_GE(high, ground / 2) << shadow << ": above it";
  }
  EXPECT_GT(bodies, 100);
  EXPECT_GT(checked.size(), 5u) << "blobs of several sizes";
}

TEST(BodyPlans, BabiesAreSmallerAndPlayTheirOwnSets) {
  const std::string cheetah = std::string(VANTARRA_DATA_DIR) + "/body/animal/cheetah.txt";
  const datakit::BodyPlan adult = datakit::read_body_plan(cheetah), baby = datakit::read_body_plan(cheetah, {"baby"});
  EXPECT_NEAR(baby.joint("head").z, 0.55f * adult.joint("head").z, 1e-4f);
  EXPECT_NEAR(baby.joint("ankle").y, 0.55f * adult.joint("ankle").y, 1e-4f);
  EXPECT_EQ(datakit::baby_group("ANTEATER"), "ANTEATEB");
  EXPECT_EQ(datakit::baby_group("BEAR"), "BEARB");
  const auto outputs = datakit::read_manifest(VANTARRA_DATA_DIR);
  for (const datakit::ManifestOutput& o : outputs) {
    if (o.path != "RESOURCE\\ANIMGRP.RES") continue;
    int babies = 0;
    for (const datakit::ManifestEntry& e : o.entries)
      if (e.name == "CHEETAHB") {
        ++babies;
        const std::vector<std::uint8_t> bytes = datakit::make_source(e.source, VANTARRA_DATA_DIR);
        const std::string text(bytes.begin(), bytes.end());
        EXPECT_NE(text.find("AM2_NAME CHEETAHB "), std::string::npos);
        EXPECT_EQ(text.find("AM2_NAME CHEETAH "), std::string::npos);
      }
    EXPECT_EQ(babies, 1);
  }
}

}  // namespace
