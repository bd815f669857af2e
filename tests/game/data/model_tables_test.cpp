// The animal and person model tables and the bounding spheres on small
// tables built here, with the player's skins in a temporary game root.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "engine/core/res_format.h"
#include "engine/core/util.h"
#include "engine/model/material.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "game/data/animation_names.h"
#include "game/data/animation_res.h"
#include "game/data/bounding_sphere_res.h"
#include "game/data/human_res.h"
#include "game/data/job_applicant.h"
#include "game/data/model_human_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/archive_writer.h"
#include "tools/datakit/lib/model_files.h"

namespace {

// Each entry gives a field's name, type and width, and the line heads the table text. The closing
// newline is needed because the rows are appended straight after it.
const char* const MSPECIES_FIELDS =
    "SUBSPEC:C:8,GENDER:C:1,AGE:C:1,FOOTW:N:1,FOOTL:N:1,VALUE:N:4,MODEL:C:32,PX:N:6.1,PY:N:6.1,PZ:N:6.1,"
    "SWIM:C:1,FACTOR:N:7.2\n";
const char* const MHUMAN_FIELDS =
    "TYPE:C:8,GENDER:C:1,MODEL:C:32,AGE:C:1,FLAG:C:1,HEAD:C:32,B1:C:32,B2:C:32,B3:C:32,B4:C:32,B5:C:32,"
    "SMIN:N:4.2,SMAX:N:4.2,VMIN:N:2,VMAX:N:2\n";
const char* const BSPHERE_FIELDS =
    "KIND:C:8,GROUP:C:8,ACTION:C:32,COND:C:32,X:N:8.2,Y:N:8.2,Z:N:8.2,R:N:8.2\n";

// Flattens a skin list to plain strings, so one comparison with an expected vector checks the
// names, their order and their count together.
std::vector<std::string> names(const std::vector<SkinName>& list) {
  std::vector<std::string> out;
  for (const SkinName& s : list) out.emplace_back(s.name);
  return out;
}

// Seven subspecies of two species: number 7 (SALT) is one of the alpha-tested.
class ModelSpeciesTable : public ::testing::Test {
 protected:
  // The order matters: species rows name their type by code and subspecies rows name their species
  // by code, so the table referred to is loaded first. Numbers follow the row order from 1, which
  // makes BEAR species 1 and CROC species 2.
  void SetUp() override {
    TableImage types("CODE:C:8,NAME:C:32\nMAMMAL,Mammals\n");
    species_res.load_types(types.table);
    TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nMAMMAL,BEAR,Bear\nMAMMAL,CROC,Croc\n");
    species_res.load_species(species.table);
    // The six bear rows push SALT to number 7. Adding or removing one would shift the number that
    // the lookups and the material test rely on.
    TableImage subspec(
        "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n"
        "BEAR,S1,,,,,\nBEAR,S2,,,,,\nBEAR,S3,,,,,\nBEAR,S4,,,,,\nBEAR,S5,,,,,\nBEAR,S6,,,,,\nCROC,SALT,,,,,\n");
    species_res.load_subspecies(subspec.table, nullptr, nullptr, SpeciesSettings{});
  }
  // The tables are globals that outlive a test, so they are released here, the dependent ones
  // before species_res.
  void TearDown() override {
    model_species_res.release();
    model_res.release();
    species_res.release();
  }
  // Puts the field line before the rows. The table image ends with this call, while the tests go
  // on reading the records afterwards.
  void load(const std::string& rows) {
    TableImage table(MSPECIES_FIELDS + rows);
    model_species_res.load(table.table);
  }
  // gtest builds a new fixture object for each test, so the root exists before SetUp runs and goes
  // away only after TearDown.
  TempRoot root;
};

TEST_F(ModelSpeciesTable, RowsResolveAndLookUpsKeepToTheirKeys) {
  // Each row carries a case of its own: row 1 a lower-case gender, row 2 a capitalised model name
  // and an empty FACTOR, row 4 an unknown subspecies, row 5 the second species.
  load("S1,m,A,2,3,80,bear,1.5,-2.0,3.0,Y,0.25\n"
       "S1,F,A,1,1,70,Bear,0,0,0,y,\n"
       "S1,M,B,1,1,20,bear_baby,0,0,0,N,\n"
       "NOSUCH,M,A,1,1,0,bear,0,0,0,N,\n"
       "SALT,F,B,1,1,0,croc_baby,0,0,0,N,\n");
  ASSERT_EQ(model_species_res.count(), 5);
  const ModelSpeciesRecord& r = model_species_res.record(1);
  EXPECT_EQ(r.number, 1);
  EXPECT_EQ(r.subspecies, 1);
  EXPECT_EQ(r.species, 1);
  EXPECT_EQ(r.footprint_width, 2);
  EXPECT_EQ(r.footprint_length, 3);
  EXPECT_FLOAT_EQ(r.value, 80.0f);
  EXPECT_FLOAT_EQ(r.point_x, 1.5f);
  EXPECT_FLOAT_EQ(r.point_y, -2.0f);
  EXPECT_FLOAT_EQ(r.point_z, 3.0f);
  EXPECT_EQ(r.swimmer, 1);
  EXPECT_EQ(model_species_res.record(2).swimmer, 0);  // upper-case "Y" only
  EXPECT_FLOAT_EQ(r.preview_distance, 0.25f);
  // The row names only SALT; the species is reached through the subspecies table, where SALT
  // belongs to CROC, number 2.
  EXPECT_EQ(model_species_res.record(5).species, 2);
  // A row with an unknown code still takes a record number, so the rows after it keep their
  // places; only its subspecies is 0.
  EXPECT_EQ(model_species_res.record(4).subspecies, 0);
  EXPECT_EQ(r.model_number, 0);  // no such model: no model
  EXPECT_EQ(r.model(), nullptr);

  // Row 1 was written with "m" but is found by 'M' and not by 'm': the gender is upper-cased on
  // loading, and find compares exactly. The last case matters because record 4 has subspecies 0, M
  // and A, yet 0 must not match it.
  const struct {
    std::int16_t subspecies;
    char gender, age;
    std::int16_t expected;
  } finds[] = {{1, 'M', 'A', 1}, {1, 'F', 'A', 2}, {1, 'M', 'B', 3}, {1, 'F', 'B', 0},
               {1, 'm', 'A', 0}, {1, 'M', 'a', 0}, {7, 'F', 'B', 5}, {0, 'M', 'A', 0}};
  for (const auto& f : finds)
    EXPECT_EQ(model_species_res.find(f.subspecies, f.gender, f.age), f.expected)
        << f.subspecies << f.gender << f.age;
  // Names match whole and without regard to case, and the gender then decides: "BEAR" with 'F'
  // reaches record 2, stored as "Bear". "bear_b" is only the beginning of "bear_baby", so it gives
  // 0.
  EXPECT_EQ(model_species_res.find_by_name("BEAR", 'F'), 2);
  EXPECT_EQ(model_species_res.find_by_name("bear", 'M'), 1);
  EXPECT_EQ(model_species_res.find_by_name("bear_b", 'M'), 0);
}

TEST_F(ModelSpeciesTable, UserSkinsGoToEveryRecordTheirNameStartsWith) {
  // The files are empty, so the skin lists below can only come from the file names.
  root.write("USERDATA/ANIMAL/bear_brown.bmp", "");
  root.write("USERDATA/ANIMAL/BEAR_baby_spots.bmp", "");
  // The prefix "bear_" is 5 characters and 28 more make 33, one over the 32 of the MODEL field.
  // The name fits the bear records but is missing from their expected lists, as is the .tga file
  // on the next line.
  root.write("USERDATA/ANIMAL/bear_" + std::string(28, 'x') + ".bmp", "");  // 33 characters
  root.write("USERDATA/ANIMAL/bear_tga.tga", "");
  root.write("USERDATA/ANIMAL/croc.bmp", "");
  load("S1,M,A,1,1,0,bear,0,0,0,N,\nS1,F,A,1,1,0,bear,0,0,0,N,\nS1,M,B,1,1,0,bear_baby,0,0,0,N,\n"
       "S2,M,A,1,1,0,,0,0,0,N,\n");
  // Has to follow load, since the skins are handed out to records that already exist.
  model_species_res.add_user_skins();
  // Taken from the last name to the first.
  const std::vector<std::string> adult = {"bear_brown", "BEAR_baby_spots"};
  EXPECT_EQ(names(model_species_res.record(1).skins), adult);
  EXPECT_EQ(names(model_species_res.record(2).skins), adult);
  // "BEAR_baby_spots" begins with both "bear" and "bear_baby" when case is ignored, so it lands in
  // all three named records; "bear_brown" does not fit the longer name.
  EXPECT_EQ(names(model_species_res.record(3).skins), std::vector<std::string>{"BEAR_baby_spots"});
  EXPECT_EQ(model_species_res.record(3).skin_count(), 1);
  EXPECT_EQ(model_species_res.record(4).skin_count(), 0);  // an empty model name takes nothing
}

TEST_F(ModelSpeciesTable, ModelsAreOpaqueAndAlphaTestedWhereTheSubspeciesNeedsIt) {
  // Both files get the same bytes, so a difference between the two models afterwards can only come
  // from the subspecies that uses them.
  const auto bytes = datakit::model_bytes(datakit::quad_model(500, false));
  root.write("MODEL/A.SMO", std::string(bytes.begin(), bytes.end()));
  root.write("MODEL/B.SMO", std::string(bytes.begin(), bytes.end()));
  const auto settings = datakit::ArchiveWriter(LONG_NAME_ARCHIVE).build();
  root.write("RESOURCE/MODEL.RES", std::string(settings.begin(), settings.end()));
  model_res.init();
  load("S1,M,A,1,1,0,A,0,0,0,N,\nSALT,M,A,1,1,0,B,0,0,0,N,\n");
  const std::int16_t entries[] = {model_res.find("A", 0), model_res.find("B", 0)};
  for (int i = 1; i <= 2; ++i) {
    ModelSpeciesRecord& r = model_species_res.record(i);
    r.model_number = entries[i - 1];  // the table looks up skinned models; these two are static
    Plane& plane = *model_res[r.model_number].model()->content->plane;
    ASSERT_GE(plane.material_count, 1);
    // Values other than the expected ones are planted first, so the checks below show that asking
    // for the model rewrote them. For SALT, 0xF02 becomes 0x102: the F gives way to 1 and the low
    // 02 stays. For S1 the side mode is left alone.
    plane.materials[0].alpha_mode = 2;
    plane.materials[0].side_mode = 0xF02;
    // This call has to stand between the planted values and the checks, because the record's
    // model() is where the subspecies can affect the material.
    ASSERT_EQ(r.model(), model_res[r.model_number].model());
    EXPECT_EQ(plane.materials[0].alpha_mode, 1u);
    EXPECT_EQ(plane.materials[0].side_mode, i == 2 ? 0x102u : 0xF02u) << i;
  }
}

class ModelHumanTable : public ::testing::Test {
 protected:
  // The people table comes first because TYPE is resolved against it: VISITOR becomes 1 and
  // ZOOKEEP 2. The model rows leave gaps on purpose, such as B2 empty between B1 and B3, a missing
  // head in row 2 and no bodies in row 5.
  void SetUp() override {
    TableImage people("CODE:C:8,NAME:C:32,FOOT:N:2,OFFER:N:2\nVISITOR,Visitor,1,0\nZOOKEEP,Keeper,1,4\n");
    human_res.load(people.table, nullptr, nullptr);
    TableImage table(std::string(MHUMAN_FIELDS) +
                     "VISITOR,M,vis_m,K,Y,vis_m_head,vis_m_body1,,vis_m_body3,,,0.9,1.1,6,12\n"
                     "VISITOR,F,vis_f,A,n,,vis_f_body1,,,,,1,1,20,60\n"
                     "ZOOKEEP,F,keep,A,y,keep_head,keep_body1,,,,,1,1,22,60\n"
                     "NOSUCH,M,keep_spare,A,N,,,,,,,1,1,0,0\n"
                     "ZOOKEEP,M,keep_m,A,N,keep_m_head,,,,,,1,1,22,60\n");
    model_human_res.load(table.table);
  }
  void TearDown() override {
    model_human_res.release();
    human_res.release();
  }
  TempRoot root;
};

TEST_F(ModelHumanTable, RowsResolveTheirPersonTypeAndTextures) {
  ASSERT_EQ(model_human_res.count(), 5);
  const HumanModelRecord& v = model_human_res.record(1);
  EXPECT_EQ(v.person_type, 1);
  EXPECT_EQ(v.gender, 'M');
  EXPECT_EQ(v.age_group, 'K');
  EXPECT_EQ(v.flag, 1);
  EXPECT_EQ(model_human_res.record(2).flag, 0);
  EXPECT_EQ(model_human_res.record(3).flag, 1);  // any case
  EXPECT_FLOAT_EQ(v.size_min, 0.9f);
  EXPECT_FLOAT_EQ(v.size_max, 1.1f);
  EXPECT_EQ(v.value_min, 6);
  EXPECT_EQ(v.value_max, 12);
  EXPECT_EQ(names(v.heads), std::vector<std::string>{"vis_m_head"});
  // Empty columns are skipped, not stored, so variant numbers count the filled ones from 1: B1 is
  // body 1 and B3 becomes body 2.
  EXPECT_EQ(names(v.bodies), (std::vector<std::string>{"vis_m_body1", "vis_m_body3"}));
  EXPECT_STREQ(v.body(2), "vis_m_body3");
  EXPECT_EQ(model_human_res.record(2).head_count(), 0);
  EXPECT_EQ(model_human_res.record(4).person_type, 0);
  // No models were loaded in this fixture, so the name resolves to 0 and model() has to cope with
  // that by returning null.
  EXPECT_EQ(v.model_number, 0);
  EXPECT_EQ(v.model(), nullptr);
  EXPECT_EQ(model_human_res.find("KEEP"), 3);
  EXPECT_EQ(model_human_res.find("kee"), 0);
}

TEST_F(ModelHumanTable, ApplicantsWearAModelOfTheirKind) {
  // Keepers are drawn among records 3 (female, one head, one body) and 5 (male, one head).
  std::set<int> seen;
  // If both records are equally likely, forty draws miss one of them about twice in 2^40 runs, so
  // the size check after the loop can demand both.
  for (int i = 0; i < 40; ++i) {
    JobApplicant a;
    a.generate(PERSON_ZOO_KEEPER);
    seen.insert(a.model);
    ASSERT_TRUE(a.model == 3 || a.model == 5) << a.model;
    EXPECT_EQ(a.gender, a.model == 3 ? 'F' : 'M');
    // Variants count from 1, and 0 means there is nothing to choose. Record 5 has a head but no
    // body, hence head 1 and body 0.
    EXPECT_EQ(a.head_variant, 1);
    EXPECT_EQ(a.body_variant, a.model == 3 ? 1 : 0);
  }
  EXPECT_EQ(seen.size(), 2u);
  JobApplicant nobody;
  nobody.generate(PERSON_TOUR_GUIDE);  // no model of the kind
  EXPECT_EQ(nobody.model, 0);
}

TEST_F(ModelHumanTable, UserSkinsJoinAListThatHasAnEntry) {
  // A file name is read as model name, then HEAD or BODY in any case, then free text.
  // "keep-HAT-red" names neither part and "nobody" is no model, so neither turns up in the lists
  // below.
  for (const char* file : {"STAFF/keep-HEAD-red.bmp", "STAFF/keep-head-blue.bmp", "STAFF/keep-HAT-red.bmp",
                           "STAFF/keep-BODY-green.bmp", "STAFF/keep_m-BODY-x.bmp", "STAFF/keep_m-HEAD-y.bmp",
                           "VISITOR/vis_f-HEAD-a.bmp", "VISITOR/vis_f-BODY-b.bmp", "VISITOR/nobody-HEAD-c.bmp"})
    root.write(std::string("USERDATA/") + file, "");
  model_human_res.add_user_skins();
  const HumanModelRecord& keep = model_human_res.record(3);
  // The table's own entry stays first, so existing variant numbers keep their meaning; user skins
  // follow from 2 on.
  EXPECT_EQ(names(keep.heads), (std::vector<std::string>{"keep_head", "keep-HEAD-red", "keep-head-blue"}));
  EXPECT_EQ(names(keep.bodies), (std::vector<std::string>{"keep_body1", "keep-BODY-green"}));
  // The last record whose name fits decides: "keep_m-..." belongs to keep_m only.
  const HumanModelRecord& keep_m = model_human_res.record(5);
  EXPECT_EQ(names(keep_m.heads), (std::vector<std::string>{"keep_m_head", "keep_m-HEAD-y"}));
  EXPECT_EQ(keep_m.body_count(), 0);  // no body in the table, so no user bodies
  const HumanModelRecord& vis_f = model_human_res.record(2);
  // The table gave vis_f no head, so "vis_f-HEAD-a" is dropped, while the body list had an entry
  // and grows.
  EXPECT_EQ(vis_f.head_count(), 0);
  EXPECT_EQ(names(vis_f.bodies), (std::vector<std::string>{"vis_f_body1", "vis_f-BODY-b"}));
}

TEST_F(ModelHumanTable, PickWalksFromItsStartAndWrapsRound) {
  // Zero for type, gender or age matches anything. With five records, type 2, 'M', start 4 and
  // step 2 goes to 4 (no type), 6 wraps to 1 (a visitor), 3 (female) and 5, which fits. With step
  // -2 from 2, the walk reaches 0 and wraps to 5.
  const struct {
    std::int16_t type;
    char gender, age;
    int start, step;
    int expected;  // record number, 0 for null
  } cases[] = {
      {0, 0, 0, 0, -1, 5},    // out of range, stepping down: from the last
      {0, 0, 0, 9, 1, 1},     // out of range, stepping up: from the first
      {2, 0, 0, 4, 2, 3},     // examines 4, 1, 3 ...
      {2, 'M', 0, 4, 2, 5},   // 4, 1, 3, 5
      {2, 0, 0, 2, -2, 5},    // 2, 5 ...
      {1, 0, 'A', 5, 1, 2},   // 5, 1, 2
      {1, 'M', 'A', 1, 1, 0}, // no such visitor
      {2, 0, 0, 1, 0, 0},     // step 0 looks at record 1 only
  };
  for (const auto& c : cases) {
    const HumanModelRecord* r = model_human_res.pick(c.type, c.gender, c.age, false, c.start, c.step);
    // pick returns null when no record fits, which is mapped to 0 because record numbers begin at
    // 1.
    EXPECT_EQ(r ? r->number : 0, c.expected) << c.type << " " << c.start << " " << c.step;
  }
  // Collecting picks at random among all matches.
  util.set_seed(7);
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    // Without collecting, this same start and step would return record 3 each time, so seeing 5 as
    // well shows that the draw is over all matches.
    const HumanModelRecord* r = model_human_res.pick(2, 0, 0, true, 1, 1);
    ASSERT_NE(r, nullptr);
    seen.insert(r->number);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 5}));
  EXPECT_EQ(model_human_res.pick(2, 'X', 0, true, 1, 1), nullptr);
}

class BoundingSpheres : public ::testing::Test {
 protected:
  void SetUp() override {
    // Numbers follow this order from 1: LION 1, AGPanth 2, AGPanthS 3, AGJagua 4. A derived group
    // is one named like another with an S added, here only AGPanthS.
    for (const char* name : {"LION", "AGPanth", "AGPanthS", "AGJagua"}) {
      AnimationGroup& g = animation_res.groups.emplace_back();
      // The size is read after the new group was added, so the first one gets number 1 and 0 stays
      // free for "no group".
      g.number = static_cast<std::int16_t>(animation_res.groups.size());
      std::snprintf(g.name, sizeof g.name, "%s", name);
    }
  }
  void TearDown() override {
    bounding_sphere_res.release();
    animation_res.release();
  }
  // Sorting comes last because the twins are added to the same table and must end up in order with
  // the loaded rows.
  void init(const std::string& rows) {
    TableImage table(BSPHERE_FIELDS + rows);
    bounding_sphere_res.load(table.table);
    bounding_sphere_res.add_derived_groups();
    bounding_sphere_res.sort_records();
  }
};

TEST_F(BoundingSpheres, DerivedGroupsGetTwinsAndFindIsExact) {
  // Seven rows and two twins make nine records; the rows with unknown names count too.
  init("UNIT,AGPanth,WALK,,1,2,3,1.5\n"
       "UNIT,LION,SLEEPING,COND_SWIM,0,-4,0,0.8\n"
       "ITEM,AGPanth,IDLE,COND_SICK,0,-1,0,0.9\n"
       "UNIT,LION,IDLE,,0,0,0,1\n"
       "UNIT,NOSUCH,IDLE,,0,0,0,1\n"
       "UNIT,LION,NO_SUCH_ACTION,NO_SUCH_COND,0,0,0,1\n"
       "UNIT,AGJagua,IDLE,,0,0,0,2\n");
  // Two AGPanth rows twinned; AGJagua has no "AGJaguaS" group, so no twins.
  ASSERT_EQ(bounding_sphere_res.count(), 9);
  // Starts at 2 so that each record has a predecessor. The tuples compare group first, then
  // action, then condition, and equal keys are allowed.
  for (int i = 2; i <= bounding_sphere_res.count(); ++i) {
    const BoundingSphere& a = bounding_sphere_res.record(i - 1);
    const BoundingSphere& b = bounding_sphere_res.record(i);
    EXPECT_LE(std::make_tuple(a.group, a.action, a.condition), std::make_tuple(b.group, b.action, b.condition));
  }
  const std::int16_t walk = static_cast<std::int16_t>(action_code("WALK"));
  const std::int16_t idle = static_cast<std::int16_t>(action_code("IDLE"));
  const std::int16_t sick = static_cast<std::int16_t>(condition_code("COND_SICK"));
  // Group 3 has no rows of its own, so finding the same values there shows that the twin copies
  // the whole row, including the flag that is 1 for UNIT and 0 for ITEM.
  for (const std::int16_t group : {2, 3}) {
    const BoundingSphere* s = bounding_sphere_res.find(group, walk, 0);
    ASSERT_NE(s, nullptr) << group;
    EXPECT_EQ(s->unit_flag, 1);
    EXPECT_FLOAT_EQ(s->offset_x, 1.0f);
    EXPECT_FLOAT_EQ(s->offset_z, 3.0f);
    EXPECT_FLOAT_EQ(s->radius_factor, 1.5f);
    const BoundingSphere* t = bounding_sphere_res.find(group, idle, sick);
    ASSERT_NE(t, nullptr) << group;
    EXPECT_EQ(t->unit_flag, 0);
    EXPECT_FLOAT_EQ(t->offset_y, -1.0f);
  }
  EXPECT_NE(bounding_sphere_res.find(1, static_cast<std::int16_t>(action_code("SLEEPING")),
                                     static_cast<std::int16_t>(condition_code("COND_SWIM"))),
            nullptr);
  EXPECT_NE(bounding_sphere_res.find(1, idle, 0), nullptr);
  // There is no falling back to the row without a condition: LION has IDLE with 0, but asking for
  // it with COND_SICK gives null.
  EXPECT_EQ(bounding_sphere_res.find(1, idle, sick), nullptr);
  EXPECT_EQ(bounding_sphere_res.find(2, walk, sick), nullptr);
  // Rows of unknown names stay in the table and are never found.
  EXPECT_EQ(bounding_sphere_res.find(0, idle, 0), nullptr);
  EXPECT_EQ(bounding_sphere_res.find(1, -1, -1), nullptr);
  EXPECT_EQ(bounding_sphere_res.find(4, idle, 0)->radius_factor, 2.0f);
}

}  // namespace
