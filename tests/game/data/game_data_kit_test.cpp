// The data kit's game data: every setting the game reads is in GAMEPLAY.RES
// and converts, and the tables load in the game's order.
#include <strings.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/config.h"
#include "engine/core/error_reporter.h"
#include "engine/core/file.h"
#include "engine/core/read_stream.h"
#include "engine/core/res_archive.h"
#include "engine/core/resource_sets.h"
#include "engine/core/text_reader.h"
#include "engine/core/util.h"
#include "engine/effects/particle_emitter.h"
#include "engine/model/animation_set.h"
#include "engine/model/model_hooks.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/texture_effect_res.h"
#include "engine/render/texture_manager.h"
#include "engine/sound/sound_res.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/animals/unit_animal.h"
#include "game/data/advice_res.h"
#include "game/data/animation_names.h"
#include "game/data/animation_res.h"
#include "game/data/award_res.h"
#include "game/data/biome_res.h"
#include "game/data/bounding_sphere_res.h"
#include "game/data/country_res.h"
#include "game/data/disease_res.h"
#include "game/data/education_res.h"
#include "game/data/environment_sys_res.h"
#include "game/data/game_play_catalogue.h"
#include "game/data/game_play_res.h"
#include "game/data/goods_res.h"
#include "game/data/goods_sale.h"
#include "game/data/human_res.h"
#include "game/data/job_applicant.h"
#include "game/data/media_res.h"
#include "game/data/message_res.h"
#include "game/data/model_human_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/data/order_desc_res.h"
#include "game/data/order_res.h"
#include "game/data/respond_res.h"
#include "game/data/species_res.h"
#include "game/data/sub_order_desc_res.h"
#include "game/data/task_desc_res.h"
#include "game/data/terrain_banks.h"
#include "game/data/terrain_res.h"
#include "game/data/tips_res.h"
#include "game/flow/calendar.h"
#include "game/flow/firm_array.h"
#include "game/flow/firm_constants.h"
#include "game/flow/game_resources.h"
#include "game/flow/group_array.h"
#include "game/flow/research.h"
#include "game/messages/post_message.h"
#include "game/objects/boat_fleet.h"
#include "game/objects/bus_line.h"
#include "game/objects/crown_marker.h"
#include "game/objects/decor.h"
#include "game/objects/item_hooks.h"
#include "game/objects/decor_res.h"
#include "game/objects/game_object.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/objects/item_settings.h"
#include "game/objects/item_train_station.h"
#include "game/objects/repair_effect.h"
#include "game/objects/train_system.h"
#include "game/screens/kit/fence_pen.h"
#include "game/screens/report/research_filter.h"
#include "game/people/opinion_res.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/units/task_res.h"
#include "game/units/task_settings.h"
#include "game/units/task_type.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_name_res.h"
#include "game/screens/animal/adoption_distribution_panel.h"
#include "game/screens/animal/animal_panel.h"
#include "game/screens/animal/preference_page.h"
#include "game/screens/animal/animal_show_panel.h"
#include "game/screens/facility/goods_panel.h"
#include "game/screens/facility/item_detail_panel.h"
#include "game/screens/facility/touring_facility_panel.h"
#include "game/data/animal_name_res.h"
#include "game/flow/scenario_res.h"
#include "game/view/exhibit_place_command.h"
#include "game/view/zoo_view.h"
#include "game/screens/photo/photo_collection.h"
#include "game/zoo/boid.h"
#include "game/zoo/dynamic_grass_res.h"
#include "game/zoo/exhibit_design.h"
#include "game/zoo/exhibit_file.h"
#include "game/zoo/fence_family.h"
#include "game/zoo/flock_array.h"
#include "game/zoo/plant_variants.h"
#include "game/zoo/road_res.h"
#include "game/zoo/visitor_target.h"
#include "game/zoo/zone_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_draw_constants.h"
#include "game/zoo/zoo_file.h"
#include "game/zoo/zoo_file_array.h"
#include "game/zoo/zoo_name_res.h"
#include "platform/image/jpeg_reader.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/particle_scripts.h"
#include "tests/support/shown_hint.h"
#include "tests/support/temp_root.h"

namespace {

class GameDataKit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = new TempRoot;
    copy_game_data_tree(root->path());
  }
  static void TearDownTestSuite() {
    delete root;
    root = nullptr;
  }
  // What a test loads or sets is put back even when an assertion ends it
  // early: the next suite must not find tables whose files go with this tree.
  void SetUp() override { saved_config = config; }
  void TearDown() override {
    release_game_resources();
    resource_sets.release();
    config = saved_config;
  }
  // The tree lies below the current game root for every test of the suite.
  static TempRoot* root;
  Config saved_config;
};
TempRoot* GameDataKit::root = nullptr;

TEST_F(GameDataKit, EverySettingIsThereAndConverts) {
  ShortResFile archive;
  ASSERT_TRUE(archive.open("RESOURCE\\GAMEPLAY.RES"));
  GamePlayRes res;
  ASSERT_TRUE(res.load(archive)) << res.error();
  EXPECT_EQ(first_missing_setting(res), "");
  EXPECT_EQ(game_play_catalogue().size(), 579u);  // 572 named keys, the flock keys once more
  for (const char* family : FREEGAME_FAMILIES)
    EXPECT_GE(setting_family_count(res, "FREEGAME", family), 1) << family;

  // Values the game divides by.
  const std::pair<const char*, const char*> divisors[] = {
      {"UANIMAL", "HAPPDENO"},  {"UANIMAL", "RATISCAL"},  {"UANIMAL", "StrConst"},  {"UANIMAL", "FieConst"},
      {"UANIMAL", "MAXADVER"},  {"UANIMAL", "CDISDIST"},  {"UVISITOR", "ZLocPVis"}, {"UVISITOR", "MaRoadRa"},
      {"UVISITOR", "MAXEXP"},   {"UVISITOR", "AHAPCON"},  {"UVISITOR", "IVisDsZA"}, {"UVISITOR", "TL_PROCF"},
      {"UVISITOR", "TI_PROCF"}, {"UVISITOR", "BGooD/Sd"}, {"USTAFF", "TrainMax"},   {"FIRMRATI", "HyLvStSZ"},
      {"FIRMRATI", "ZSIZEMOD"}, {"TRAIN", "StdAccel"},    {"TRAIN", "TrackWid"},    {"TRAIN", "TrackW/H"},
      {"INFO", "GM/GD"},        {"INFO", "RT/GT"},        {"TBUBBLE", "BubbSize"},
  };
  for (const auto& [section, key] : divisors)
    EXPECT_GT(res.get_float(section, key), 0.0f) << section << " " << key;
  // Staff start near the rating they meet, their morale moves slowly, and
  // a keeper's ability (its four weighted skills) stays within 0 to 100.
  EXPECT_LE(res.get_float("USTAFF", "MoraRMin"), res.get_float("USTAFF", "MoraRMax"));
  EXPECT_LE(res.get_float("USTAFF", "MoraRMax") * res.get_float("USTAFF", "MoraVMin"), 100.0f);
  EXPECT_LT(res.get_float("USTAFF", "MoraCons") * 30.0f, 5.0f);
  EXPECT_LT(res.get_float("USTAFF", "MoraDeCm"), res.get_float("USTAFF", "MoraInCm"));
  EXPECT_LT(res.get_float("USTAFF", "RetireMM"), res.get_float("USTAFF", "MoraVMin"));
  float keeper_weights = 0.0f;
  for (const char* key : {"ZKSkilCA", "ZKSkilCB", "ZKSkilCC", "ZKSkilCD"}) keeper_weights += res.get_float("UWORKER", key);
  EXPECT_FLOAT_EQ(keeper_weights, 1.0f);
  EXPECT_GT(res.get_int("TRAIN", "TrackUPS"), 0);
  // The track bed narrows from the rails to a foot below them.
  EXPECT_GT(res.get_float("TRAIN", "TrackLWd"), 0.0f);
  EXPECT_LT(res.get_float("TRAIN", "TrackLWd"), res.get_float("TRAIN", "TrackWid"));
  EXPECT_GT(res.get_float("TRAIN", "TrackHei"), 0.0f);
  EXPECT_GT(res.get_float("ZOO", "OutTPSiz"), 0.0f);
  // Panels slide in seconds: a visible slide, not a long wait.
  EXPECT_GE(res.get_float("FRAME2D", "SLIDEINT"), 0.1f);
  EXPECT_LE(res.get_float("FRAME2D", "SLIDEINT"), 1.0f);
  EXPECT_LT(res.get_float("FIRMRATI", "STDFEE"), res.get_float("FIRMRATI", "MAXFEE"));
  // The firms' settings load (the rating weights' divisor is not 0) and a
  // firm keeps at least one message; FVS_Para lies in (0, 1].
  FirmConstants firm;
  const char* firm_error = "";
  EXPECT_TRUE(read_firm_constants(res, firm, &firm_error)) << firm_error;
  EXPECT_GT(firm.rating_divisor(), 0.0f);
  EXPECT_GE(res.get_int("FIRM", "MAXMESS"), 1);
  EXPECT_GT(res.get_float("GAMEPLAY", "FVS_Para"), 0.0f);
  EXPECT_LE(res.get_float("GAMEPLAY", "FVS_Para"), 1.0f);
  EXPECT_GT(res.get_float("GROUP", "CLimMult"), 0.0f);
  for (const char* key : {"MAITEM", "MASBOAT", "MALBOAT", "MATRAIN"})
    EXPECT_GT(res.get_float("ECONMAIN", key), 0.0f) << key;
  EXPECT_LT(res.get_float("MOUSELIM", "minCamDs"), res.get_float("MOUSELIM", "maxCamDs"));

  // Values the game compares.
  EXPECT_GT(res.get_int("TBUBBLE", "TimeFadI"), 0);
  EXPECT_GT(res.get_int("TBUBBLE", "TimeFadO"), 0);
  EXPECT_LT(res.get_float("UANIMAL", "MINGROWT"), res.get_float("UANIMAL", "MAXGROWT"));
  EXPECT_LT(res.get_float("UANIMAL", "MINMXAGE"), res.get_float("UANIMAL", "MAXMXAGE"));
  EXPECT_GE(res.get_int("FLOCK", "MAXFLOCK"), 1);
  EXPECT_GT(res.get_int("ITEM", "FDFSpace"), 0);
  EXPECT_GT(res.get_int("ZOO", "BorderSz"), 0);
  EXPECT_LT(res.get_int("ZOO", "BorderSz"), 100);  // the smallest map side
  // Road and boat-track runs cost something, and a boat track has a height
  // band to lie in below the water level.
  EXPECT_GT(res.get_float("ECONCOST", "ADDPATH"), 0.0f);
  EXPECT_GT(res.get_float("ECONCOST", "BOATTRAC"), 0.0f);
  EXPECT_LT(res.get_float("ITEM", "BTMinZ"), res.get_float("ITEM", "BTMaxZ"));
  EXPECT_LE(res.get_float("ITEM", "BTMaxZ"), 0.0f);
  // The animal theater scores its show, and keeping an animal there costs a
  // small share of its price: under 5% a game month of 24 game hours.
  EXPECT_GT(res.get_float("ITEM", "AThNumAE"), 0.0f);
  EXPECT_GT(res.get_float("ITEM", "AThAvgAR"), 0.0f);
  EXPECT_GT(res.get_float("ITEM", "LiviCost"), 0.0f);
  EXPECT_LT(res.get_float("ITEM", "LiviCost") / 100.0f * 24.0f, 0.05f);
  for (const char* need : {"EAT", "DRINK"}) {
    EXPECT_GT(res.get_float("TASK", need), 0.0f);
    EXPECT_LT(res.get_float("TASK", need), 100.0f);
  }
  // A walkable zoo with viewable enclosures: people and animals walk gentle
  // slopes, swimmers go deeper than land animals, exhibits are viewed from
  // a few cells away and the wider road band holds the viewing band.
  for (const char* section : {"UHUMAN", "UANIMAL"}) {
    EXPECT_GE(res.get_float(section, "SLOPLIM"), 16.0f) << section;
    EXPECT_LE(res.get_float(section, "SLOPLIM"), 64.0f) << section;
  }
  EXPECT_LE(res.get_float("UANIMAL", "MIN_Z_S"), res.get_float("UANIMAL", "MIN_Z"));
  EXPECT_GE(res.get_int("UVISITOR", "SEANMDIS"), 1);
  EXPECT_LE(res.get_int("UVISITOR", "SEANMDIS"), 16);
  EXPECT_GE(res.get_float("UVISITOR", "VUPROADH"), 32.0f);
  EXPECT_GE(res.get_float("UVISITOR", "VLOROADH"), 32.0f);
  EXPECT_GE(res.get_float("UVISITOR", "UPROADH"), res.get_float("UVISITOR", "VUPROADH"));
  EXPECT_GE(res.get_float("UVISITOR", "LOROADH"), res.get_float("UVISITOR", "VLOROADH"));
  EXPECT_LT(res.get_float("LIGHTN", "LG_V"), 2.0f);
  EXPECT_GT(res.get_float("LIGHTN", "LG_V"), 0.0f);
  EXPECT_GT(res.get_float("VIEW3D", "MAFARCLI"), res.get_float("VIEW3D", "NEARCLIP"));
}

// The unit constants load at start-up; the default speeds lie within the
// kit's walk and turn animations and no integer is cut to its width.
TEST_F(GameDataKit, TheUnitConstantsSuitTheAnimations) {
  resource_sets.load();
  load_game_resources();
  float walk[2] = {1e9f, 0.0f}, turn[2] = {1e9f, 0.0f};
  for (int g = 1; g <= animation_res.group_count(); ++g) {
    AnimationGroup* group = animation_res.group(g);
    const auto widen = [&](const char* action, float (&range)[2]) {
      const std::int16_t n = group->find_entry_by_names(action, nullptr);
      if (n == 0 || group->entry(n)->para1 <= 0.0f) return;
      range[0] = std::min(range[0], group->entry(n)->para1);
      range[1] = std::max(range[1], group->entry(n)->para1);
    };
    widen("WALK", walk);
    widen("TURN_LEFT", turn);
  }
  const UnitSettings& u = unit_constants.unit;
  EXPECT_EQ(u.walkmult, game_play_res.get_float("UNIT", "WALKMULT"));
  EXPECT_GE(u.walkmult, walk[0]);
  EXPECT_LE(u.walkmult, walk[1]);
  EXPECT_GE(u.turnspee, turn[0]);
  EXPECT_LE(u.turnspee, turn[1]);
  EXPECT_GT(u.pfindmax, 0);
  EXPECT_GT(u.maxchase, 0);
  EXPECT_GT(u.maxdname, 0);
  UnitConstants whole;
  for (const UnitConstantSlot& slot : unit_constant_slots(whole)) {
    const std::int32_t value = setting_int(game_play_res.text(slot.section, slot.key));
    if (std::holds_alternative<std::int16_t*>(slot.value)) {
      EXPECT_EQ(value, std::int16_t(value)) << slot.key;
    }
    if (std::holds_alternative<std::int8_t*>(slot.value)) {
      EXPECT_EQ(value, std::int8_t(value)) << slot.key;
    }
  }
  const WorkerSettings& w = unit_constants.worker;
  EXPECT_LE(w.zkcminlc, w.zkcmaxlc);
  EXPECT_LE(w.mtrminlc, w.mtrmaxlc);
  EXPECT_LE(w.gkpminlc, w.gkpmaxlc);
  EXPECT_LE(w.gkwminlc, w.gkwmaxlc);
  release_game_resources();
  resource_sets.release();
}

// Visitors with the kit's data: needs that start and grow within 0 to 100,
// chances of dirtying a road that grow with the litter on it, models of both
// genders in every age group with some up to mischief, and a favourite to
// choose among subspecies that all carry a popularity.
TEST_F(GameDataKit, VisitorsHaveTheirRatesModelsAndFavourites) {
  resource_sets.load();
  load_game_resources();
  const VisitorSettings& v = unit_constants.visitor;
  const char* error = nullptr;
  EXPECT_TRUE(check_unit_constants(unit_constants, &error)) << error;
  AnimalScoreKeys keys;
  EXPECT_TRUE(read_animal_score_keys(game_play_res, keys, &error)) << error;
  const std::pair<float, float> ranges[] = {{v.hl_ranmi, v.hl_ranma}, {v.tl_ranmi, v.tl_ranma},
                                            {v.nc_ranmi, v.nc_ranma}, {v.ti_ranmi, v.ti_ranma},
                                            {v.sd_ranmi, v.sd_ranma}};
  for (const auto& [low, high] : ranges) {
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(low, high);
    EXPECT_LE(high, 100.0f);
  }
  for (const float rate : {v.hl_procm, v.hl_procf, v.tl_procm, v.tl_procf, v.nc_proco, v.ti_procm, v.ti_procf,
                           v.vd_proco})
    EXPECT_GT(rate, 0.0f);
  for (int i = 1; i < 5; ++i) EXPECT_GE(v.trdirtr[i], v.trdirtr[i - 1]) << i;
  EXPECT_LE(v.trdirtr[4], 100.0f);
  int mischief = 0, visitor_models = 0;
  for (int i = 1; i <= model_human_res.count(); ++i) {
    const HumanModelRecord& r = model_human_res.record(i);
    if (r.person_type != PERSON_VISITOR) continue;
    ++visitor_models;
    mischief += r.flag != 0;
  }
  EXPECT_GT(mischief, 0);
  EXPECT_LT(mischief, visitor_models) << "not every visitor gets up to mischief";
  // The activity choice: rising walking limits, chances in percent, a gift
  // budget, goods of each kind that need no research, and a rule for the
  // cycle and for every task it starts.
  EXPECT_GT(v.hotdada[1], 0);
  EXPECT_LT(v.hotdada[1], v.hotdada[2]);
  EXPECT_LT(v.hotdada[2], v.hotdada[3]);
  for (const float chance : {v.hotpsbic, v.hotpsbac}) EXPECT_TRUE(chance >= 0.0f && chance <= 100.0f) << chance;
  for (const float positive : {v.hotmxhld, v.hotmnhlr, v.hotsmnsd, v.bgoomgpm, v.bgoomasd}) EXPECT_GT(positive, 0.0f);
  for (const float distance : {v.brmassmd, v.steassmd, v.steagkmd, v.nc_incea, v.nc_incdr}) EXPECT_GE(distance, 0.0f);
  EXPECT_LE(v.bgoomasd, 100.0f);
  bool free_goods[4] = {};
  for (std::int16_t g = 1; g <= goods_res.count(); ++g)
    if (!goods_res.has_value(g) && goods_res.record(g).kind <= GOODS_GIFT) free_goods[goods_res.record(g).kind] = true;
  EXPECT_TRUE(free_goods[GOODS_FOOD] && free_goods[GOODS_DRINK] && free_goods[GOODS_GIFT]);
  const HumanTaskRuleList* rules = task_res.human_rules(PERSON_VISITOR);
  ASSERT_NE(rules, nullptr);
  ASSERT_NE(rules->find_rule(UNIT_TASK_VISITOR_MAIN), nullptr);
  EXPECT_NE(rules->find_rule(UNIT_TASK_VISITOR_MAIN)->frequency, nullptr);
  for (std::int32_t code = UNIT_TASK_VISITOR_DINE_INSIDE; code <= UNIT_TASK_VISITOR_THROW_RUBBISH_EVERYWHERE; ++code)
    if (code != UNIT_TASK_VISITOR_FOLLOW_LEADER) {
      EXPECT_GT(rules->find_rule(code) ? rules->find_rule(code)->priority : 0,
                rules->find_rule(UNIT_TASK_VISITOR_MAIN)->priority)
          << task_name(code);
    }
  int shown = 0;
  for (std::int16_t s = 1; s <= species_res.subspecies_count(); ++s) {
    EXPECT_GE(species_res.subspecies(s).popularity, 1) << species_res.subspecies(s).code;
    shown += (species_res.subspecies(s).hidden & 1) == 0;
  }
  EXPECT_GT(shown, 0);
  release_game_resources();
  resource_sets.release();
}

// Units meet, splash and think with the kit's data: every subspecies
// answers an encounter with the mating and the chase responses, the water
// effects and the splash sound are there, and every advice record has its
// bubble and conditions that compile.
// OPINION.RES holds exactly the 37 opinions; every level has its text,
// seriousness, criticism and a condition that compiles.
TEST_F(GameDataKit, EveryOpinionIsThereAndItsConditionsCompile) {
  resource_sets.load();
  load_game_resources();
  ResFile archive;
  ASSERT_TRUE(archive.open("RESOURCE\\OPINION.RES", true));
  EXPECT_EQ(archive.entry_count(), OPINION_COUNT);
  ASSERT_EQ(opinion_res.group_count(), OPINION_COUNT);
  for (int i = 1; i <= archive.entry_count(); ++i) {
    const std::string name = archive.directory_row(i)->name;
    EXPECT_NE(opinion_code(name.c_str()), 0) << name;
    int keys[4] = {};
    TextReader reader;
    reader.open_memory(reinterpret_cast<const char*>(archive.get_at(i)), archive.entry_size_at(i));
    for (const char* word = reader.next_word(); word; word = reader.next_word()) {
      const std::string key = word;
      if (key.rfind("//", 0) == 0 || key == "STR" || key == "COND") reader.next_line();
      const char* const names[] = {"STR", "SERIOUS", "CRITICISM", "COND"};
      for (int k = 0; k < 4; ++k) keys[k] += key == names[k];
    }
    EXPECT_GT(keys[0], 0) << name;
    for (int k = 1; k < 4; ++k) EXPECT_EQ(keys[k], keys[0]) << name << " key " << k;
  }
  for (int n = 1; n <= OPINION_COUNT; ++n) {
    OpinionGroup* g = opinion_res.group(n);
    ASSERT_NE(g, nullptr) << opinion_name(n);
    EXPECT_GE(g->required_frequency, 1) << opinion_name(n);
    EXPECT_NE(g->opinion_class, 0) << opinion_name(n);
    for (int l = 1; l <= g->level_count(); ++l) {
      const OpinionLevel& level = *g->level(l);
      EXPECT_NE(level.text[0], 0) << opinion_name(n) << " " << l;
      EXPECT_GT(level.seriousness, 0) << opinion_name(n) << " " << l;
      EXPECT_GE(level.criticism, 0) << opinion_name(n) << " " << l;
      ASSERT_NE(level.condition, nullptr) << opinion_name(n) << " " << l;
      EXPECT_GT(level.condition->node_count(), 0) << opinion_name(n) << " " << l;
      EXPECT_EQ(level.condition->compile_message(), "") << opinion_name(n) << " " << l;
    }
  }
  release_game_resources();
  EXPECT_EQ(opinion_res.group_count(), 0);
  resource_sets.release();
}

// Every advice condition key has a remark; every remark names its kind and
// a bubble; the keys built in code (LikeItem, LikeTxtu) speak about animals
// with blank conditions, every other key has conditions that compile clean,
// and only the shelter remarks (shown as bubbles alone) have no text.
void expect_advice_table() {
  ASSERT_GT(advice_res.count(), 0);
  bool keys[AdviceRes::KEY_COUNT + 1] = {};
  for (int i = 1; i <= advice_res.count(); ++i) {
    AdviceRecord& r = advice_res.record(i);
    EXPECT_NE(r.target, 0) << i;
    ASSERT_GE(r.key, 1) << i;
    keys[r.key] = true;
    EXPECT_NE(r.bubble, 0) << i;
    const bool in_code = r.key == AdviceRes::LIKE_ITEM || r.key == AdviceRes::LIKE_TERRAIN;
    const bool shelter = r.key >= AdviceRes::SHELTER_RAIN && r.key <= AdviceRes::SHELTER_SLEEP;
    EXPECT_EQ(r.condition_count == 0, in_code) << i;
    if (in_code) {
      EXPECT_EQ(r.target, AdviceRes::ANIMAL) << i;
    }
    EXPECT_EQ(r.text.empty(), shelter) << i;
    for (int c = 0; c < r.condition_count; ++c) EXPECT_EQ(r.conditions[c]->compile_message(), "") << i;
  }
  for (int key = 1; key <= AdviceRes::KEY_COUNT; ++key) EXPECT_TRUE(keys[key]) << key;
}

TEST_F(GameDataKit, UnitsRespondSplashAndShowBubbles) {
  resource_sets.load();
  load_game_resources();
  ASSERT_GT(species_res.subspecies_count(), 0);
  for (std::int16_t s = 1; s <= species_res.subspecies_count(); ++s) {
    UnitAnimal animal;
    animal.type = s;
    const RespondEntry* entry = respond_res.responses_for(animal);
    ASSERT_NE(entry, nullptr) << species_res.subspecies(s).code;
    bool mates = false, chases = false;
    for (const ResponseList& list : entry->lists) {
      EXPECT_EQ(list.event, GO_EVENT_UNIT_PROCESS);
      for (int i = 0; i < list.count; ++i) {
        const Response& r = list.responses[i];
        ASSERT_NE(r.condition, nullptr);
        EXPECT_EQ(r.condition->compile_message(), "") << species_res.subspecies(s).code;
        EXPECT_GE(r.frequency, 1);
        EXPECT_GE(r.check_frequency, 1);
        // The generic mating, or the koala's tree visit (182).
        mates = mates || (r.this_task == r.other_task && (r.this_task == 9 || r.this_task == 182));
        chases = chases || (r.this_task == 376 && r.other_task == 377);
      }
    }
    EXPECT_TRUE(mates && chases) << species_res.subspecies(s).code;
  }
  expect_particle_scripts({"WATERSPLASH", "SHALLOW_SMALL", "SHALLOW_BIG"});
  EXPECT_NE(sound_res.find("SPLASH"), 0);
  EXPECT_NE(sound_res.find("I_BUTPUS"), 0);  // every button's push and release
  EXPECT_NE(sound_res.find("I_BUTPOP"), 0);
  expect_advice_table();
  release_game_resources();
  resource_sets.release();
}

// Every RESPOND.RES entry is a subspecies or a person type, and every event
// and task it names resolves; a tour guide and a visitor who meet may talk
// with the orders the people's tasks give; every person model has two heads
// and two bodies whose textures are there, the first its own.
TEST_F(GameDataKit, ResponsesResolveAndPeopleTalkAndWearTheirVariants) {
  resource_sets.load();
  load_game_resources();
  ShortResFile archive;
  ASSERT_TRUE(archive.open("RESOURCE\\RESPOND.RES", true));
  ASSERT_EQ(archive.entry_count(), respond_res.count());
  for (int i = 1; i <= archive.entry_count(); ++i) {
    const std::string name = archive.directory_row(i)->name;
    const RespondEntry& entry = respond_res.entry(i);
    EXPECT_TRUE(entry.subspecies != 0 || entry.person_type != 0) << name;
    TextReader reader;
    reader.open_memory(reinterpret_cast<const char*>(archive.get_at(i)), archive.entry_size_at(i));
    for (const char* word = reader.next_word(); word; word = reader.next_word()) {
      const std::string key = word;
      if (key.rfind("//", 0) == 0 || key[0] == '#' || key == "Condition") {
        reader.next_line();
      } else if (key == "GoEventId") {
        const char* event = reader.next_word();
        EXPECT_NE(game_object_event_code(event), 0) << name << " " << (event ? event : "");
      } else if (key == "This.TaskId" || key == "Other.TaskId") {
        const std::string task = reader.next_word();
        EXPECT_TRUE(task == "N/A" || task_code_by_name(task.c_str()) != 0) << name << " " << task;
      }
    }
  }
  UnitTourGuide guide;
  guide.type = static_cast<std::int16_t>(human_res.find("TOURGUID"));
  const RespondEntry* entry = respond_res.responses_for(guide);
  ASSERT_NE(entry, nullptr);
  bool talks = false;
  for (const ResponseList& list : entry->lists)
    for (int i = 0; i < list.count; ++i)
      talks = talks || (list.responses[i].this_task == 355 && list.responses[i].other_task == 355);
  EXPECT_TRUE(talks);
  for (const char* order : {"ORDER_TALK", "ORDER_IDLE_SPECIAL"}) EXPECT_NE(order_res.find(order), 0) << order;
  for (const char* type : {"VISITOR", "TOURGUID"}) {
    const HumanTaskRuleList* rules = task_res.human_rules(human_res.find(type));
    ASSERT_NE(rules, nullptr) << type;
    EXPECT_NE(rules->find_rule(355), nullptr) << type << " may start a talk";
  }
  ASSERT_GT(model_human_res.count(), 0);
  const std::uint8_t level = config.texture_level;
  config.texture_level = 1;  // the textures of the standard detail, where the kit puts them
  for (int m = 1; m <= model_human_res.count(); ++m) {
    const HumanModelRecord& r = model_human_res.record(m);
    ASSERT_GE(r.head_count(), 2) << r.model_name;
    ASSERT_GE(r.body_count(), 2) << r.model_name;
    EXPECT_EQ(std::string(r.head(1)), std::string(r.model_name) + "_head");
    EXPECT_EQ(std::string(r.body(1)), std::string(r.model_name) + "_body1");
    std::string path;
    for (int h = 1; h <= r.head_count(); ++h) EXPECT_TRUE(TextureManager::locate(r.head(h), &path)) << r.head(h);
    for (int b = 1; b <= r.body_count(); ++b) EXPECT_TRUE(TextureManager::locate(r.body(b), &path)) << r.body(b);
  }
  config.texture_level = level;
  release_game_resources();
  resource_sets.release();
}

TEST_F(GameDataKit, ResourcesLoadInOrderBehindTheLoadingScreen) {
  struct Recorder : LoadingSteps {
    void step(const char* text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
  } recorder;
  set_loading_steps(&recorder);
  resource_sets.load();
  load_game_resources();
  set_loading_steps(nullptr);

  ASSERT_EQ(recorder.texts.size(), resource_steps().size());
  EXPECT_EQ(recorder.texts.front(), "game_play_res.init()");
  // The rare animals' files are written before the model table lists them.
  const auto rare = std::find(recorder.texts.begin(), recorder.texts.end(), "model_species_res.create_rare_models()");
  ASSERT_NE(rare, recorder.texts.end());
  EXPECT_EQ(*(rare + 1), "model_res.init()");
  // The terrains name grass scripts, so the grass table comes just before them.
  const auto terrains = std::find(recorder.texts.begin(), recorder.texts.end(), "terrain_res.init()");
  ASSERT_NE(terrains, recorder.texts.begin());
  EXPECT_EQ(*(terrains - 1), "dynamic_grass_res.init()");
  EXPECT_FALSE(resource_sets.set_open());
  EXPECT_GE(game_play_res.get_int("SOUND", "musVol10"), game_play_res.get_int("SOUND", "musVol00"));
  EXPECT_EQ(task_desc_res.count(), 386);
  EXPECT_STREQ(task_desc_res.for_task(0).text, " ");
  EXPECT_GE(country_res.count(), 1);
  EXPECT_EQ(country_res.find("usa"), country_res.find("USA"));
  // Every country names men, women and families; every row's country resolves.
  for (int c = 1; c <= country_res.count(); ++c)
    for (const char kind : {'M', 'F', 'L'}) {
      bool found = false;
      for (int i = 1; i <= unit_name_res.count(); ++i)
        found = found || (unit_name_res.record(i).country == c && unit_name_res.record(i).kind == kind);
      EXPECT_TRUE(found) << c << " " << kind;
    }
  // A person's names are picked by the flag: clear for a last name, set for a
  // first name (then the kind byte is the sex). Last names flagged as first
  // names left every visitor and applicant without one.
  for (int i = 1; i <= unit_name_res.count(); ++i)
    EXPECT_EQ(unit_name_res.record(i).flag == 0, unit_name_res.record(i).kind == 'L') << unit_name_res.record(i).key;
  if (unit_name_res.count() > 0) {
    std::int16_t first = 0, last = 0;
    unit_name_res.pick(unit_name_res.record(1).country, 'M', first, last);
    EXPECT_NE(first, 0);
    EXPECT_NE(last, 0);
  }
  for (int i = 1; i <= unit_name_res.count(); ++i) EXPECT_NE(unit_name_res.record(i).country, 0) << i;
  EXPECT_NE(biome_res.find("savanna"), 0);
  EXPECT_GE(media_res.count(), 1);
  for (int m = 1; m <= media_res.count(); ++m) EXPECT_GT(media_res.record(std::uint8_t(m)).daily_cost, 0.0f) << m;

  release_game_resources();
  EXPECT_EQ(task_desc_res.count(), 0);
  EXPECT_EQ(game_play_res.section_count(), 0);
  resource_sets.release();
}

// Every table start-up loads is there, and every reference between them resolves.
TEST_F(GameDataKit, TheTablesAreCompleteAndTheirReferencesResolve) {
  resource_sets.load();
  load_game_resources();

  // Species 1-26 in the order the unit classes are chosen by.
  const char* const species[] = {
      "ANTEATER", "BEAR",    "CAMEL",    "CHEETAH", "CROCODI", "DEER",  "ELEPHANT", "GIRAFFE",  "GORILLA",
      "HIPPO",    "JAGUAR",  "KANGAROO", "KOALA",   "LEOPARD", "LION",  "KOMODO",   "MANDRILL", "OSTRICH",
      "PANDA",    "PANTHER", "PENGUIN",  "PUMA",    "RHINO",   "TIGER", "TORTOISE", "ZEBRA"};
  ASSERT_EQ(species_res.species_count(), 26);
  ASSERT_GE(species_res.species_type_count(), 1);
  for (int i = 1; i <= 26; ++i) {
    EXPECT_STREQ(species_res.species(static_cast<std::int16_t>(i)).code, species[i - 1]);
    EXPECT_NE(species_res.species(static_cast<std::int16_t>(i)).species_type, 0) << i;
  }
  // 41 subspecies, every species with one, rows other subsystems name by number.
  ASSERT_EQ(species_res.subspecies_count(), 41);
  std::vector<int> per_species(27, 0);
  for (int i = 1; i <= 41; ++i) {
    const Subspecies& s = species_res.subspecies(static_cast<std::int16_t>(i));
    ASSERT_GE(s.species, 1) << s.code;
    ++per_species[static_cast<std::size_t>(s.species)];
    EXPECT_GT(s.price, s.resell_value) << s.code;
    EXPECT_GT(s.max_age, s.adult_age) << s.code;
    EXPECT_GT(s.sleep_gain_rate, 0.0f) << s.code;
    EXPECT_GT(s.feeding_rate, 0.0f) << s.code;
    EXPECT_GE(s.food_count, 1) << s.code;
    EXPECT_GE(s.like_terrain_count, 1) << s.code;
    for (int t = 0; t < s.like_terrain_count; ++t) EXPECT_NE(s.like_terrain[t].terrain_class, 0) << s.code;
    EXPECT_EQ(species_res.relation_of(i, i), RELATION_OK) << s.code;  // every code is a row and a column
    // Some fence post holds every animal, the strongest too.
    ASSERT_NE(s.recommended_fence, 0) << s.code << " of strength " << int{s.max_strength};
    EXPECT_EQ(item_res[s.recommended_fence].kind, ITEM_KIND_FENCE_POST) << s.code;
    EXPECT_GE(item_res[s.recommended_fence].physical_resistance, s.max_strength) << s.code;
  }
  for (int i = 1; i <= 26; ++i) EXPECT_GE(per_species[static_cast<std::size_t>(i)], 1) << species[i - 1];
  const std::pair<int, const char*> wired[] = {
      {1, "ANTEATER"},  {2, "BEAR"},      {3, "BEAR"},      {4, "BEAR"},     {6, "CHEETAH"},
      {10, "DEER"},     {11, "DEER"},     {12, "ELEPHANT"}, {14, "GIRAFFE"}, {15, "GORILLA"},
      {16, "HIPPO"},    {18, "KANGAROO"}, {19, "KOALA"},    {21, "LEOPARD"}, {22, "LION"},
      {24, "MANDRILL"}, {25, "OSTRICH"},  {28, "PENGUIN"},  {31, "RHINO"}};
  for (const auto& [row, code] : wired)
    EXPECT_STREQ(species_res.species(species_res.subspecies(static_cast<std::int16_t>(row)).species).code,
                 code)
        << row;
  EXPECT_TRUE(species_res.warnings().empty());
  // Life spans spread over the settings' range; the life-span marks in order inside it.
  EXPECT_LT(species_res.short_life_mark(), species_res.mid_life_mark());
  EXPECT_LT(species_res.mid_life_mark(), species_res.long_life_mark());
  EXPECT_GE(species_res.short_life_mark(), game_play_res.get_float("UANIMAL", "MINMXAGE"));
  EXPECT_LE(species_res.long_life_mark(), game_play_res.get_float("UANIMAL", "MAXMXAGE"));
  // Terrain classes tested by number elsewhere, and what the bears dig on.
  for (int c : {1, 4, 5, 6, 7, 10, 12, 14}) EXPECT_LE(c, terrain_res.class_count());
  EXPECT_EQ(terrain_res.find_class("GRASS"), 5);
  EXPECT_EQ(terrain_res.find_class("MUD"), 10);
  EXPECT_EQ(terrain_res.find_class("SAND"), 12);
  const auto likes = [](int s, int terrain_class) {
    const Subspecies& sub = species_res.subspecies(static_cast<std::int16_t>(s));
    for (int t = 0; t < sub.like_terrain_count; ++t)
      if (sub.like_terrain[t].terrain_class == terrain_class) return true;
    return false;
  };
  EXPECT_TRUE(likes(2, 1) && likes(3, 1) && likes(4, 7) && likes(4, 14));

  // Terrains: numbers within 6 bits, each resolving class, type and a texture in the banks.
  ASSERT_GE(terrain_res.count(), 1);
  EXPECT_LE(terrain_res.count(), TerrainRes::MAX_TERRAINS);
  EXPECT_STREQ(terrain_res[1].code, "DIRT");
  // A new map's ground is terrain 1; its border tiles must span at least one
  // texture repeat (in cells, 32 world units each) or the tiling stalls.
  const float border_tile = game_play_res.get_float("ZOO", "OutTPSiz");
  EXPECT_GE(border_tile, 32.0f * terrain_res[1].value2);
  EXPECT_GE(border_tile, 32.0f * terrain_res[1].value3);
  EXPECT_GE(terrain_res[1].value2, 1);
  EXPECT_GE(terrain_res[1].value3, 1);
  for (const std::uint8_t large : {0, 1}) {
    config.terrain_large = large;
    for (int i = 1; i <= terrain_res.count(); ++i) {
      Terrain& t = terrain_res[static_cast<std::int16_t>(i)];
      EXPECT_NE(t.terrain_class, 0) << t.code;
      EXPECT_NE(t.type, 0) << t.code;
      // Every ground texture repeats over at least one cell, or painting it stalls the tiling.
      EXPECT_GE(t.value2, 1) << t.code;
      EXPECT_GE(t.value3, 1) << t.code;
      t.texture = nullptr;
      const TerrainBankPart* part = terrain_texture_of(t);
      ASSERT_NE(part, nullptr) << t.code;
      const std::string file = std::string("TEXTURE\\") + part->texture_name + ".TGA";
      EXPECT_TRUE(Util::file_exists(file.c_str())) << file;
    }
  }
  config.terrain_large = 0;
  for (int i = 1; i <= terrain_res.class_count(); ++i)
    for (int b = 0; b < terrain_res.terrain_class(static_cast<std::int16_t>(i)).biome_count; ++b)
      EXPECT_NE(terrain_res.terrain_class(static_cast<std::int16_t>(i)).biomes[b], 0) << i;
  bool two_type_mix = false;
  for (int i = 1; i <= mix_terrain_res.count(); ++i) {
    const TerrainMix& mix = mix_terrain_res.record(static_cast<std::int16_t>(i));
    EXPECT_NE(mix.type, 0);
    EXPECT_NE(mix.terrains[0], 0);
    for (const std::uint8_t t : mix.terrains) EXPECT_LE(t, terrain_res.count()) << mix.code;
    two_type_mix |= mix.terrains[1] != 0 && mix.terrains[1] != mix.terrains[0];
  }
  // The editor's mix painting and the basin brush paint with the mixes' first two terrains.
  EXPECT_TRUE(two_type_mix);
  EXPECT_GE(mix_terrain_res.count(), 1);

  // Ground meshes: a road atlas part per road type, the four dirt overlays
  // and the four masks, each cut from a texture that is there.
  const auto texture_there = [](const LayoutPart* part, const char* name) {
    ASSERT_NE(part, nullptr) << name;
    EXPECT_FALSE(part->whole_texture()) << name;
    const std::string file = std::string("TEXTURE\\") + part->texture_name + ".TGA";
    EXPECT_TRUE(Util::file_exists(file.c_str())) << file;
  };
  ASSERT_GE(road_res.count(), 1);
  for (int i = 1; i <= road_res.count(); ++i) texture_there(layout_roadall.find_part(road_res[i].code), road_res[i].code);
  for (const char* name : {"Dirty", "Dirty1", "Dirty2", "Dirty3"}) texture_there(layout_dirtroad.find_part(name), name);
  for (const char* name : {"MASK1", "MASK2", "MASK3", "MASK4"}) texture_there(layout_maskall.find_part(name), name);

  // The research notice: every frame piece and kind icon, a picture for every
  // subject a manager can research, each cut from its texture, and its texts.
  for (const char* name : {"DescBox0", "DescBox1", "DescBox2", "R_Name", "icnAnim", "icnCure", "icnEduca", "icnFood",
                           "icnDrink", "icnGoods", "icnFence", "icnItem"})
    texture_there(layout_resecent.find_part(name), name);
  const auto picture_there = [&](std::uint8_t kind, int count) {
    for (int i = 1; i <= count; ++i) {
      const char* picture = research_subject_picture(kind, static_cast<std::int16_t>(i));
      EXPECT_STRNE(picture, "") << int(kind) << " " << i;
      texture_there(layout_reseprev.find_part(picture), picture);
    }
  };
  picture_there(RESEARCH_SUBSPECIES, species_res.subspecies_count());
  picture_there(RESEARCH_DISEASE, disease_res.count());
  picture_there(RESEARCH_EDUCATION, education_res.count());
  picture_there(RESEARCH_GOODS, goods_res.count());
  for (int i = 1; i <= item_res.count(); ++i) {
    if (item_res[i].research_speed <= 0) continue;  // no project studies it
    const char* picture = research_subject_picture(RESEARCH_ITEM, static_cast<std::int16_t>(i));
    texture_there(layout_reseprev.find_part(picture), picture);
  }
  EXPECT_EQ(game_play_res.get_int("ZOO", "RoadTxSz"), 248);  // the atlas tile side

  // Every interface layout loaded, every part of each cut from a texture that
  // is there; the message box's and the shared pictures all named.
  for (const InterfaceLayoutEntry& entry : INTERFACE_LAYOUTS) {
    ASSERT_TRUE(entry.layout->is_loaded()) << entry.table;
    for (int n = 1; n <= entry.layout->part_count(); ++n) {
      const LayoutPart* part = entry.layout->part(n);
      std::string file;
      EXPECT_TRUE(TextureManager::find_file(part->texture_name, "TEXTUREH\\", &file) ||
                  TextureManager::find_file(part->texture_name, "TEXTURE\\", &file))
          << entry.table << " " << part->name;
    }
  }
  std::vector<std::string> popup_parts = {"TickU", "TickD", "TickO", "TickDi", "WrongU", "WrongD", "WrongO", "WrongDi"};
  for (int i = 0; i <= 14; ++i) popup_parts.push_back("PBg" + std::to_string(i));
  for (const std::string& name : popup_parts) texture_there(layout_popupbox.find_part(name.c_str()), name.c_str());
  std::vector<std::string> common_parts = {"CloseU", "CloseD", "CloseO", "CloseDi"};
  for (int i = 0; i <= 8; ++i) common_parts.push_back("PreBg" + std::to_string(i));
  for (const std::string& name : common_parts) texture_there(layout_common.find_part(name.c_str()), name.c_str());
  // The loading screen's titles and bars, its backgrounds, the zoo question's
  // pictures and the main menu's disabled buttons, for both screen sizes.
  for (const char* suffix : {"8x6", "1x7"}) {
    for (const char* stem : {"TLoQv", "TLoGa", "TStGa", "TLeQv", "TLeGa", "barbg", "bar1p"})
      texture_there(layout_progress.find_part((std::string(stem) + suffix).c_str()), stem);
    for (const char* stem : {"QQv", "load", "exit"})
      EXPECT_TRUE(Util::file_exists(("TEXTURE\\" + std::string(stem) + suffix + ".TGA").c_str())) << stem << suffix;
  }
  std::vector<std::string> question_parts = {"open", "close"};
  for (const char* button : {"Yes_", "No_"})
    for (const char* state : {"U", "D", "O", "Di"}) question_parts.push_back(std::string(button) + state);
  for (int i = 0; i <= 8; ++i) question_parts.push_back("TuBg" + std::to_string(i));
  for (const std::string& name : question_parts) texture_there(layout_zoopenin.find_part(name.c_str()), name.c_str());
  for (const char* name : {"newDi", "freeDi", "loadDi", "optionDi", "exitDi"})
    texture_there(layout_mainmenu.find_part(name), name);
  // The report screen's frame and tabs, the month report's window and the
  // scroll-bar skins' pieces in every layout that binds a skin.
  const auto four_states = [](std::vector<std::string>& into, const std::string& stem) {
    for (const char* state : {"U", "D", "O", "Di"}) into.push_back(stem + state);
  };
  std::vector<std::string> report_parts = {"panel"};
  for (const char* stem : {"close", "manage", "list", "report", "goal", "rese"}) four_states(report_parts, stem);
  for (const std::string& name : report_parts) texture_there(layout_report.find_part(name.c_str()), name.c_str());
  std::vector<std::string> month_parts = {"fm0", "fm1", "fm2", "fm3", "fm4"};
  four_states(month_parts, "okay");
  for (int i = 0; i <= 8; ++i) month_parts.push_back("GHead" + std::to_string(i));
  for (const std::string& name : month_parts) texture_there(layout_monthrpt.find_part(name.c_str()), name.c_str());
  for (int i = 0; i <= 8; ++i)
    for (const char* frame : {"TxtBgLG", "TxtBgDG"}) {
      const std::string name = frame + std::to_string(i);
      texture_there(layout_common.find_part(name.c_str()), name.c_str());
    }
  const auto skin_parts = [](const char* track, const char* thumb, const char* pieces, std::vector<std::string> states) {
    std::vector<std::string> names;
    for (int i = 0; i <= 2; ++i) names.push_back(track + std::to_string(i));
    for (const char* p = pieces; *p; ++p)
      for (const std::string& state : states) names.push_back(std::string(thumb) + *p + state);
    return names;
  };
  const std::vector<std::string> vertical = skin_parts("VSBarBg", "vsbar", "TCB", {"u", "o", "d"});
  const std::vector<std::string> horizontal = skin_parts("HSBarBg", "HSBar", "LCR", {"u", "o", "d"});
  const std::vector<std::string> research = skin_parts("VSBarBg", "VSBar", "012", {"U", "O", "D", "Di"});
  const struct {
    const InterfaceLayout* layout;
    const std::vector<std::string>* parts;
  } skins[] = {{&layout_common, &vertical},   {&layout_repolist, &vertical}, {&layout_repomana, &vertical},
               {&layout_educenin, &vertical}, {&layout_common, &horizontal}, {&layout_repolist, &horizontal},
               {&layout_resecent, &research}};
  for (const auto& skin : skins)
    for (const std::string& name : *skin.parts) texture_there(skin.layout->find_part(name.c_str()), name.c_str());

  // People: eleven kinds, scripts for the staff kinds.
  ASSERT_EQ(human_res.count(), 11);
  EXPECT_EQ(human_res.find("zookeep"), 2);
  for (int k = 2; k <= 10; ++k) {
    const PersonType& p = human_res.record(k);
    EXPECT_GT(p.salary_100_factor, 0.0f) << p.code;
    EXPECT_GT(p.salary_max_factor, 0.0f) << p.code;
    for (const SkillRange& r : p.skills) EXPECT_LE(r.min, r.max) << p.code;
    // Applicants draw the skills their kind keeps, and are paid for no other.
    JobApplicant drawn;
    drawn.generate(k);
    StaffFields kept;
    kept.staff_kind = static_cast<std::int16_t>(k);
    drawn.apply_to_person(kept);
    for (int s = 0; s < SKILL_COUNT; ++s) {
      const bool keeps = kept.skills[s] > 0.0f;
      EXPECT_EQ(p.skills[s].max > 0.0f, keeps) << p.code << " skill " << s;
      if (!keeps) {
        EXPECT_EQ(p.salary_factors[s], 0.0f) << p.code << " skill " << s;
      }
    }
  }

  // Goods, diseases, awards, education and tips: codes all resolve.
  EXPECT_NE(goods_res.stuffed_toy(), 0);
  bool food = false, drink = false;
  for (int i = 1; i <= goods_res.count(); ++i) {
    food |= goods_res.record(static_cast<std::int16_t>(i)).kind == GOODS_FOOD;
    drink |= goods_res.record(static_cast<std::int16_t>(i)).kind == GOODS_DRINK;
  }
  EXPECT_TRUE(food && drink);
  ASSERT_GE(disease_res.count(), 1);
  for (int i = 1; i <= disease_res.count(); ++i) {
    const DiseaseEntry& d = disease_res.record(static_cast<std::uint8_t>(i));
    EXPECT_FALSE(d.species_types.empty() && d.subspecies.empty()) << d.code;
    for (int t : d.species_types) EXPECT_NE(t, 0) << d.code;
    for (int s : d.subspecies) EXPECT_NE(s, 0) << d.code;
  }
  ASSERT_GE(award_res.award_count(), 1);
  for (int i = 1; i <= award_res.class_count(); ++i)
    EXPECT_NE(award_res.award_class(static_cast<std::int16_t>(i)).group, 0);
  for (int i = 1; i <= award_res.award_count(); ++i) {
    const Award& a = award_res.award(static_cast<std::int16_t>(i));
    EXPECT_NE(a.award_class, 0) << a.code;
    EXPECT_NE(a.type, 0) << a.code;
    EXPECT_NE(a.group, 0) << a.code;
  }
  ASSERT_GE(education_res.count(), 1);
  for (int i = 1; i <= education_res.count(); ++i)
    EXPECT_NE(education_res.record(static_cast<std::int16_t>(i)).type, 0);
  ASSERT_GE(tips_res.count(), 1);
  for (int i = 1; i <= tips_res.count(); ++i) EXPECT_NE(tips_res.tip(static_cast<std::int16_t>(i)).type, 0);
  // Messages 1-60: every word known, a speaker, a text and an explanation.
  ASSERT_GE(message_res.count(), 60);
  for (int i = 1; i <= message_res.count(); ++i) {
    const MessageType& m = message_res.record(i);
    EXPECT_NE(m.category, 0) << m.key;
    EXPECT_NE(m.urgency, 0) << m.key;
    EXPECT_NE(m.period, 0) << m.key;
    EXPECT_NE(m.speaker, 0) << m.key;
    EXPECT_NE(m.text[0], '\0') << m.key;
    EXPECT_NE(m.explanation[0], '\0') << m.key;
  }
  EXPECT_EQ(message_res.record(12).threshold_a, 30);
  // A new zoo's message takes the firm's name, a dismissal the staff kind's
  // name and the person's.
  const auto strings = [](const char* text) {
    int n = 0;
    for (const char* p = text; (p = std::strstr(p, "%s")) != nullptr; p += 2) ++n;
    return n;
  };
  EXPECT_EQ(strings(message_res.record(23).text), 1) << message_res.record(23).text;
  EXPECT_EQ(strings(message_res.record(37).text), 2) << message_res.record(37).text;
  // Research done names the subject, the manager's kind and the manager; an
  // office missing or full names the kind and the manager.
  for (const int type : {32, 33}) EXPECT_EQ(strings(message_res.record(type).text), 3) << type;
  for (const int type : {34, 35}) EXPECT_EQ(strings(message_res.record(type).text), 2) << type;
  // An animal chasing a visitor (17) or wrecking a visitors' item (56) is
  // named; one taking a ride (57) is named with the ride.
  EXPECT_EQ(strings(message_res.record(17).text), 1) << message_res.record(17).text;
  EXPECT_EQ(strings(message_res.record(56).text), 1) << message_res.record(56).text;
  EXPECT_EQ(strings(message_res.record(57).text), 2) << message_res.record(57).text;
  for (const int type : {17, 23, 32, 33, 34, 35, 37, 56, 57}) {
    const char* text = message_res.record(type).text;
    EXPECT_EQ(std::count(text, text + std::strlen(text), '%'), strings(text)) << text;
  }
  EXPECT_EQ(message_res.record(12).threshold_b, 60);
  // The hunger and thirst rows are routed by number: each names the need it
  // is routed for, a row only young animals reach says so, and a row only one
  // species reaches names that species.
  const auto lower = [](std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  struct Routed {
    std::vector<std::int16_t> species;
    bool adult = false, hunger = false, thirst = false;
  };
  std::vector<Routed> routed(std::size_t(message_res.count()) + 1);
  for (int i = 1; i <= 41; ++i)
    for (const bool adult : {true, false})
      for (const int need : {1, 2}) {
        const int type = need_message_type(i, adult, need);
        ASSERT_GE(type, 1);
        ASSERT_LE(type, message_res.count());
        Routed& r = routed[std::size_t(type)];
        const std::int16_t s = species_res.subspecies(static_cast<std::int16_t>(i)).species;
        if (std::find(r.species.begin(), r.species.end(), s) == r.species.end()) r.species.push_back(s);
        r.adult |= adult;
        (need == 1 ? r.hunger : r.thirst) = true;
      }
  for (int type = 1; type <= message_res.count(); ++type) {
    const Routed& r = routed[std::size_t(type)];
    if (r.species.empty()) continue;
    const MessageType& m = message_res.record(type);
    const std::string words = lower(std::string(m.title) + " " + m.text + " " + m.explanation);
    EXPECT_TRUE(r.hunger != r.thirst) << m.key << " is routed for one need";
    EXPECT_EQ(std::string(m.key).rfind(r.hunger ? "HUNGRY" : "THIRSTY", 0), 0u) << m.key;
    if (!r.adult) {
      EXPECT_NE(words.find("young"), std::string::npos) << m.key << ": " << words;
    }
    if (r.species.size() == 1) {
      EXPECT_NE(words.find(lower(species_res.species(r.species[0]).code)), std::string::npos)
          << m.key << ": " << words;
    }
  }
  // Every MODEL.RES script belongs to a model of MODEL\.
  ResFile model_settings;
  ASSERT_TRUE(model_settings.open(ModelRes::ARCHIVE, true));
  for (int i = 1; i <= model_settings.entry_count(); ++i) {
    const char* name = model_settings.directory_row(i)->name;
    EXPECT_TRUE(model_res.find(name, 0) || model_res.find(name, 1)) << name;
  }
  ASSERT_NE(model_res.find("KITQUAD", 0), 0);
  // Road types: row 1 the plain path; keys fit the zoo files' 25 bytes and
  // name a road texture.
  ASSERT_GE(road_res.count(), 2);
  EXPECT_STREQ(road_res[1].code, "PLAIN");
  for (int i = 1; i <= road_res.count(); ++i) {
    EXPECT_LE(std::string(road_res[i].key).size(), 24u) << road_res[i].key;
    const std::string file = std::string("TEXTURE\\") + road_res[i].key + ".TGA";
    EXPECT_TRUE(Util::file_exists(file.c_str())) << file;
  }

  // The static models asked for by name (drawn, textures and all, by the
  // model preview's tests), and the three looks a flock gives its members.
  for (const char* name :
       {"NULL", "NULL1", "butterfly", "zoobird", "grass_short", "grass_tall", "grass_flowers", "SKYDOME",
        RepairEffect::MODEL_NAME})
    EXPECT_NE(model_res.find(name, 0), 0) << name;
  for (const char* name : {"NULL", "NULL1"}) {
    Model* carrier = model_res[model_res.find(name, 0)].model();
    ASSERT_TRUE(carrier && carrier->content) << name;
    EXPECT_EQ(carrier->content->plane->vertex_count, 0) << name;
    EXPECT_EQ(carrier->content->load_error, "") << name;
  }
  for (const char* texture : {"butterfly", "butterfly2", "butterfly3", "zoobird", "zoobird2", "zoobird3"})
    EXPECT_TRUE(Util::file_exists((std::string("TEXTURE\\") + texture + ".TGA").c_str())) << texture;

  // Animal models: both genders, adult and baby, for every subspecies, each
  // naming a model of the model table.
  for (int i = 1; i <= model_species_res.count(); ++i) {
    const ModelSpeciesRecord& r = model_species_res.record(i);
    EXPECT_NE(r.subspecies, 0) << i;
    EXPECT_NE(r.species, 0) << i;
    EXPECT_NE(r.model_name[0], 0) << i;
    EXPECT_NE(r.model_number, 0) << r.model_name;  // the body model is in the model table
    EXPECT_GE(std::min(r.footprint_width, r.footprint_length), 1) << i;
  }
  for (std::int16_t s = 1; s <= 41; ++s)
    for (const char gender : {'M', 'F'})
      for (const char age : {'A', 'B'}) EXPECT_NE(model_species_res.find(s, gender, age), 0) << s << gender << age;
  // Person models: every kind of person, visitors of each age group and gender.
  for (int i = 1; i <= model_human_res.count(); ++i) {
    const HumanModelRecord& r = model_human_res.record(i);
    EXPECT_NE(r.person_type, 0) << r.model_name;
    EXPECT_NE(r.model_number, 0) << r.model_name;
    EXPECT_GE(r.head_count(), 1) << r.model_name;
    EXPECT_GE(r.body_count(), 1) << r.model_name;
    EXPECT_GT(r.size_min, 0.0f) << r.model_name;
    EXPECT_LE(r.size_min, r.size_max) << r.model_name;
    EXPECT_LE(r.value_min, r.value_max) << r.model_name;
  }
  for (std::int16_t k = 1; k <= 11; ++k) EXPECT_NE(model_human_res.pick(k, 0, 0, false, 1, 1), nullptr) << k;
  for (const char gender : {'M', 'F'})
    for (const char age : {'K', 'S', 'A'})
      EXPECT_NE(model_human_res.pick(PERSON_VISITOR, gender, age, false, 1, 1), nullptr) << gender << age;
  // Bounding spheres: every group, action and condition is known, and each row is found.
  ASSERT_GE(bounding_sphere_res.count(), 1);
  for (int i = 1; i <= bounding_sphere_res.count(); ++i) {
    const BoundingSphere& b = bounding_sphere_res.record(i);
    EXPECT_EQ(b.unit_flag, 1) << i;
    EXPECT_GT(b.radius_factor, 0.0f) << i;
    EXPECT_EQ(bounding_sphere_res.find(b.group, b.action, b.condition), &b) << i;
  }

  release_game_resources();
  EXPECT_EQ(species_res.subspecies_count(), 0);
  EXPECT_EQ(model_species_res.count(), 0);
  EXPECT_EQ(model_human_res.count(), 0);
  EXPECT_EQ(bounding_sphere_res.count(), 0);
  EXPECT_FALSE(TerrainBanks::layout(8).is_loaded());
  resource_sets.release();
}

// The item catalogue: every code resolves, every named model, effect and face
// exists, every fence has its post, and the other tables find their item kinds.
// What the animal base reads of every subspecies and of [UANIMAL]: rates,
// liked items with a quantity, no zero denominator, known relations.
TEST_F(GameDataKit, EverySubspeciesGivesTheAnimalValuesTheirInputs) {
  resource_sets.load();
  load_game_resources();
  const std::pair<int, const char*> rows[] = {{4, "POLARBR"},  {12, "AFRELEPH"}, {18, "REDKANGA"},
                                              {22, "AFRLION"}, {28, "EMPPENG"},  {31, "WHTRHINO"}};
  for (const auto& [row, code] : rows)
    EXPECT_STREQ(species_res.subspecies(static_cast<std::int16_t>(row)).code, code) << row;
  const int n = species_res.subspecies_count();
  for (int i = 1; i <= n; ++i) {
    const Subspecies& s = species_res.subspecies(static_cast<std::int16_t>(i));
    EXPECT_GT(s.sleep_loss_rate, 0.0f) << s.code;
    EXPECT_GT(s.drinking_rate, 0.0f) << s.code;
    EXPECT_GT(s.mating_rate, 0.0f) << s.code;
    EXPECT_NE(s.angry_decrease_denominator, 0) << s.code;
    EXPECT_GT(s.stamina_increment_multiplier, 0.0f) << s.code;
    EXPECT_GT(s.stamina_decrement_multiplier, 0.0f) << s.code;
    EXPECT_GT(s.sick_resist_power, 0.0f) << s.code;
    EXPECT_GT(s.best_space, 0) << s.code;
    EXPECT_GE(s.rarity, 1) << s.code;
    EXPECT_TRUE(s.mating_start >= 1 && s.mating_start <= 12 && s.mating_end >= 1 && s.mating_end <= 12) << s.code;
    // In season the desire reaches the level that lets a pair mate.
    const int season = (s.mating_end - s.mating_start + 12) % 12 + 1;
    EXPECT_GE(s.mating_rate * Calendar::MONTH_MINUTES * static_cast<float>(season), task_start_mate_level)
        << s.code << ": a season of " << season << " game months";
    // One death in its prime, or one birth, moves an employee's target
    // morale by less than the gap from the lowest starting morale to the
    // walk-out line: a zoo's ordinary losses do not empty it of staff.
    const StaffSettings& staff = unit_constants.staff;
    const float walk_out_gap = staff.morarmin * staff.moravmin - staff.retiremm;
    EXPECT_LT((s.max_age - s.adult_age) * static_cast<float>(s.rarity) * staff.moradead, walk_out_gap) << s.code;
    EXPECT_LT(static_cast<float>(s.rarity) * staff.morainab, walk_out_gap) << s.code;
    EXPECT_GE(s.like_item_count, 1) << s.code;
    for (int e = 0; e < s.like_item_count; ++e) {
      // A diet mark (no weight) names what the animal eats and asks for nothing.
      if (s.like_item[e].weight > 0.0f) {
        EXPECT_GT(s.like_item[e].second, 0.0f) << s.code << " liked item " << e + 1 << " has no quantity";
      }
      EXPECT_NE(s.like_item[e].kind(), 0) << s.code;
    }
    for (int j = 1; j <= n; ++j) {
      const std::int32_t r = species_res.relation_of(i, j);
      EXPECT_TRUE(r >= RELATION_OK && r <= RELATION_KILL_BY) << s.code << " to " << j << ": " << r;
    }
  }
  const AnimalSettings& k = unit_constants.animal;
  EXPECT_NE(k.happdeno, 0.0f);
  EXPECT_NE(k.ratiscal, 0.0f);
  EXPECT_NE(k.maxadver, 0.0f);
  EXPECT_NE(k.cdisdist, 0.0f);
  EXPECT_NE(k.cfcpwei1 + k.cfcpwei2 + k.cfcpwei3, 0.0f);
  EXPECT_NE(k.comforta + k.comfortb + k.comfortc + k.comfortd + k.comforte + k.comfortf + k.comfortg, 0.0f);
  EXPECT_LT(k.sickcons, 100.0f) << "a sickness chance above it must be possible";
  EXPECT_LT(k.stiflvll, k.stiflvlh);
  // The mood icons the zoo's changes hang over the animals.
  ResFile effects;
  ASSERT_TRUE(effects.open("RESOURCE\\PSCRIPT.RES", true));
  // Each is one burst that ends: a unit takes an effect off only once every
  // sequence is finished and its last particle gone, so an endless icon
  // would hang over its unit for good.
  for (const char* icon : {"ICON_HAPPY", "ICON_UNHAPPY"}) {
    const int entry = effects.find(icon);
    ASSERT_NE(entry, 0) << icon;
    ParticleEmitter emitter;
    emitter.init();
    ASSERT_TRUE(emitter.compile(reinterpret_cast<const char*>(effects.get_at(entry)))) << icon;
    emitter.enable();
    for (int frame = 0; frame < 150; ++frame) emitter.update(1.0f / 30.0f, nullptr);  // five seconds
    EXPECT_EQ(emitter.particle_count(), 0) << icon;
    for (std::int32_t i = 1; i <= emitter.sequence_count(); ++i)
      EXPECT_NE(emitter.run_state(i)->finished, 0) << icon << " sequence " << i;
    emitter.release();
  }
  release_game_resources();
}

TEST_F(GameDataKit, TheItemCatalogueIsCompleteAndItsReferencesResolve) {
  const std::uint8_t level = config.texture_level;
  config.texture_level = 1;
  // Pictures the player dropped in: a face for the fence pieces named at its
  // start, and one whose name is too long to be a face.
  root->write("USERDATA/FENCE/FNC_1_brick.tga", "picture");
  root->write("USERDATA/ITEM/FNC_1" + std::string(30, 'x') + ".bmp", "picture");
  resource_sets.load();
  load_game_resources();
  // Only the two pictures: the suite's tree keeps the kit's own user folders.
  std::filesystem::remove_all(root->path() / "USERDATA" / "FENCE");
  std::filesystem::remove(root->path() / "USERDATA" / "ITEM" / ("FNC_1" + std::string(30, 'x') + ".bmp"));

  EXPECT_TRUE(item_res.warnings().empty()) << item_res.warnings().front();
  // The server figures' faces follow their orders' actions, which their group plays.
  const std::int16_t figures = animation_res.find_group("STDSVR");
  ASSERT_NE(figures, 0);
  for (const char* action : {"STDSVR_STEAL1", "STDSVR_STEAL2", "STDSVR_STEAL3"})
    EXPECT_NE(animation_res.group(figures)->find_entry_by_names(action, nullptr), 0) << action;
  EXPECT_GT(item_settings.dark_min_bl, 0.0f);
  EXPECT_LT(item_settings.dark_min_bl, 100.0f);
  EXPECT_GT(item_settings.broke_air, 0.0f);
  EXPECT_GE(item_res.class_count(), 38);
  EXPECT_GE(item_res.kind_count(), 187);
  for (int k = 1; k <= item_res.kind_count(); ++k) EXPECT_NE(item_res.kind_info(k).item_class, 0) << k;
  ResFile effects;
  ASSERT_TRUE(effects.open("RESOURCE\\PSCRIPT.RES", true));
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    EXPECT_NE(t.item_class, 0) << t.name;
    EXPECT_NE(t.kind, 0) << t.name;
    EXPECT_NE(t.model, 0) << t.name;
    EXPECT_GE(t.width, 1) << t.name;
    EXPECT_GE(t.depth, 1) << t.name;
    EXPECT_LT(t.lowest_height, t.highest_height) << t.name;
    if (t.particle_effect[0]) {
      EXPECT_NE(effects.find(t.particle_effect), 0) << t.name;
    }
    if (t.item_class == ITEM_CLASS_FENCE && t.kind != ITEM_KIND_FENCE_POST) {
      std::string post = t.name;
      post[post.rfind('_') + 1] = 'P';
      EXPECT_NE(item_res.find(post.c_str()), 0) << t.name;
      EXPECT_GT(t.price, 0.0f) << t.name;
    }
  }
  // The fence line tool needs a piece of every length up to the longest.
  ASSERT_GE(item_res.widest_fence, 1);
  for (int n = 1; n <= item_res.widest_fence; ++n)
    EXPECT_NE(item_res.find(("FNC_" + std::to_string(n)).c_str()), 0) << n;
  EXPECT_FLOAT_EQ(item_res[item_res.find("FNC_4")].price, 4 * item_res[item_res.find("FNC_P")].price);
  // Demolishing a door leaves a piece of the door's length; the bridge spans
  // a whole 8 x 8 track piece with a bank row and a ramp row at each end.
  for (int i = 1; i <= item_res.count(); ++i)
    if (item_res[i].kind == ITEM_KIND_FENCE_DOOR) {
      EXPECT_NE(fence_piece_type(static_cast<std::int16_t>(i), item_res[i].width), 0) << item_res[i].name;
    }
  // A keeper passing a door holds its use point: side s is "USE_FENCE_D<s>".
  for (int i = 1; i <= item_res.count(); ++i)
    if (item_res[i].kind == ITEM_KIND_FENCE_DOOR)
      for (int side = 1; side <= 2; ++side) {
        const ItemPart* p = item_res[i].group_count >= 2 ? item_res[i].part(side, 1) : item_res[i].part(1, side);
        ASSERT_NE(p, nullptr) << item_res[i].name;
        EXPECT_EQ(std::string(p->name), "USE_FENCE_D" + std::to_string(side)) << item_res[i].name;
        EXPECT_EQ(p->size, 1) << item_res[i].name;
      }
  const ItemType* bridge = item_res.random_of_kind(92);
  ASSERT_NE(bridge, nullptr);
  EXPECT_GE(bridge->width, 3);
  EXPECT_GE(bridge->depth, 12);
  const ItemType& piece = item_res[item_res.find("FNC_1")];
  ASSERT_EQ(piece.face_count(), 1);
  EXPECT_STREQ(piece.faces[0].name, "FNC_1_brick");
  EXPECT_EQ(item_res[item_res.find("FNC_2")].face_count(), 0);
  // The strong family, bars on stone, costs more than wood and holds more.
  const ItemType& wood = item_res[item_res.find("FNC_3")];
  const ItemType& bars = item_res[item_res.find("BAR_3")];
  EXPECT_GT(bars.price, wood.price);
  EXPECT_GT(bars.physical_resistance, wood.physical_resistance);
  // The families' models have rails or bars: pieces, post and door are drawn as models.
  for (const char* name : {"FNC_1", "FNC_4", "FNC_P", "FNC_D", "BAR_1", "BAR_4", "BAR_P", "BAR_D"})
    EXPECT_TRUE(item_res[item_res.find(name)].flags & ITEM_TYPE_MODELLED_FENCE) << name;
  // The drawn planes' pictures: every flat fence's "I" texture (at least one
  // family is drawn flat), every station type's track bed, and the lake
  // water's frames and reflected sky.
  bool flat_family = false;
  std::string found;
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    const std::string stem = std::string(t.name).substr(0, std::string(t.name).rfind('_') + 1);
    if (t.kind == ITEM_KIND_FENCE && !(t.flags & ITEM_TYPE_MODELLED_FENCE)) {
      flat_family = true;
      EXPECT_TRUE(TextureManager::locate((stem + "I").c_str(), &found)) << t.name;
    }
    if (t.kind == 88) {
      EXPECT_TRUE(TextureManager::locate((stem + "TRACK").c_str(), &found)) << t.name;
    }
  }
  EXPECT_TRUE(flat_family);
  for (int n = 1; n <= ZoneRecord::FRAME_COUNT; ++n)
    EXPECT_TRUE(TextureManager::locate(("lake" + std::to_string(n)).c_str(), &found)) << n;
  EXPECT_TRUE(TextureManager::locate("spheremap", &found));
  // Server figures of both kinds, with their faces among the textures.
  for (int kind : {ITEM_KIND_SERVER_A, ITEM_KIND_SERVER_B}) {
    const ItemType* figure = item_res.random_of_kind(kind);
    ASSERT_NE(figure, nullptr) << kind;
    ASSERT_EQ(figure->face_count(), 4) << kind;
    std::string path;
    for (const ItemType::FaceName& f : figure->faces) EXPECT_TRUE(TextureManager::locate(f.name, &path)) << f.name;
  }
  // Kinds the code tests by number.
  for (int kind : {42, 43, 44, 50, 55, 56, 60, 64, 85, 88, 89, 90, 91, 92, 103, 104, 109, 110, 119, 120, 121, 122, 152, 179})
    EXPECT_TRUE(item_res.kind_info(kind).flags & ITEM_KIND_LIST) << kind;
  for (int kind : {52, 53, 54, 62, 63, 169}) EXPECT_FALSE(item_res.kind_info(kind).flags & ITEM_KIND_LIST) << kind;
  EXPECT_GE(item_res.kind52_count, 1);
  EXPECT_GE(item_res.kind53_count, 1);
  const ItemType& theater = item_res[item_res.find("THEATER")];
  EXPECT_GE(theater.max_live_inside, 11);
  EXPECT_EQ(theater.footprint_mask.size(), 16u);
  EXPECT_EQ(item_res[item_res.find("DISPENSR")].group_count, 4);
  EXPECT_NE(item_res[item_res.find("PLATFORM")].walkable_model, 0);
  // What the goods and subspecies tables name as item kinds.
  for (int i = 1; i <= goods_res.count(); ++i)
    EXPECT_NE(goods_res.record(static_cast<std::int16_t>(i)).selling_item_kind, 0) << i;
  for (int i = 1; i <= species_res.subspecies_count(); ++i) {
    const Subspecies& s = species_res.subspecies(static_cast<std::int16_t>(i));
    for (int f = 0; f < s.food_count; ++f) EXPECT_NE(s.food[f].kind, 0) << s.code;
    for (int l = 0; l < s.like_item_count; ++l) EXPECT_NE(s.like_item[l].kind(), 0) << s.code;
    for (int h = 0; h < s.shelter_count; ++h) EXPECT_NE(s.shelter[h], 0) << s.code;
  }
  // Every shop kind sells something; the gift shops also the stuffed toy.
  for (int k = 1; k <= item_res.kind_count(); ++k) {
    if (item_res.kind_info(k).item_class != 31) continue;
    bool sells = false;
    for (int i = 1; i <= goods_res.count(); ++i)
      sells |= goods_res.record(static_cast<std::int16_t>(i)).selling_item_kind == k &&
               i != goods_res.stuffed_toy();
    EXPECT_TRUE(sells) << item_res.kind_info(k).code;
  }
  EXPECT_EQ(goods_res.record(goods_res.stuffed_toy()).selling_item_kind, 64);
  // What the item kinds of the zoo ask for: programme values, dispenser
  // food, the turnstile's turn, the lamp's glow and their settings.
  for (int i = 1; i <= education_res.count(); ++i)
    EXPECT_GT(education_res.record(static_cast<std::int16_t>(i)).education_value, 0) << i;
  EXPECT_NE(item_res.random_of_class(15), nullptr);
  const std::int16_t turnstile = animation_res.find_group("ENTRMACH");
  ASSERT_NE(turnstile, 0);
  EXPECT_NE(animation_res.group(turnstile)->find_entry_by_names("ENTRANCE_MACHINE_TURN_L", nullptr), 0);
  std::string glow;
  EXPECT_TRUE(TextureManager::locate("StLp01Le", &glow));
  EXPECT_GT(item_settings.food_portions, 0);
  // A keeper's trip puts one food item down: its portions feed an animal of
  // the hungriest kind for a game day. With three (half an elephant's day)
  // the keepers' rounds fell behind growing herds and they starved.
  float most_meals = 0.0f;
  for (int s = 1; s <= species_res.subspecies_count(); ++s)
    most_meals = std::max(most_meals, species_res.subspecies(static_cast<std::int16_t>(s)).feeding_rate * 1440.0f / 100.0f);
  EXPECT_GT(most_meals, 0.0f);
  EXPECT_GE(static_cast<float>(item_settings.food_portions) + 0.01f, most_meals);
  EXPECT_GT(item_settings.education_number_weight, 0.0f);
  EXPECT_GT(item_settings.education_average_weight, 0.0f);
  // What the developer modes place: gates beside an entrance (kind 56), a
  // wall family of kind 168 in pieces 8, 4, 2 and 1 long, shrubs of the three
  // variant groups, and the stamping mode's marker arrow.
  EXPECT_NE(item_res.random_of_kind(56), nullptr);
  const int wall = item_res.find("dv_wall1-8");
  ASSERT_NE(wall, 0);
  EXPECT_EQ(item_res[wall].kind, 168);
  zoo_view.place_type = static_cast<std::int16_t>(wall);
  for (char piece : {'8', '4', '2', '1'}) {
    const std::int16_t type = zoo_view.wall_piece(piece);
    ASSERT_NE(type, 0) << piece;
    EXPECT_EQ(item_res[type].width, piece - '0');
    EXPECT_EQ(item_res[type].item_class, 37);
  }
  zoo_view.place_type = 0;
  for (int g = 0; g < 3; ++g) EXPECT_GE(item_res.class4_counts[g], 1) << "variant group " << g + 1;
  EXPECT_TRUE(root->exists("MODEL/ITEM/arrow.SMO"));

  release_game_resources();
  EXPECT_EQ(item_res.count(), 0);
  resource_sets.release();
  config.texture_level = level;
}

// Every flock script an item names is in FLOCK.RES beside the bird flock
// "DEFAULT"; every grass terrain names a grass script whose models are in the
// model table; and the kit's flocks keep their boids inside their boxes.
// What the facility catalogue and the exhibit panel draw and offer: every
// picture their layouts name, the exhibit fence family with its door, post
// and pieces, a type with two user textures, each road's part of the road
// atlas, their texts in words and their help topics.
// Every item a player may place is on some catalogue's tab: the visitors'
// panel shows PATH, FLORA, FENCE, SMOBJ and LSTRUC, the exhibit panel FLORA,
// ROCK, FENCE, SHELTE, TOY and EEOBJ. A water trough and a food dispenser
// once sat in categories of their own, so no screen offered them and a
// player's animals had nothing to drink from but ponds. The entrance's
// turnstile comes with the map's entrance, and paving has no tool yet.
TEST_F(GameDataKit, EveryItemAPlayerMayPlaceIsOnACataloguesTab) {
  resource_sets.load();
  load_game_resources();
  const std::set<std::string> tabs = {"PATH", "FLORA", "FENCE", "SMOBJ", "LSTRUC", "ROCK", "SHELTE", "TOY", "EEOBJ"};
  const std::set<std::string> placed_otherwise = {"ENTRMACH", "PAVING"};
  int offered = 0;
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& type = item_res[i];
    const std::uint8_t wanted = ITEM_TYPE_INTERFACE_SHOW | ITEM_TYPE_PLAYER_ADD;
    if ((type.flags & wanted) != wanted || placed_otherwise.count(type.name)) continue;
    ++offered;
    EXPECT_TRUE(tabs.count(item_res.kind_info(type.kind).interface_category))
        << type.name << " is in category \"" << item_res.kind_info(type.kind).interface_category << "\"";
  }
  EXPECT_GT(offered, 50);
  for (const char* name : {"TROUGH", "DISPENSR"})
    EXPECT_STREQ(item_res.kind_info(item_res[item_res.find(name)].kind).interface_category, "EEOBJ") << name;
}

TEST_F(GameDataKit, TheCataloguesFindTheirPicturesFencesTextsAndHelp) {
  TempRoot own;  // a whole tree of its own: another test takes the user pictures away
  copy_game_data_tree(own.path());
  resource_sets.load();
  load_game_resources();
  std::vector<std::string> animalin = {"closeU", "closeD", "closeO", "Power", "NFrame", "TFrame", "TFrame_D"};
  for (const char* stem : {"Tree", "Rock", "Fence", "Shelte", "Train", "Humid", "Trans", "Minus", "AFDr_"})
    for (const char* state : {"U", "D", "O", "Di"}) animalin.push_back(std::string(stem) + state);
  std::vector<std::string> bars = {"VSBarBg0", "VSBarBg1", "VSBarBg2"};
  for (const char* piece : {"vsbarT", "vsbarC", "vsbarB"})
    for (const char* state : {"u", "o", "d"}) bars.push_back(std::string(piece) + state);
  for (const std::string& part : bars) {
    animalin.push_back(part);
    EXPECT_NE(layout_common.find_part(part.c_str()), nullptr) << part;
  }
  for (const std::string& part : animalin) EXPECT_NE(layout_animalin.find_part(part.c_str()), nullptr) << part;
  for (int i = 0; i <= 8; ++i) EXPECT_NE(layout_common.find_part(("InBg" + std::to_string(i)).c_str()), nullptr) << i;
  for (const char* part : {"NFrame", "TFrame", "TFrame_D"}) EXPECT_NE(layout_additemv.find_part(part), nullptr) << part;
  for (int r = 1; r <= road_res.count(); ++r) EXPECT_NE(layout_roadall.find_part(road_res[r].code), nullptr) << r;
  // The exhibit fence: shown in the panel, with a door and a piece of every length.
  int fence = 0;
  for (int i = 1; i <= item_res.count() && fence == 0; ++i)
    if (item_res[i].kind == ITEM_KIND_FENCE && std::strcmp(item_res[i].interface_name, "AFEN") == 0) fence = i;
  ASSERT_NE(fence, 0);
  EXPECT_TRUE(item_res[fence].flags & ITEM_TYPE_INTERFACE_SHOW);
  EXPECT_EQ(item_res[fence_door_type(fence)].kind, ITEM_KIND_FENCE_DOOR);
  EXPECT_EQ(item_res[fence_post_type(fence)].kind, ITEM_KIND_FENCE_POST);
  for (int n = 1; n <= 4; ++n) EXPECT_NE(fence_segment_type(fence, n), 0) << n;
  const ItemType& rock = item_res[item_res.find("ROCK")];
  EXPECT_EQ(rock.face_count(), 2) << "the rock's two user textures";
  std::string found;
  for (int f = 0; f < rock.face_count(); ++f)
    EXPECT_TRUE(TextureManager::locate(rock.faces[static_cast<std::size_t>(f)].name, &found)) << f;
  // Each category of the exhibit panel offers something.
  for (const char* category : {"FLORA", "ROCK", "FENCE", "SHELTE", "TOY", "EEOBJ"}) {
    bool offered = false;
    for (int i = 1; i <= item_res.count(); ++i)
      offered |= (item_res[i].flags & ITEM_TYPE_INTERFACE_SHOW) &&
                 strcasecmp(item_res.kind_info(item_res[i].kind).interface_category, category) == 0;
    EXPECT_TRUE(offered) << category;
  }
  EXPECT_GT(zoo_draw_constants.road_texture_size, 2);
  // Words, not the tables' numbered fillers.
  load_text_tables();
  for (const char* text : {t_animal.text_66(), t_animal.text_69()})
    EXPECT_EQ(std::string(text).rfind("Animal ", 0), std::string::npos) << text;
  for (const std::string& text : {std::string(t_animal.text_68(50)), std::string(t_animal.text_70(5)),
                                 std::string(t_animal.text_71(5)), std::string(t_terrai.text_5(5)),
                                 std::string(t_additv.text_4(2))}) {
    EXPECT_EQ(text.find("Animal "), std::string::npos) << text;
    EXPECT_EQ(text.find("Terrain "), std::string::npos) << text;
    EXPECT_EQ(text.find("Additional "), std::string::npos) << text;
    EXPECT_FALSE(text.empty());
  }
  free_text_tables();
  help_text.load("HELP.RES");
  for (const char* key : {"HFEN", "VSS_D", "VTree_D", "VAdj_D", "VRem_D", "FenceDoo"})
    EXPECT_NE(help_text.find_topic(key), nullptr) << key;
  help_text.free();
  release_game_resources();
}

// One price line serves the facility catalogue (an item's price, a path's
// price a square) and the terrain editor's paint tool: it gives the amount
// and no unit only one of them has ("per stroke" read wrong on an office),
// and the dearest item's price fits the catalogue's line (x 35 to 190).
TEST_F(GameDataKit, OnePriceLineServesTheCatalogueAndThePaintTool) {
  FakeRenderDevice fake;
  const std::uint8_t level = config.texture_level;
  config.texture_level = 1;
  init_fonts();
  resource_sets.load();
  load_game_resources();
  load_text_tables();
  std::int16_t dearest = 0;
  for (int i = 1; i <= item_res.count(); ++i)
    if (item_res[i].flags & ITEM_TYPE_INTERFACE_SHOW)
      dearest =
          static_cast<std::int16_t>(std::clamp<std::int32_t>(Util::round(item_res[i].price), dearest, 32767));
  ASSERT_GT(dearest, 1000);
  for (const std::int16_t price : {std::int16_t{120}, std::int16_t{2500}, dearest}) {
    const std::string line = t_terrai.text_5(price);
    EXPECT_NE(line.find(Util::format_int(price, 1)), std::string::npos) << line;
    EXPECT_EQ(line.find("stroke"), std::string::npos) << line;
    EXPECT_EQ(line.find(" per "), std::string::npos) << line;
    EXPECT_LE(font_verdana_10_bold.text_width(line.c_str()), 190 - 35) << line;
  }
  free_text_tables();
  release_game_resources();
  release_fonts();
  config.texture_level = level;
}

TEST_F(GameDataKit, FlockAndGrassScriptsAreThereForEveryName) {
  resource_sets.load();
  load_game_resources();
  ResFile flocks;
  ASSERT_TRUE(flocks.open(Flock::ARCHIVE, true));
  auto has_script = [&](const char* name) {
    for (int i = 1; i <= flocks.entry_count(); ++i)
      if (Util::equals_ignore_case(flocks.directory_row(i)->name, name)) return true;
    return false;
  };
  EXPECT_TRUE(has_script("DEFAULT"));
  int named = 0;
  for (int i = 1; i <= item_res.count(); ++i)
    if (item_res[i].flock_script[0]) {
      ++named;
      EXPECT_TRUE(has_script(item_res[i].flock_script)) << item_res[i].name;
    }
  EXPECT_GE(named, 1);

  // Grass: the grass class's terrains name scripts, and the scripts' models exist.
  ASSERT_GE(dynamic_grass_res.script_count(), 1);
  for (int i = 1; i <= terrain_res.count(); ++i) {
    const Terrain& t = terrain_res[static_cast<std::int16_t>(i)];
    if (t.terrain_class == terrain_res.find_class("GRASS")) {
      EXPECT_NE(t.grass_script, 0) << t.code;
    }
  }
  for (int i = 1; i <= dynamic_grass_res.script_count(); ++i) {
    const DynamicGrassScript& s = dynamic_grass_res.script(i);
    EXPECT_GE(s.model_count(), 1) << s.name;
    int most = 0;
    for (const DynGrassModel& m : s.models) {
      EXPECT_NE(m.model_number, 0) << s.name;
      EXPECT_LE(m.min_quantity, m.max_quantity) << s.name;
      most += m.max_quantity;
    }
    EXPECT_LE(most, DynamicGrassRes::MAX_ATTEMPTS) << s.name;
  }

  // The kit's bird and butterfly flocks over a tree fly 600 steps inside their boxes.
  Zoo* zoo = zoo_array.add_zoo(nullptr, 1, 64, 64, false);
  ASSERT_NE(zoo, nullptr);
  const char* scripts[] = {"DEFAULT", item_res[item_res.find("TREE-1")].flock_script};
  for (const char* script : scripts) {
    Flock& f = *flock_array.get(flock_array.create(zoo->id, 30, 30, 30, 30, 64.0f, script, nullptr));
    ASSERT_GE(f.member_count(), 1) << script;
    f.shown = 1;
    for (int step = 0; step < 600; ++step) f.update();
    const float margin = 2.0f * f.max_speed;
    for (const Boid* b : f.members) {
      const Vector& p = b->position();
      EXPECT_GE(p.x, f.box_min.x - margin) << script;
      EXPECT_LE(p.x, f.box_max.x + margin) << script;
      EXPECT_GE(p.y, f.box_min.y - margin) << script;
      EXPECT_LE(p.y, f.box_max.y + margin) << script;
      EXPECT_GE(p.z, f.box_min.z - margin) << script;
      EXPECT_LE(p.z, f.box_max.z + margin) << script;
    }
  }
  flock_array.clear_all();
  zoo_array.release_all();
  firm_array.release();
  release_game_resources();
  resource_sets.release();
}

// The model names the animal and person tables use, each with its two
// level-of-detail companions, load through the model table with their
// skeletons and play every action their animation group names.
TEST_F(GameDataKit, EveryBodyModelLoadsWithItsSkeletonAndActions) {
  resource_sets.load();
  load_game_resources();
  static int reports = 0;
  reports = 0;
  error_reporter.set_before_report_hook([] { ++reports; });
  // Models take their skeleton from the set of their group's first entry, as in the game.
  const ModelHooks saved = model_hooks();
  ModelHooks hooks = saved;
  hooks.group_animation_set = [](std::int32_t group) -> AnimationSet* {
    AnimationGroup* g = animation_res.group(group);
    return g->entry_count() ? g->entry(1)->animation() : nullptr;
  };
  set_model_hooks(hooks);

  const char* const animals[] = {
      "anteater",    "bear_grizzly", "bear_black", "bear_polar",   "croco_nile",   "cheetah",
      "croco_salt",  "tortoise_gal", "deer_sika",  "deer_red",     "deer_wt",      "elephant_afr",
      "elephant_asi", "giraffe",     "gorilla",    "hippo",        "jaguar",       "kangaroo",
      "koala",       "panther",      "leopard",    "lion_afr",     "komodo",       "mandrill",
      "ostrich",     "tortoise_ald", "puma",       "penguin",      "leopard_snow", "rhino",
      "rhino_white", "tiger",        "zebra",      "zebra_grevy",  "zebra_mtn",    "panda",
      "tiger_sib",   "lion_asi",     "leopard_amur", "camel_drom", "camel_bact"};
  std::vector<std::string> names;
  for (const char* a : animals) {
    names.emplace_back(a);
    names.push_back(std::string(a) + "_baby");
  }
  for (const char* m : {"deer_sika", "deer_red", "deer_wt", "lion_afr", "lion_asi"}) names.push_back(std::string(m) + "_m");
  for (const char* age : {"k", "s", "a"})
    for (const char* g : {"m", "f"}) names.push_back(std::string("visitor_") + age + "_" + g);
  for (const char* staff : {"zookeep", "groundsk", "maintwrk", "facilmgr", "curator", "vet", "tourguid", "servmgr",
                            "educdir", "player"})
    for (const char* g : {"_m", "_f"}) names.push_back(staff + std::string(g));
  ASSERT_EQ(names.size(), 41u * 2 + 5 + 26);

  for (const std::string& name : names) {
    const std::int16_t n = model_res.find(name.c_str(), 1);
    ASSERT_NE(n, 0) << name;
    ModelEntry& e = model_res[n];
    ASSERT_NE(e.animation_group, 0) << name;
    for (const char* lod : {"#2", "#3"}) EXPECT_NE(model_res.find((name + lod).c_str(), 1), 0) << name << lod;
    Model* m = e.model();
    ASSERT_NE(m, nullptr) << name;
    ASSERT_NE(m->content, nullptr) << name;
    EXPECT_TRUE(m->content->load_error.empty()) << name << ": " << m->content->load_error;
    EXPECT_NE(m->content->skeleton, nullptr) << name;
    // Within the renderer's dynamic buffers, with coarser companions.
    const Plane& p = *m->content->plane;
    EXPECT_GT(p.vertex_count, 100) << name;
    EXPECT_LE(p.vertex_count, 16384) << name;
    EXPECT_EQ(p.lod_count, 2) << name;
    ASSERT_GE(p.material_count, 1) << name;
    // Every entry of the model's group names an action its set has.
    AnimationGroup* g = animation_res.group(e.animation_group);
    for (int i = 1; i <= g->entry_count(); ++i) {
      AnimationEntry* entry = g->entry(i);
      EXPECT_GE(entry->action, 0) << g->name << " " << entry->anim_name;
      AnimationSet* set = entry->animation();
      ASSERT_NE(set, nullptr) << g->name;
      EXPECT_NE(set->find_action_index(entry->anim_name), 0) << g->name << " " << entry->anim_name;
      EXPECT_NE(action_code(entry->anim_name), -1) << entry->anim_name;
    }
    e.unload();
  }
  EXPECT_EQ(reports, 0);
  // The textures the models, the person table's variants and the rare
  // variants name, found where the texture manager searches.
  std::vector<std::string> textures = {"RareBear", "RareGorilla", "RareTiger", "RareRhino",
                                       "RareZebra", "RareHorse", "RareCroco"};
  for (const char* a : animals) {
    textures.emplace_back(a);
    textures.push_back(std::string(a) + "baby");
  }
  for (const char* m : {"deer_sika", "deer_red", "deer_wt", "lion_afr", "lion_asi"}) textures.push_back(std::string(m) + "_m");
  for (std::size_t i = 41 * 2 + 5; i < names.size(); ++i) {
    textures.push_back(names[i] + "_head");
    const int bodies = names[i].rfind("visitor_", 0) == 0 ? 3 : 1;
    for (int b = 1; b <= bodies; ++b) textures.push_back(names[i] + "_body" + std::to_string(b));
  }
  std::string path;
  for (const std::string& t : textures) EXPECT_TRUE(texture_manager.find_file(t.c_str(), "TEXTURE\\", &path)) << t;
  error_reporter.set_before_report_hook(nullptr);
  set_model_hooks(saved);
  release_game_resources();
  resource_sets.release();
}

// The zoos' environments: every light setting is there with the same two
// light slots; in both environment settings every stage and weather names a
// light setting, and the files its sky, clouds, sun, rain, snow and
// lightning ask for exist.
TEST_F(GameDataKit, EveryEnvironmentStageAndWeatherNameResolves) {
  environment_sys_res.init();
  for (const char* name : {"DAWN", "DAY", "DUSK", "NIGHT", "RAIN", "SNOW", "LIGHTNING"})
    EXPECT_NE(environment_sys_res.find_light_setting(name), 0) << name;
  for (const LightSetting& s : environment_sys_res.light_settings) {
    EXPECT_EQ(s.light_count, 2) << s.name;
    EXPECT_EQ(s.lights[0].type, 0) << s.name;
    EXPECT_EQ(s.lights[1].type, 1) << s.name;
    EXPECT_FLOAT_EQ(s.scattering.sun_colour[3], 100.0f) << s.name << " has its scattering";
  }
  // The free game's setting and the dry zoo's that a career scenario names.
  for (const char* name : {"ZOOS1L1W", "ZOOS2L1D"})
    EXPECT_NE(environment_sys_res.find_environment(name), 0) << name;
  ASSERT_EQ(environment_sys_res.environment_count(), 2);
  ResFile effects;
  ASSERT_TRUE(effects.open("RESOURCE\\PSCRIPT.RES", true));
  for (std::int16_t n = 1; n <= environment_sys_res.environment_count(); ++n) {
    const EnvironmentSetting* e = environment_sys_res.environment(n);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->stage_count(), 4);
    for (std::size_t i = 0; i < e->stages.size(); ++i) {
      EXPECT_NE(e->stages[i].light_setting, 0) << i;
      if (i > 0) {
        EXPECT_GT(e->stages[i].start_time, e->stages[i - 1].start_time) << i;
      }
    }
    for (const WeatherSetting* w : {&e->rain, &e->snow}) {
      EXPECT_NE(w->light_setting, 0) << w->effect;
      EXPECT_GT(w->probability, 0.0f) << w->effect;
      EXPECT_NE(effects.find(w->effect), 0) << w->effect;
    }
    EXPECT_TRUE(Util::file_exists((std::string("MODEL\\") + e->sky_mesh).c_str())) << e->sky_mesh;
    for (const std::string& texture :
         {std::string(e->cloud_texture_1), std::string(e->cloud_texture_2), std::string("sun01a"),
          std::string("len01a"), std::string("len02a"), std::string("len03a"), std::string("LFlare"),
          std::string("thunder01"), std::string("thunder02"), std::string("thunder03"),
          std::string("thunder04")})
      EXPECT_TRUE(Util::file_exists(("TEXTURE\\" + texture + ".TGA").c_str())) << texture;
  }
  environment_sys_res.release();
}

// Every picture a texture effect's stage samples is in TEXTURE\: the stage's
// texture, or each of its frames.
TEST_F(GameDataKit, EveryTextureATextureEffectNamesIsThere) {
  texture_effect_res.init();
  ASSERT_GE(texture_effect_res.count, 4);
  for (std::int32_t n = 1; n <= texture_effect_res.count; ++n) {
    const TextureEffect& e = texture_effect_res.get(n);
    for (int l = 0; l < e.level_count; ++l)
      for (int s = 0; s < e.stage_count[l]; ++s) {
        const std::string name = e.texture_name[l][s];
        if (name.empty() || Util::equals_ignore_case(name.c_str(), "none")) continue;
        std::vector<std::string> files;
        for (int f = 1; f <= e.frame_count[l][s]; ++f) files.push_back(name + std::to_string(f));
        if (e.frame_count[l][s] <= 1) files = {name};
        for (const std::string& file : files)
          EXPECT_TRUE(Util::file_exists(("TEXTURE\\" + file + ".TGA").c_str())) << e.name << ": " << file;
      }
  }
  texture_effect_res.release();
}

// The decoration kinds with their models, the bus, the bus line's and the
// visitor target's settings, and every plant variant the shore dressing
// composes.
TEST_F(GameDataKit, DecorationsTheBusAndThePlantVariantsAreThere) {
  static int reports = 0;
  reports = 0;
  error_reporter.set_before_report_hook([] { ++reports; });
  resource_sets.load();
  load_game_resources();
  ASSERT_TRUE(decor_res.is_loaded());
  const std::pair<const char*, std::int16_t> kinds[] = {
      {"WaterWave", DECOR_CLASS_WATER_WAVE}, {"Road", DECOR_CLASS_ROAD}, {"OutsideWall", DECOR_CLASS_OUTSIDE_WALL}};
  for (const auto& [name, decor_class] : kinds) {
    const int k = decor_res.find(name);
    ASSERT_NE(k, 0) << name;
    EXPECT_EQ(decor_res[k].decor_class, decor_class) << name;
    ASSERT_NE(decor_res[k].model, 0) << name;
    EXPECT_NE(model_res[decor_res[k].model].model(), nullptr) << name;
  }
  for (int k = 1; k <= decor_res.count; ++k) EXPECT_NE(decor_res[k].model, 0) << decor_res[k].name;
  // The wave fades with its own animation, whose first action loops.
  ModelEntry& wave = model_res[decor_res[decor_res.find("WaterWave")].model];
  EXPECT_EQ(wave.kind, 1);
  ASSERT_GT(wave.animation_file, 0);
  AnimationSet* set = animation_res.file_entry(wave.animation_file)->animation();
  ASSERT_NE(set, nullptr);
  EXPECT_NE(set->find_action_index(action_name(0)), 0);
  ASSERT_GE(set->action_count, 1);
  EXPECT_GT(set->get_action(1)->duration(), 0.0f);
  ASSERT_NE(Bus::model(), nullptr);
  EXPECT_NE(Bus::model()->model(), nullptr);
  for (int size = 1; size <= 5; ++size) {
    ASSERT_NE(CrownMarker::model(size), nullptr) << size;
    EXPECT_NE(CrownMarker::model(size)->model(), nullptr) << size;
  }
  CrownMarker::forget_models();
  EXPECT_EQ(reports, 0);

  EXPECT_GT(bus_constants.node_spacing, 0.0f);
  EXPECT_GT(bus_constants.interval, 0.0f);
  EXPECT_GT(bus_constants.stop_wait, 0.0f);
  for (float t : bus_constants.travel) EXPECT_GT(t, 0.0f);
  float chances = 0.0f;
  for (int n = 1; n <= 4; ++n) chances += unit_constants.visitor.party[n];
  EXPECT_FLOAT_EQ(chances, 100.0f);
  EXPECT_GT(unit_constants.visitor.zlocpvis, 0.0f);
  EXPECT_GT(visitor_target_settings.road_ratio_max, 0.0f);
  EXPECT_LT(visitor_target_settings.road_ratio_min, 1.0f);
  EXPECT_GT(game_play_res.get_int("UVISITOR", "MMaxVis"), 0);

  // Lake plants vary over kind 52's count, both shore kinds over kind 53's.
  const struct {
    std::int16_t kind;
    char cut;
    std::int16_t variants;
  } plants[] = {{KIND_LAKE_PLANT, PLANT_CUT, item_res.kind52_count},
                {KIND_SHORE_PLANT, PLANT_CUT, item_res.kind53_count},
                {KIND_SANDY_SHORE_PLANT, SANDY_PLANT_CUT, item_res.kind53_count}};
  for (const auto& p : plants) {
    const std::int16_t type = last_type_of_kind(p.kind);
    ASSERT_NE(type, 0) << p.kind;
    ASSERT_GE(p.variants, 1) << p.kind;
    for (int v = 1; v <= p.variants; ++v) {
      const std::string name = plant_variant_name(item_res[type].name, p.cut, v);
      const int found = item_res.find(name.c_str());
      EXPECT_NE(found, 0) << name;
      if (found) {
        EXPECT_EQ(item_res[found].kind, p.kind) << name;
      }
    }
  }
  error_reporter.set_before_report_hook(nullptr);
  release_game_resources();
  EXPECT_EQ(decor_res.count, 0);
  resource_sets.release();
}

// The ready-made exhibit designs: one per "00" + subspecies code, every name
// resolving, a fence that holds the subspecies, a picture of 128 x 128 beside
// each, and the design builds a fenced enclosure on an empty map.
TEST_F(GameDataKit, TheReadyMadeExhibitDesignsAreCompleteAndBuildAnEnclosure) {
  resource_sets.load();
  load_game_resources();
  ResFile designs("RESOURCE\\EXHIBIT.RES", true);
  ResFile pictures("RESOURCE\\EXHIBITJ.RES", true);
  ASSERT_GE(designs.entry_count(), 1);
  EXPECT_EQ(pictures.entry_count(), designs.entry_count());
  for (int i = 1; i <= designs.entry_count(); ++i) {
    const std::string key = designs.directory_row(i)->name;
    ASSERT_EQ(key.rfind("00", 0), 0u) << key;
    const int subspecies = species_res.find_subspecies(key.c_str() + 2);
    ASSERT_NE(subspecies, 0) << key;
    ReadStream stream;
    ASSERT_TRUE(stream.open_memory(designs.get_at(i), designs.entry_size_at(i)));
    XbtHeader header;
    XbtDesign record;
    ASSERT_TRUE(read_xbt_header(stream, header)) << key;
    ASSERT_TRUE(read_xbt_design(stream, header.design_version, record)) << key;
    for (const std::string& name : header.item_type_names) EXPECT_NE(item_res.find(name.c_str()), 0) << name;
    for (const XbtEntry& e : record.entries) {
      const int type = item_res.find(e.type_name.c_str());
      ASSERT_NE(type, 0) << e.type_name;
      if (item_res[type].item_class == ITEM_CLASS_FENCE) {
        // the fence holds the animal it is made for
        EXPECT_GE(item_res[type].physical_resistance,
                  species_res.subspecies(static_cast<std::int16_t>(subspecies)).max_strength)
            << key << " " << e.type_name;
      }
    }
    for (const std::string& name : record.terrain_names) EXPECT_NE(terrain_res.find_terrain(name.c_str()), 0) << name;

    const int picture = pictures.find(key.c_str());
    ASSERT_NE(picture, 0) << key;
    platform::image::Image image;
    ASSERT_TRUE(platform::image::read_jpeg({pictures.get_at(picture), pictures.entry_size_at(picture)}, image));
    EXPECT_EQ(image.width, 128u);
    EXPECT_EQ(image.height, 128u);

    ExhibitDesign design;
    ExhibitFile::apply_design_record(record, design);
    EXPECT_EQ(design.count(), std::int32_t(record.entries.size()));
    Group* group = group_array.get(group_array.create_group(0.0f));
    group->add_to_balance(0, 1e6);
    Zoo* zoo = zoo_array.add_zoo(nullptr, group->id(), 40, 40, false);
    ASSERT_NE(zoo, nullptr);
    zoo->recal_is_unit_passable(0, 0, 39, 39);
    EXPECT_GE(design.place(*zoo, 10, 10, 2, nullptr), 0.0f) << key << " hint " << shown_hint();
    ExhibitPlaceCommand command(*zoo);
    EXPECT_GT(design.place(*zoo, 10, 10, 2, &command), 0.0f);
    EXPECT_EQ(command.placed_count(), design.count());
    // Design cell (1, 6), dry ground inside the fence, turned a quarter.
    const int x = 10 + design.extent_x(2) - 1 - 6, y = 10 + 1;
    EXPECT_NE(zoo->cell(x, y)->area_id(), 0) << key << ": the fence closes a cage";
    zoo_array.release_all();
    item_array.clear();
    firm_array.release();
    group_array.release();
  }
  release_game_resources();
  resource_sets.release();
}

// The train: its station and track types, the cars' models of every variant
// and both ways round, its smoke, the track's texture and [TRAIN] values that
// give a train with seats and a trip that can brake before the station.
// The use-point groups of an item type that hold a point of that name for a
// unit of one cell, outside the type's own footprint (where riders stand).
int rider_points(const ItemType& t, const char* name) {
  int n = 0;
  for (int g = 0; g < t.group_count; ++g)
    for (const ItemPart& p : t.groups[static_cast<std::size_t>(g)])
      if (std::strcmp(p.name, name) == 0 && p.size == 1 && (p.x < 0 || p.z < 0 || p.x >= t.width || p.z >= t.depth)) {
        ++n;
        break;
      }
  return n;
}

TEST_F(GameDataKit, TheTrainHasItsStationTrackCarsAndSettings) {
  resource_sets.load();
  load_game_resources();
  const int station_type = item_res.find("TRN_STATION");
  ASSERT_NE(station_type, 0);
  EXPECT_EQ(item_res[station_type].kind, 88);
  EXPECT_GE(rider_points(item_res[station_type], "USE_TRAIN"), 2) << "riders walk in beside each other";
  ASSERT_NE(item_res.find("TRN_TRACK"), 0);
  EXPECT_EQ(item_res[item_res.find("TRN_TRACK")].kind, 89);
  ResFile effects;
  ASSERT_TRUE(effects.open("RESOURCE\\PSCRIPT.RES", true));
  EXPECT_NE(effects.find("TRAINSMOKE"), 0);
  const std::uint8_t level = config.texture_level;
  config.texture_level = 1;
  std::string path;
  EXPECT_TRUE(TextureManager::locate("TRN_TRACK", &path));
  config.texture_level = level;

  ItemTrainStation station;
  station.type = static_cast<std::int16_t>(station_type);
  station.direction = 6;
  for (std::uint8_t variant = 0; variant <= 2; ++variant)
    for (bool reverse : {false, true}) {
      TrainSystem system;
      system.init(&station, reverse, variant, 2);
      for (int i = 0; i < 2; ++i) {
        const Train& car = *system.car(i);
        ASSERT_NE(car.model_entry(), nullptr) << car.model_name;
        EXPECT_NE(car.model_entry()->model(), nullptr) << car.model_name;
      }
    }

  const TrainTrackSettings& t = train_track_settings;
  EXPECT_GE(t.max_cars, t.default_cars);
  EXPECT_GE(t.default_cars, t.min_cars);
  EXPECT_GE(t.min_cars, 2) << "a locomotive and a car with seats";
  EXPECT_GE(t.track_units, 1);
  EXPECT_GT(t.acceleration, 0.0f);
  EXPECT_GT(t.car_separation, 0.0f);
  EXPECT_GT(t.rider_max_wait, 0);
  EXPECT_GT(t.visitor_max_wait, t.rider_max_wait) << "a waiting rider outlasts a train waiting to fill";
  EXPECT_LT(t.min_curve_length, t.max_curve_length);
  // The shortest valid track: the station line and two curves of the least length.
  const float shortest = 2.0f * t.station_x + 2.0f * t.min_curve_length;
  EXPECT_LT(t.cruise_speed * t.cruise_speed / t.acceleration, shortest);
  release_game_resources();
  resource_sets.release();
}

TEST_F(GameDataKit, BoatRidesHaveTheirKindsBoatsSeatsAndSound) {
  resource_sets.load();
  load_game_resources();
  bool ride = false, bridge = false;
  for (int i = 1; i <= item_res.count(); ++i) {
    ride |= item_res[i].kind == ITEM_KIND_BOAT_RIDE;
    bridge |= item_res[i].kind == ITEM_KIND_BRIDGE;
  }
  EXPECT_TRUE(ride);
  EXPECT_TRUE(bridge);
  for (int i = 1; i <= item_res.count(); ++i)
    if (item_res[i].kind == ITEM_KIND_BOAT_RIDE) {
      EXPECT_GE(rider_points(item_res[i], "USE_BOAT"), 2) << item_res[i].name;
    }
  for (const char* name : {"BOAT01_SMALL", "BOAT01_BIG"}) {
    const std::int16_t model = model_res.find(name, 0);
    ASSERT_NE(model, 0) << name;
    EXPECT_NE(model_res[model].model(), nullptr) << name;
  }
  // Seat counts within the seat positions, as written; the triples in "(x, y, z)" form.
  EXPECT_GE(game_play_res.get_float("BOAT", "SmalBoat"), 1.0f);
  EXPECT_LE(game_play_res.get_float("BOAT", "SmalBoat"), float(SMALL_BOAT_SEATS));
  EXPECT_GE(game_play_res.get_float("BOAT", "BigBoat"), 1.0f);
  EXPECT_LE(game_play_res.get_float("BOAT", "BigBoat"), float(BIG_BOAT_SEATS));
  for (const char* key : {"SeatS0xy", "SeatS0hv", "SeatS1xy", "SeatS1hv", "SeatB0xy", "SeatB0hv", "SeatB1xy",
                          "SeatB1hv", "SeatB2xy", "SeatB2hv", "SeatB3xy", "SeatB3hv"}) {
    const std::string text = game_play_res.text("BOAT", key);
    float x, y, z;
    EXPECT_EQ(std::sscanf(text.c_str(), "(%f, %f, %f)", &x, &y, &z), 3) << key;
  }
  EXPECT_GT(boat_constants.speed, 0.0f);
  EXPECT_GT(boat_constants.departure_gap, 0.0f);
  EXPECT_LT(boat_constants.min_turn, boat_constants.max_turn);
  EXPECT_LE(boat_constants.min_turn_change, boat_constants.max_turn_change);
  EXPECT_GE(boat_constants.default_admission, boat_constants.min_admission);
  EXPECT_GE(boat_constants.max_boats, 1.0f);
  // A waiting rider outlasts the gap between two boats (game minutes in game-clock ms).
  EXPECT_GT(boat_constants.visitor_max_wait,
            boat_constants.departure_gap / game_play_res.get_float("INFO", "RT/GT"));
  // Flat ground takes track, and removed track leaves flat ground.
  EXPECT_GE(game_play_res.get_float("ITEM", "BTMaxZ"), 0.0f);
  EXPECT_NE(sound_res.find("A_TOURBO"), 0);
  // The message a ride without a bridge posts names the ride.
  EXPECT_NE(std::strstr(message_res.record(MESSAGE_RIDE_WITHOUT_BRIDGE).text, "%s"), nullptr);
  release_game_resources();
  resource_sets.release();
}

// Every shipped zoo map loads whole, with no name the tables do not know,
// and the free-game setup has its zoo names.
TEST_F(GameDataKit, EveryZooMapLoadsWithNoUnknownName) {
  resource_sets.load();
  load_game_resources();
  ASSERT_GE(zoo_name_res.count(), 1);
  for (int i = 1; i <= zoo_name_res.count(); ++i) EXPECT_NE(zoo_name_res.name(i)->name[0], '\0') << i;
  ASSERT_GE(zoo_file_array.size(), 2);
  for (const char* name : {"MAINMENU", "free-s"}) EXPECT_NE(zoo_file_array.find(name), nullptr) << name;
  Group* group = group_array.get(group_array.create_group(0.0f));
  for (std::int32_t i = 1; i <= zoo_file_array.size(); ++i) {
    const ZooFile& file = *zoo_file_array.get(i);
    EXPECT_EQ(file.version, ZooFile::VERSION) << file.path();
    Zoo* zoo = zoo_array.add_zoo(nullptr, group->id(), file.width, file.height, false);
    ASSERT_NE(zoo, nullptr) << file.path();
    EXPECT_TRUE(file.load(*zoo, true)) << file.path() << ": " << zoo_file_message();
    EXPECT_EQ(zoo_file_unknown_names(), 0) << file.path();
    // A playable start: an entrance, land outside the walls and items inside.
    EXPECT_NE(zoo->entrance(), nullptr) << file.path();
    EXPECT_TRUE(zoo->cell(zoo->zoo_x1, zoo->zoo_y1)->has(CELL_OUTSIDE)) << file.path();
    EXPECT_FALSE(zoo->cell(zoo->width / 2, zoo->height / 2)->has(CELL_OUTSIDE)) << file.path();
    EXPECT_GE(zoo->item_count(true), 10) << file.path();
    EXPECT_NE(zoo->bus, nullptr) << file.path();
    EXPECT_GE(zoo->cage_array.size(), 1) << file.path();
  }
  zoo_array.release_all();
  item_array.clear();
  sale_array.release();  // the maps' shops opened their sales
  decor_array.clear();
  firm_array.release();
  group_array.release();
  release_game_resources();
  resource_sets.release();
}

// The calendar's time of day for the bus lines below.
class BusCalendar : public ItemHooks {
 public:
  float calendar_time() override { return time; }
  float time = 0.0f;
};

// Where a bus leaves its line: off the straight road from node 0 to node 6,
// or on a cell inside the zoo's walls. Empty while it keeps to it.
std::string bus_off_its_line(const Zoo& zoo, const BusLine& line, const Bus& bus) {
  const BusNode &a = line.nodes[0], &b = line.nodes[BusLine::NODE_COUNT - 1];
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float along = std::clamp(((bus.position.x - a.x) * dx + (bus.position.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  const float off = std::hypot(bus.position.x - (a.x + along * dx), bus.position.y - (a.y + along * dy));
  const int cx = static_cast<int>(std::floor(bus.position.x / 32)), cy = static_cast<int>(std::floor(bus.position.y / 32));
  const std::string at = " at (" + std::to_string(bus.position.x) + ", " + std::to_string(bus.position.y) + ")";
  if (off > 1.0f) return "off its line by " + std::to_string(off) + at;
  if (zoo.in_map(cx, cy) && !zoo.cell(cx, cy)->has(CELL_OUTSIDE)) return "inside the zoo" + at;
  return {};
}

// Runs a line's buses for five hours of game time in half minutes; the first
// place a bus leaves its line, empty when none does.
std::string run_buses(const Zoo& zoo, const BusLine& map_line, BusLine& line, BusCalendar& calendar) {
  int seen = 0;
  for (int step = 0; step < 600; ++step) {
    calendar.time = std::fmod(calendar.time + 0.5f, 1440.0f);
    line.start_bus();
    line.process();
    for (int i = 0; i < line.bus_count; ++i) {
      if (!line.buses[i].active) continue;
      ++seen;
      const std::string off = bus_off_its_line(zoo, map_line, line.buses[i]);
      if (!off.empty()) return "bus " + std::to_string(i) + " " + off;
    }
  }
  return seen > 600 ? "" : "the buses did not run";
}

// Each map's buses drive along their own line outside the walls, never
// through the gate into the zoo, and keep to it after the line is saved and
// read again in the middle of their trips.
TEST_F(GameDataKit, EveryMapsBusesKeepToTheirLineOutsideTheWalls) {
  resource_sets.load();
  load_game_resources();
  BusCalendar calendar;
  ItemHooks& hooks_before = item_hooks();
  set_item_hooks(&calendar);
  Group* group = group_array.get(group_array.create_group(0.0f));
  for (std::int32_t i = 1; i <= zoo_file_array.size(); ++i) {
    const ZooFile& file = *zoo_file_array.get(i);
    calendar.time = 480.0f;
    Zoo* zoo = zoo_array.add_zoo(nullptr, group->id(), file.width, file.height, false);
    ASSERT_NE(zoo, nullptr) << file.path();
    ASSERT_TRUE(file.load(*zoo, true)) << file.path();
    ASSERT_NE(zoo->bus, nullptr) << file.path();
    const BusLine& line = *zoo->bus;
    EXPECT_EQ(line.direction % 2, 0) << file.path() << ": a slanted stop lays no road";
    EXPECT_EQ(run_buses(*zoo, line, *zoo->bus, calendar), "") << file.path();
    {
      File f;
      ASSERT_TRUE(f.create("BUS.BIN", false));
      ASSERT_TRUE(line.write(f));
    }
    File f;
    ASSERT_TRUE(f.open_read("BUS.BIN", false));
    BusLine loaded;
    ASSERT_TRUE(loaded.read(f)) << file.path();
    EXPECT_EQ(run_buses(*zoo, line, loaded, calendar), "") << file.path() << ", after a load";
    loaded.release();
    zoo_array.release_all();
    item_array.clear();
    sale_array.release();
    decor_array.clear();
  }
  set_item_hooks(&hooks_before);
  firm_array.release();
  group_array.release();
  release_game_resources();
  resource_sets.release();
}

// A text an accessor asks for: its table, id or key and index, and the kinds
// of the arguments it passes.
struct AskedText {
  const TextTable* table;
  const char* file;
  std::int32_t id;  // used when key is null
  const char* key;
  std::int32_t index;
  std::vector<std::string> kinds;
};

std::vector<AskedText> asked_texts() {
  std::vector<AskedText> all;
  const TextTable* table = nullptr;
  const char* file = nullptr;
  // The accessor list itself, read through its macros.
#define ASK_I0(id) all.push_back({table, file, id, nullptr, 0, {}});
#define ASK_I1(id, a) all.push_back({table, file, id, nullptr, 0, {#a}});
#define ASK_I2(id, a, b) all.push_back({table, file, id, nullptr, 0, {#a, #b}});
#define ASK_I3(id, a, b, c) all.push_back({table, file, id, nullptr, 0, {#a, #b, #c}});
#define ASK_K0(name, key, index) all.push_back({table, file, 0, key, index, {}});
#define ASK_K1(name, key, index, a) all.push_back({table, file, 0, key, index, {#a}});
#define ASK_K2(name, key, index, a, b) all.push_back({table, file, 0, key, index, {#a, #b}});
#define ASK_K3(name, key, index, a, b, c) all.push_back({table, file, 0, key, index, {#a, #b, #c}});
#define ASK_TABLE(global, LIST)   \
  table = &global;                \
  file = global.PATH;             \
  LIST(ASK_I0, ASK_I1, ASK_I2, ASK_I3, ASK_K0, ASK_K1, ASK_K2, ASK_K3)
  ASK_TABLE(t_basic, TEXTS_BASIC) ASK_TABLE(t_gameop, TEXTS_GAMEOP) ASK_TABLE(t_terrai, TEXTS_TERRAI)
  ASK_TABLE(t_opmenu, TEXTS_OPMENU) ASK_TABLE(t_mainme, TEXTS_MAINME) ASK_TABLE(t_error, TEXTS_ERROR)
  ASK_TABLE(t_report, TEXTS_REPORT) ASK_TABLE(t_animal, TEXTS_ANIMAL) ASK_TABLE(t_visin, TEXTS_VISIN)
  ASK_TABLE(t_idetai, TEXTS_IDETAI) ASK_TABLE(t_tourin, TEXTS_TOURIN) ASK_TABLE(t_anshow, TEXTS_ANSHOW)
  ASK_TABLE(t_botbar, TEXTS_BOTBAR) ASK_TABLE(t_inter, TEXTS_INTER) ASK_TABLE(t_resear, TEXTS_RESEAR)
  ASK_TABLE(t_good, TEXTS_GOOD) ASK_TABLE(t_endmon, TEXTS_ENDMON) ASK_TABLE(t_winlos, TEXTS_WINLOS)
  ASK_TABLE(t_freeg, TEXTS_FREEG) ASK_TABLE(t_stafin, TEXTS_STAFIN) ASK_TABLE(t_additv, TEXTS_ADDITV)
  ASK_TABLE(t_educen, TEXTS_EDUCEN) ASK_TABLE(t_career, TEXTS_CAREER) ASK_TABLE(t_scenar, TEXTS_SCENAR)
  ASK_TABLE(t_tutor, TEXTS_TUTOR) ASK_TABLE(t_notein, TEXTS_NOTEIN)
  // The date, clock and span texts, and the undo button's tooltips.
  const std::vector<std::string> one = {"v"}, two = {"v", "v"}, three = {"v", "v", "v"};
  auto keyed = [&all](const TextTable& t, const char* key, int first, int last, const std::vector<std::string>& kinds) {
    for (int i = first; i <= last; ++i) all.push_back({&t, "", 0, key, i, kinds});
  };
  keyed(t_basic, "DATE", 3, 8, one);
  keyed(t_basic, "YEAR", 1, 1, {});
  for (const char* key : {"TSA", "DSA"}) {
    keyed(t_basic, key, 1, 3, three);
    keyed(t_basic, key, 4, 4, one);
  }
  for (const char* key : {"TS", "DS"}) keyed(t_basic, key, 1, 3, three);
  for (const char* key : {"T-A", "T", "D-A", "D"}) keyed(t_basic, key, 1, 1, three);
  keyed(t_botbar, "UNDO", 1, 18, {});
  return all;
}

// Why the entry's codes do not fit the kinds; empty when they do.
std::string code_misfit(const char* text, const std::vector<std::string>& kinds) {
  for (const char* p = text; *p; ++p) {
    if (*p != '%') continue;
    if (p[1] == '%') {
      ++p;
      continue;
    }
    if (p[1] < '0' || p[1] > '9') continue;
    char* end = nullptr;
    const long n = std::strtol(p + 1, &end, 10);
    if (*end == ',') std::strtol(end + 1, &end, 10);
    const char letter = *end;
    p = end;
    if (!std::strchr("dzfrs?pqj", letter) || letter == 0) return std::string("unknown code letter ") + letter;
    if (n < 1 || static_cast<std::size_t>(n) > kinds.size()) return "code %" + std::to_string(n) + " beyond the arguments";
    const std::string& kind = kinds[static_cast<std::size_t>(n - 1)];
    const bool fits = letter == 'f' ? kind == "r" : letter == 's' ? kind == "v" : kind != "r";
    if (!fits) return "code %" + std::to_string(n) + letter + " reads a " + kind;
    if (std::strchr("?pqj", letter)) {
      const char* close = std::strchr(p, '}');
      if (p[1] != '{' || !close) return "block without braces";
      p = close;
    }
  }
  return {};
}

// The layout has the picture, and the texture it is cut from is there.
void expect_layout_part(const InterfaceLayout& layout, const std::string& name) {
  const LayoutPart* part = layout.find_part(name.c_str());
  ASSERT_NE(part, nullptr) << name;
  std::string file;
  EXPECT_TRUE(TextureManager::find_file(part->texture_name, "TEXTURE\\", &file)) << name;
}

// What the system menu and the two save screens draw and say: every picture
// their code names in their layouts, cut from a texture that is there, their
// texts in words (not the tables' numbered fillers) and their help topics.
TEST_F(GameDataKit, TheSystemMenuAndTheSaveScreensFindTheirPicturesTextsAndHelp) {
  resource_sets.load();
  load_game_resources();
  const std::vector<std::string> states = {"U", "D", "O", "Di"};
  for (const char* piece : {"GMbg0", "GMbg1", "GMbg2"}) expect_layout_part(layout_opmenu, piece);
  for (const char* bar : {"GMbar0", "GMbar1", "GMbar2"})
    for (const char* state : {"U", "D", "O"}) expect_layout_part(layout_opmenu, std::string(bar) + state);
  for (const char* icon : {"Optio_", "SGame_", "LGame_", "SExhi_", "LExhi_", "RS_", "Qmenu_", "Qwin_", "NS_", "CAR_",
                           "Close_"})
    for (const std::string& state : states) expect_layout_part(layout_opmenu, icon + state);
  // Both save screens.
  for (const InterfaceLayout* l : {&layout_saveload, &layout_slexhibi}) {
    for (const char* part : {"SBg", "TWbg", "CropLine", "Title", "Bar_1U", "Bar_2U", "Bar_D", "Bar_O", "Bar_Di",
                             "Date", "VSBarBg0", "VSBarBg1", "VSBarBg3"})
      expect_layout_part(*l, part);
    for (const char* button : {"Tick_", "Close_"})
      for (const std::string& state : states) expect_layout_part(*l, button + state);
    for (int k = 0; k < 3; ++k)
      for (const std::string& state : states) expect_layout_part(*l, "VSBar" + std::to_string(k) + state);
    for (const char* frame : {"PreBg", "InBg", "Pframe"})
      for (int i = 0; i <= 8; ++i) expect_layout_part(*l, frame + std::to_string(i));
  }
  for (const char* part : {"Wline", "SaveXS", "ElepN", "Chapter", "LoadS", "SaveS"}) expect_layout_part(layout_saveload, part);
  for (const std::string& state : states) expect_layout_part(layout_saveload, "Delete" + state);
  for (const char* part : {"SaveE_S", "Exicon", "LoadE_L", "SaveE_L"}) expect_layout_part(layout_slexhibi, part);
  for (const std::string& state : states) expect_layout_part(layout_slexhibi, "ReEx_" + state);
  for (const char* frame : {"LETitle", "TextBg"})
    for (int i = 0; i <= 8; ++i) expect_layout_part(layout_slexhibi, frame + std::to_string(i));

  load_text_tables();
  for (std::int16_t id : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
    EXPECT_EQ(std::string(t_opmenu.text(id)).rfind("Options menu", 0), std::string::npos) << "T_OPMENU " << id;
  for (std::int16_t id : {35, 36, 37, 38, 39, 40, 41, 42, 49, 50, 52, 55, 58, 60})
    EXPECT_EQ(std::string(t_gameop.text(id)).rfind("Game options", 0), std::string::npos) << "T_GAMEOP " << id;
  EXPECT_STREQ(t_gameop.text_58(160), "This exhibit costs $160.");
  EXPECT_NE(std::string(t_error.text(16)).find("every save name is taken"), std::string::npos);
  free_text_tables();
  help_text.load("HELP.RES");
  for (const char* key : {"Close_D", "SaveOK", "SaveCanc", "LoadCanc", "DelSave", "DelSaveD", "SaveNew", "SaveFile",
                          "LoadFile", "SaveName", "CampChap", "FileName", "SaveDate", "DelExhi", "DelExhiD", "SaveNeE",
                          "SaveExhi", "LoadExhi", "SaveNamE", "FileNamE", "SaveDatE"})
    EXPECT_NE(help_text.find_topic(key), nullptr) << key;
  help_text.free();
  release_game_resources();
}

// What the bottom bar, the options screen and the tips window draw and say:
// every picture their code names, cut from a texture that is there, their
// texts in words, their help topics and tips of three types.
TEST_F(GameDataKit, TheBarTheOptionsAndTheTipsFindTheirPicturesTextsAndHelp) {
  resource_sets.load();
  load_game_resources();
  const std::vector<std::string> states = {"U", "D", "O", "Di"};
  for (const char* stem : {"close", "open", "Report", "1p", "2p", "Staff", "Animal", "Visit", "Terrai", "Hire", "adopt",
                           "enrich", "Faci", "undo", "Option"})
    for (const std::string& state : states) expect_layout_part(layout_botbar, stem + state);
  for (const char* part : {"PlayU", "PlayO", "PlayDi", "StopU", "StopO", "StopDi", "SpdOn", "SpdOff"})
    expect_layout_part(layout_botbar, part);
  for (const char* frame : {"DateBar", "MsgU", "MsgO", "MsgD"})
    for (int i = 0; i <= 8; ++i) expect_layout_part(layout_botbar, frame + std::to_string(i));
  for (int i = 1; i <= 18; ++i) expect_layout_part(layout_botbar, "bg" + std::to_string(i));
  for (const char* stem : {"Yes_", "Close_", "Vset_", "Deta_"})
    for (const std::string& state : states) expect_layout_part(layout_gameopti, stem + state);
  for (const char* part : {"GSBg0", "GSBg1", "GSBg2", "GSBg3", "GSBg4", "CropLine", "Hammer", "Screwer", "Computer",
                           "Mouse", "Speaker", "Glass", "Wline", "Minus", "HSBar0", "HSBar1", "HSBar2", "Plus",
                           "CircleDi", "Circle_D", "Circle_O", "Circle_U", "dot", "Point_U", "Point_D", "Point_O"})
    expect_layout_part(layout_gameopti, part);
  for (int i = 0; i <= 8; ++i) {
    expect_layout_part(layout_gameopti, "MthBot" + std::to_string(i));
    expect_layout_part(layout_cpanelin, "Tips" + std::to_string(i));
    expect_layout_part(layout_common, "TxtBgDG" + std::to_string(i));
    expect_layout_part(layout_common, "PreBg" + std::to_string(i));
  }
  expect_layout_part(layout_cpanelin, "Bulb");
  for (const std::string& state : states)
    for (const char* stem : {"Tips_", "TLeft_", "TNext_"}) expect_layout_part(layout_cpanelin, stem + state);
  for (const std::string& state : states)
    for (const char* stem : {"Prev", "Next", "close"}) expect_layout_part(layout_common, stem + state);

  load_text_tables();
  for (std::int16_t id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25, 27,
                          28, 30, 31, 32, 33, 34, 43, 44, 46, 47, 48, 53, 54, 56, 57})
    EXPECT_EQ(std::string(t_gameop.text(id)).rfind("Game options ", 0), std::string::npos) << "T_GAMEOP " << id;
  for (const char* text : {t_botbar.text_1(), t_botbar.text_2(), t_botbar.text_3()})
    EXPECT_EQ(std::string(text).rfind("Menu bar", 0), std::string::npos) << text;
  EXPECT_STRNE(t_botbar.text_13(), "");
  EXPECT_STRNE(t_basic.keyed_1(), "");
  free_text_tables();
  help_text.load("HELP.RES");
  for (const char* key :
       {"CloseZoo", "OpenZoo",  "InfoCent", "BCareer",  "BCareerD", "BStaff",   "AniPanel", "BVisit",   "TerrainE",
        "TerrainD", "BHire",    "BHireD",   "BAdopt",   "BAdoptD",  "BEnrich",  "BEnrichD", "BAddViIt", "BAddViID",
        "BUndo",    "BUndoD",   "Opmenu",   "BMessage", "BPlay",    "BStop",    "BSp1",     "BSp2",     "BSp3",
        "BSp4",     "Vset_D",   "Deta_D",   "TickD",    "WrongD",   "Brightne", "Filter",   "ScrollSp", "MouseSen",
        "ContextH", "SoundVol", "MusicVol", "DrawDist", "ClipDist", "DynGraDi", "TerrText", "waterVis", "ShadowDe",
        "FlockSys", "Marble",   "SmalFish", "WaterWav", "PartEffe", "AnimBubb", "VisiBubb", "CloseD",   "TipsView",
        "TipPrevT", "TipNextT", "TipPrev",  "TipNext"})
    EXPECT_NE(help_text.find_topic(key), nullptr) << key;
  help_text.free();
  // Tips of the three types, two of them offered in a free game.
  tips_res.init();
  ASSERT_GE(tips_res.type_count(), 3);
  PendingTips offered;
  tips_res.collect_due_tips(offered, 0);
  std::set<std::int16_t> free_types;
  for (int slot = 1; slot <= offered.count(); ++slot)
    if (const PendingTip* p = offered.get(slot)) free_types.insert(tips_res.tip(p->tip).type);
  EXPECT_EQ(free_types, (std::set<std::int16_t>{1, 3}));
  EXPECT_TRUE(game_play_res.find("DYNGRASS", "MINDIST") && game_play_res.find("DYNGRASS", "MAXDIST"));
  release_game_resources();
}

// The free-game setup's pieces in both screen sizes, its step buttons in the
// shared layout, every choice of [FREEGAME] with its item types, terrain and
// thumbnail, its pictures, a special map, its words and its help.
TEST_F(GameDataKit, TheFreeGameSetupFindsItsPicturesChoicesTextsAndHelp) {
  resource_sets.load();
  load_game_resources();
  const auto file_there = [](const std::string& texture) {
    std::string file;
    EXPECT_TRUE(TextureManager::find_file(texture.c_str(), "TEXTURE\\", &file)) << texture;
  };
  const auto there = [&](const InterfaceLayout& layout, const std::string& name) {
    const LayoutPart* part = layout.find_part(name.c_str());
    ASSERT_NE(part, nullptr) << name;
    file_there(part->texture_name);
  };
  const std::vector<std::string> states = {"U", "D", "O", "Di"};
  for (const InterfaceLayout* l : {&layout_freeg1x7, &layout_freeg8x6}) {
    for (const char* part : {"Title", "EleLeft", "EleRight", "Headl01", "Headl02", "sky", "Wline", "LY", "SY", "lock",
                             "Volume01", "Volume02", "Ball", "S05", "S09", "S10", "S11", "S12", "S15", "S17", "S19",
                             "S20"})
      there(*l, part);
    for (int k = 0; k <= 8; ++k) {
      there(*l, "HSBar" + std::to_string(k));
      there(*l, "R" + std::to_string(k));
    }
    for (int k = 0; k <= 7; ++k) there(*l, "L" + std::to_string(k));
    for (int k = 1; k <= 4; ++k) {
      there(*l, "Ent" + std::to_string(k));
      there(*l, "wall" + std::to_string(k));
    }
    for (const char* button : {"Pre_", "NT_", "Tnorm", "Tspec"})
      for (const std::string& state : states) there(*l, button + state);
  }
  for (const char* button : {"Prev", "Next"})
    for (const std::string& state : states) there(layout_common, button + state);
  // Every choice names an item type or terrain, each wall its post.
  for (int k = 1; k <= 4; ++k) {
    const std::string entrance = game_play_res.text("FREEGAME", ("ENTRANC" + std::to_string(k)).c_str());
    EXPECT_NE(item_res.find(entrance.c_str()), 0) << entrance;
    const std::string wall = game_play_res.text("FREEGAME", ("WALL" + std::to_string(k)).c_str());
    for (const char* piece : {"-8", "-4", "-P"}) EXPECT_NE(item_res.find((wall + piece).c_str()), 0) << wall << piece;
  }
  EXPECT_NE(item_res.find("EntranceM"), 0);
  for (int k = 1; k <= 15; ++k) {
    const std::string code = game_play_res.text("FREEGAME", ("TERRA" + std::to_string(k)).c_str());
    const std::int16_t terrain = terrain_res.find_terrain_by_code(code.c_str());
    ASSERT_NE(terrain, 0) << code;
    file_there(std::string("_") + terrain_res[terrain].texture_name);
  }
  for (const char* texture : {"FreeB1x7", "FreeB8x6", "FreeG1x7", "FreeG8x6"}) file_there(texture);
  for (const char* map : {"S05", "S09", "S10", "S11", "S12", "S15", "S17", "S19", "S20"}) {
    file_there(map);
    file_there(std::string(map) + "_800");
  }
  for (const char* map : {"LEVEL05", "LEVEL09", "LEVEL10", "LEVEL11", "LEVEL12", "LEVEL15", "LEVEL17", "LEVEL19", "LEVEL20"})
    EXPECT_NE(zoo_file_array.find(map), nullptr) << map;
  load_text_tables();
  const std::regex stand_in(R"(Free game( freegame)? \d+)");
  for (std::int32_t id = 2; id <= 30; ++id)
    if (id != 7 && id != 15) {
      EXPECT_FALSE(std::regex_search(t_freeg.text(id), stand_in)) << "T_FREEG " << id;
    }
  EXPECT_STREQ(t_freeg.freegame_7(100), "100");
  EXPECT_FALSE(std::regex_search(t_freeg.freegame_15(2), stand_in));
  free_text_tables();
  help_text.load("HELP.RES");
  for (const char* key : {"FreePzNa", "FreeNzNa", "FreePZoS", "FreeNZoS", "FreeDCas", "FreeICas", "FreeMain", "FreeNext",
                          "FreePent", "FreeNent", "FreePWal", "FreeNWal", "FreeTNor", "FreeTSpe", "FreeBack", "FreePlay",
                          "FreeZNam", "FreeSlid"})
    EXPECT_NE(help_text.find_topic(key), nullptr) << key;
  help_text.free();
  release_game_resources();
}

// Every text an accessor, a date or a span asks for is in its table, and
// every code of it reads an argument the accessor passes, of its kind.
TEST_F(GameDataKit, EveryAskedTextIsThereAndItsCodesFitItsArguments) {
  load_text_tables();
  for (const TextTableFile& file : text_table_files()) EXPECT_FALSE(file.table->entries().empty()) << file.path;
  for (const AskedText& asked : asked_texts()) {
    const TextEntry* found = nullptr;
    for (const TextEntry& e : asked.table->entries())
      if (asked.key ? e.index == asked.index && std::strcmp(e.key, asked.key) == 0 : e.id == asked.id) {
        found = &e;
        break;
      }
    const std::string what = asked.key ? std::string(asked.key) + " " + std::to_string(asked.index) : std::to_string(asked.id);
    ASSERT_NE(found, nullptr) << asked.file << " lacks " << what;
    EXPECT_EQ(code_misfit(found->text, asked.kinds), "") << asked.file << " " << what << ": " << found->text;
  }
  EXPECT_STREQ(t_resear.text_25("Lions"), "Your researchers have completed their work on Lions.");
  EXPECT_STREQ(t_basic.date_2(14, 3, 2001), "14 March 2001");
  EXPECT_STREQ(t_basic.time_span_text(0, 25, 0, true, false, true), "25 minutes");
  // The report frame's title and the month report's words are words, no stand-ins.
  const std::regex stand_in(R"((Report|Month end endmonth) \d+)");
  for (const char* text : {t_report.text_11(), t_report.text_140(), t_endmon.text_18(), t_endmon.endmonth_2(),
                           t_endmon.endmonth_3(), t_endmon.endmonth_4(), t_endmon.endmonth_6(), t_endmon.endmonth_7(),
                           t_endmon.endmonth_8(), t_endmon.endmonth_9(), t_endmon.endmonth_10(),
                           t_endmon.endmonth_12(), t_endmon.endmonth_13(), t_endmon.endmonth_14(),
                           t_endmon.endmonth_16(), t_endmon.endmonth_17()})
    EXPECT_FALSE(std::regex_search(text, stand_in) || text[0] == 0) << text;
  EXPECT_STREQ(t_endmon.endmonth_1("March 2004"), "Report for March 2004");
  // The saved games' failures speak to the player in words, not in codes.
  for (const auto text : {&TError::text_9, &TError::text_10, &TError::text_11, &TError::text_12, &TError::text_13,
                          &TError::text_15})
    EXPECT_EQ(std::string((t_error.*text)()).rfind("Error ", 0), std::string::npos) << (t_error.*text)();
  free_text_tables();
}

// The T_INTER ids the game's code names: its HINT_ constants (not the hint
// buffer's size), the ids it asks t_inter for and those the placement and
// terrain checks refuse with. Read from the sources, so a new hint cannot
// slip past the test below.
std::set<int> hint_ids_in_code() {
  const std::regex patterns[] = {std::regex(R"((HINT_[A-Z0-9_]+)\s*=\s*(\d+))"),
                                 std::regex(R"(()t_inter\.text_?\(?(\d+))"), std::regex(R"(()\brefuse\((\d+)\))")};
  std::set<int> ids;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(VANTARRA_SOURCE_DIR) + "/game")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      if (line.find("HINT_") == std::string::npos && line.find("t_inter") == std::string::npos &&
          line.find("refuse(") == std::string::npos)
        continue;
      for (const std::regex& r : patterns)
        for (std::sregex_iterator it(line.begin(), line.end(), r), end; it != end; ++it)
          if ((*it)[1].str() != "HINT_SIZE") ids.insert(std::stoi((*it)[2].str()));
    }
  }
  return ids;
}

// The hint line shows words, never a raw key: every T_INTER text the code
// uses is there and no text of the table is a stand-in ("Hint 2").
TEST_F(GameDataKit, EveryHintTheZooViewShowsHasItsWords) {
  load_text_tables();
  const std::set<int> used = hint_ids_in_code();
  for (int known : {1, 2, 8, 13, 17, 35, 53, 54, 60, 72, 76, 99, 100, 105, 111})
    EXPECT_TRUE(used.count(known)) << "the scan of the sources missed hint " << known;
  const std::regex stand_in(R"(\s*Hint\s*\d+\s*)");
  std::set<int> present;
  for (const TextEntry& e : t_inter.entries()) {
    present.insert(e.id);
    EXPECT_FALSE(std::regex_match(e.text, stand_in)) << "T_INTER " << e.id << " is a stand-in: " << e.text;
    EXPECT_GT(std::strlen(e.text), 3u) << "T_INTER " << e.id;
  }
  for (int id : used) EXPECT_TRUE(present.count(id)) << "T_INTER lacks hint " << id;
  // The player character's refusal says why, not a stand-in word.
  EXPECT_NE(std::strstr(t_basic.text_50(), "dismiss"), nullptr) << t_basic.text_50();
  // A load refused because the running game could not be kept says so.
  EXPECT_NE(std::strstr(t_error.keyed_text("LOAD", 1), "not loaded"), nullptr) << t_error.keyed_text("LOAD", 1);
  free_text_tables();
}

// The ten interface fonts scan from their pictures (the space as wide as
// "1", the digit-only fonts to "9") and HELP.RES holds every topic the
// interface names and screen areas for both layouts.
TEST_F(GameDataKit, TheTenFontsAndTheHelpTextsLoad) {
  FakeRenderDevice fake;
  const std::uint8_t level = config.texture_level;
  config.texture_level = 1;  // the pictures lie in TEXTURE\, the normal level's folder
  init_fonts();
  for (const FontSpec& f : FONT_TABLE) {
    ASSERT_EQ(f.font->loaded, 1) << f.name;
    EXPECT_EQ(f.font->last, f.last) << f.name;
    ASSERT_NE(f.font->glyph('1'), nullptr) << f.name;
    EXPECT_EQ(f.font->scaled_space_width(1.0f), f.font->glyph('1')->width) << f.name;
    EXPECT_LE(f.font->max_height, f.cell_height) << f.name;
    EXPECT_GT(f.font->text_width("90"), f.font->glyph('9')->width) << f.name;
    if (f.last == 255) {
      EXPECT_NE(f.font->glyph(0xE9), nullptr) << f.name;  // e acute
    }
  }
  release_fonts();
  config.texture_level = level;
  help_text.load("HELP.RES");
  for (const char* key : {"TickD", "WrongD", "PopUpNo", "TbAMeat", "TbAGreen", "TbAAnt", "TbAWater",
                          "TbAUpSet", "TbASick", "TbAMate", "TbVHungy", "TbVWashR", "TbVThrty", "TbVTired",
                          "TbVUpset", "RepoMana", "RepoList", "RepoRepo", "RepoGoal", "RepoRese", "RepoMaDS",
                          "RepoLiDS", "RepoReDS", "RepoSeDS", "RepoGoFG", "RepoGoEn", "RepoGoFa", "WinLosOK"}) {
    const HelpEntry* e = help_text.find_topic(key);
    ASSERT_NE(e, nullptr) << key;
    EXPECT_NE(e->title[0], 0) << key;
    EXPECT_GT(e->text_length, 1) << key;
  }
  // The bars have areas; the 3-D view between them has none, as an area's
  // box stands at its middle, over whatever screen is open there.
  EXPECT_GE(help_text.end_area - help_text.first_area, 2);
  constexpr std::int32_t MIDDLE_Y[3] = {240, 300, 384};
  for (std::int32_t i = help_text.first_area; i < help_text.end_area; ++i)
    for (std::size_t layout : {1u, 2u}) {
      const auto& a = help_text.entries[static_cast<std::size_t>(i)].areas[layout];
      EXPECT_LT(a[0], a[2]) << i;
      EXPECT_LT(a[1], a[3]) << i;
      EXPECT_FALSE(a[1] <= MIDDLE_Y[layout] && a[3] >= MIDDLE_Y[layout])
          << help_text.entries[static_cast<std::size_t>(i)].title;
    }
  help_text.free();
}

// Texts drawn into fixed boxes fit them in the game's fonts, and pictures
// that stand beside a heading or above a box end before it: the finance
// page's period box (177 pixels at both screen sizes), the career, education,
// free-game and tips texts, the show window's status, the animal pages'
// labels, the touring panel's model label, the options screen's icons, the
// bottom bar's last buttons at 800 x 600 and the result window's verdicts.
TEST_F(GameDataKit, BoxedTextsFitAndIconsStandClearOfTheirHeadings) {
  FakeRenderDevice fake;
  const std::uint8_t level = config.texture_level;
  config.texture_level = 1;
  init_fonts();
  resource_sets.load();
  load_game_resources();
  load_text_tables();
  constexpr std::int32_t PERIOD_BOX = 177;
  for (std::int16_t id = 3; id <= 7; ++id)
    EXPECT_LE(font_verdana_10_bold.text_width(t_report.text(id)), PERIOD_BOX) << t_report.text(id);
  // Word-wrapped texts: laid out without drawing, nothing is left over.
  struct Wrapped {
    const char* text;
    const Font2D& font;
    std::int32_t width, height;
  };
  const Wrapped wrapped[] = {
      {t_career.text(7), font_verdana10_bold_outline, 77, 23},   // the status view's rows
      {t_career.text(8), font_verdana10_bold_outline, 77, 23},
      {t_career.text(9), font_verdana10_bold_outline, 77, 41},
      {t_educen.text_3(), font_verdana10_bold_outline, 251, 31},  // the education centre's note
      // The free game's share text above its slider, at 800 x 600 and 1024 x 768.
      {t_freeg.text_6(), font_verdana12_bold_outline, 231, 40},
      {t_freeg.text_6(), font_verdana12_bold_outline, 301, 46},
  };
  for (const Wrapped& w : wrapped) {
    w.font.draw_text_wrapped(0, 0, w.width - 1, w.height - 1, w.text, OPAQUE_WHITE_COLOUR, 0, 1, 0);
    EXPECT_TRUE(wrap_end && *wrap_end == 0) << w.text << " is cut at: " << (wrap_end ? wrap_end : "");
  }
  // The free game's terrain tabs carry their names inside them: (tab width,
  // offset of text 12 in the normal tab, of text 21 in the special one).
  struct Tabs {
    std::int32_t width, ground_x, special_x;
  };
  for (const Tabs& t : {Tabs{100, 28, 28}, Tabs{110, 41, 43}}) {
    EXPECT_LE(font_verdana12_bold_outline.text_width(t_freeg.text_12()), t.width - t.ground_x) << t_freeg.text_12();
    EXPECT_LE(font_verdana12_bold_outline.text_width(t_freeg.text_21()), t.width - t.special_x) << t_freeg.text_21();
  }
  // The tips window's title ends before its category selector.
  EXPECT_LE(font_verdana12_bold_outline.text_width(t_basic.keyed_1()), 124 - 39) << t_basic.keyed_1();
  // The career bar's label ends before its bar.
  EXPECT_LE(font_verdana10_bold_outline.text_width(t_career.text(6)), 117 - 39) << t_career.text(6);
  // The show window's status, after its label, ends inside the details frame (541 - 366 pixels).
  for (int status = 1; status <= 4; ++status)
    EXPECT_LE(font_verdana10_bold_outline.text_width(t_anshow.text_8()) +
                  font_verdana10_bold_outline.text_width(t_anshow.text_11(status)),
              541 - 366)
        << t_anshow.text_11(status);
  // The animal pages' labels wrap at spaces in their boxes (x to x + 60 for
  // the properties, x + 58 for the attributes): no word is wider than its
  // box, which would break it ("Playfulnes" over "s").
  const auto words_fit = [](const std::string& label, std::int32_t box) {
    std::istringstream words(label);
    std::string word;
    while (words >> word)
      if (font_verdana_10.text_width(word.c_str()) > box + 1) return false;
    return true;
  };
  for (int r = 2; r <= 11; ++r)
    EXPECT_TRUE(words_fit(t_animal.keyed_text("PROPERTY", r), 60)) << t_animal.keyed_text("PROPERTY", r);
  for (int a = 1; a <= 12; ++a)
    EXPECT_TRUE(words_fit(t_animal.keyed_text("ATTRIB", a), 58)) << t_animal.keyed_text("ATTRIB", a);
  // The touring panel's model label ends before the chosen model's marker, 12 left of the first model button.
  EXPECT_LE(font_verdana_10_bold.text_width(t_tourin.text_9()), 157 - 12 - 80) << t_tourin.text_9();
  struct Beside {
    const char* icon;
    std::int32_t icon_x, heading_x;
  };
  for (const Beside& b : {Beside{"Computer", 43, 63}, Beside{"Speaker", 41, 63}, Beside{"Glass", 41, 63},
                          Beside{"Mouse", 285, 310}}) {
    const LayoutPart* part = layout_gameopti.find_part(b.icon);
    ASSERT_NE(part, nullptr) << b.icon;
    EXPECT_LE(b.icon_x + part->width, b.heading_x) << b.icon;
  }
  // The bottom bar's last buttons at 800 x 600 (UNDO at 720, MENU at 762): UNDO ends before MENU,
  // which stays on the screen.
  const LayoutPart* undo = layout_botbar.find_part("undoU");
  const LayoutPart* menu = layout_botbar.find_part("OptionU");
  ASSERT_TRUE(undo && menu);
  EXPECT_LE(720 + undo->width, 762);
  EXPECT_LE(762 + menu->width, 800);
  // The result window's verdicts, 291 below its top, end above its date box (305 below, 15 further down).
  for (const char* verdict : {"congrats", "failed"}) {
    const LayoutPart* part = layout_monthrpt.find_part(verdict);
    ASSERT_NE(part, nullptr) << verdict;
    EXPECT_LE(291 + part->height, 305 + 15) << verdict;
  }
  free_text_tables();
  release_game_resources();
  release_fonts();
  config.texture_level = level;
}

// A numbered text the game's code draws into a box of fixed size: found in
// the sources, where the call names the box by offsets from the panel's
// corner (the same at 1024 x 768 and 800 x 600) and the text by its number.
struct BoxedText {
  std::string where, font, table;
  int id = 0, width = 0, height = 0;  // height 0: one line
};

std::vector<BoxedText> boxed_texts_in_code() {
  const std::string x = R"(\s*x1 \+ (\d+),\s*)", any = R"([^,()]+,\s*)", text = R"((t_\w+)\.text_(\d+)\(\))";
  const std::regex centred(R"((font_\w+)\.draw_text_centred\()" + x + any + x + any + text);
  const std::regex limited(R"((font_\w+)\.draw_text\()" + x + any + text + R"(,\s*[^,()]+,)" + x.substr(0, x.size() - 4));
  const std::regex wrapped(R"((font_\w+)\.draw_text_wrapped\()" + x + R"(y1 \+ (\d+),\s*)" + x + R"(y1 \+ (\d+),\s*)" +
                           text);
  std::vector<BoxedText> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(VANTARRA_SOURCE_DIR) + "/game")) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string file = entry.path().filename().string();
    // Each call is matched where it starts (a search through whole files takes long).
    for (std::size_t at = code.find(".draw_text"); at != std::string::npos; at = code.find(".draw_text", at + 1)) {
      std::size_t from = at;
      while (from > 0 && (std::isalnum(static_cast<unsigned char>(code[from - 1])) || code[from - 1] == '_')) --from;
      const std::string call = code.substr(from, 400);
      std::smatch m;
      if (std::regex_search(call, m, centred, std::regex_constants::match_continuous))
        found.push_back({file, m[1], m[4], std::stoi(m[5]), std::stoi(m[3]) - std::stoi(m[2]) + 1, 0});
      else if (std::regex_search(call, m, limited, std::regex_constants::match_continuous))
        found.push_back({file, m[1], m[3], std::stoi(m[4]), std::stoi(m[5]) - std::stoi(m[2]) + 1, 0});
      else if (std::regex_search(call, m, wrapped, std::regex_constants::match_continuous))
        found.push_back({file, m[1], m[6], std::stoi(m[7]), std::stoi(m[4]) - std::stoi(m[2]) + 1,
                         std::stoi(m[5]) - std::stoi(m[3]) + 1});
    }
  }
  return found;
}

// Every numbered text the screens draw into a box of fixed size fits it in
// the game's fonts: a line its width, a wrapped text its box on one page.
TEST_F(GameDataKit, EveryNumberedTextDrawnIntoAFixedBoxFitsIt) {
  FakeRenderDevice fake;
  const std::uint8_t level = config.texture_level;
  config.texture_level = 1;
  init_fonts();
  resource_sets.load();
  load_text_tables();
  const std::map<std::string, const Font2D*> fonts = {
      {"font_verdana_10", &font_verdana_10},
      {"font_verdana_10_bold", &font_verdana_10_bold},
      {"font_verdana10_bold_outline", &font_verdana10_bold_outline},
      {"font_verdana10_bold_outline_shadow", &font_verdana10_bold_outline_shadow},
      {"font_verdana_12", &font_verdana_12},
      {"font_verdana_12_bold", &font_verdana_12_bold},
      {"font_verdana12_bold_outline", &font_verdana12_bold_outline},
      {"font_futura_20_bold_shadow", &font_futura_20_bold_shadow},
      {"font_large", &font_large}};
  std::map<std::string, const TextTable*> tables;
  for (const TextTableFile& f : text_table_files()) {
    std::string name = std::filesystem::path(std::string(f.path).substr(std::string(f.path).rfind('\\') + 1)).stem();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    tables[name] = f.table;
  }
  const std::vector<BoxedText> boxed = boxed_texts_in_code();
  EXPECT_GE(boxed.size(), 20u) << "the scan of the sources found the boxed texts";
  for (const BoxedText& b : boxed) {
    const auto font = fonts.find(b.font);
    const auto table = tables.find(b.table);
    ASSERT_NE(font, fonts.end()) << b.where << ": " << b.font;
    ASSERT_NE(table, tables.end()) << b.where << ": " << b.table;
    const char* text = table->second->text(b.id);
    const std::string what = b.where + ": " + b.table + " " + std::to_string(b.id) + " \"" + text + "\"";
    if (b.height == 0) {
      EXPECT_LE(font->second->text_width(text), b.width) << what;
    } else {
      font->second->draw_text_wrapped(0, 0, b.width - 1, b.height - 1, text, OPAQUE_WHITE_COLOUR, 0, 1, 0);
      EXPECT_TRUE(wrap_end && *wrap_end == 0) << what << " is cut at: " << (wrap_end ? wrap_end : "");
    }
  }
  free_text_tables();
  release_fonts();
  config.texture_level = level;
}

// The layout pictures one drawing routine places at fixed offsets from its
// panel's corner: part names with their places, per routine (a routine is
// the code from one definition's opening line to the next).
struct PlacedPart {
  std::string routine, name, layout;
  int x = 0, y = 0;
};

std::vector<std::vector<PlacedPart>> placed_parts_in_code() {
  const std::regex part(R"re(view_2d\.draw_part\(\s*x1 \+ (\d+),\s*y1 \+ (\d+),\s*"(\w+)",\s*(layout_\w+)\))re");
  std::vector<std::vector<PlacedPart>> routines;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(VANTARRA_SOURCE_DIR) + "/game")) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    std::vector<PlacedPart> routine;
    std::string name;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && !std::isspace(static_cast<unsigned char>(line[0])) && line.back() == '{' &&
          line.find('(') != std::string::npos) {
        if (!routine.empty()) routines.push_back(std::move(routine));
        routine.clear();
        name = entry.path().filename().string() + " " + line.substr(0, line.find('('));
      }
      if (line.find("draw_part") == std::string::npos) continue;
      std::smatch m;
      if (std::regex_search(line, m, part)) routine.push_back({name, m[3], m[4], std::stoi(m[1]), std::stoi(m[2])});
    }
    if (!routine.empty()) routines.push_back(std::move(routine));
  }
  return routines;
}

// No two pictures one routine places side by side overlap in part: one
// lying wholly inside another is a picture on its ground, and the overlaps
// the screens mean are listed with their reason.
TEST_F(GameDataKit, PicturesPlacedApartOnAPageDoNotOverlap) {
  resource_sets.load();
  load_game_resources();
  struct Meant {
    const char *first, *second, *why;
  };
  const Meant meant[] = {
      {"leaf01", "staff", "the applicant list's corner leaf is a backdrop under the first column's icon"},
  };
  std::map<std::string, const InterfaceLayout*> layouts;
  for (const InterfaceLayoutEntry& e : INTERFACE_LAYOUTS) {
    std::string name = std::string("layout_") + e.table;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    layouts[name] = e.layout;
  }
  int placed = 0;
  for (const std::vector<PlacedPart>& routine : placed_parts_in_code()) {
    struct Box {
      const PlacedPart* part;
      int x1, y1, x2, y2;  // exclusive right and bottom
    };
    std::vector<Box> boxes;
    for (const PlacedPart& p : routine) {
      const auto layout = layouts.find(p.layout);
      ASSERT_NE(layout, layouts.end()) << p.routine << ": " << p.layout;
      const LayoutPart* part = layout->second->find_part(p.name.c_str());
      ASSERT_NE(part, nullptr) << p.routine << ": " << p.layout << " " << p.name;
      boxes.push_back({&p, p.x, p.y, p.x + part->width, p.y + part->height});
      ++placed;
    }
    const auto inside = [](const Box& a, const Box& b) {
      return a.x1 >= b.x1 && a.y1 >= b.y1 && a.x2 <= b.x2 && a.y2 <= b.y2;
    };
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Box &a = boxes[i], &b = boxes[j];
        const bool overlap = std::min(a.x2, b.x2) > std::max(a.x1, b.x1) && std::min(a.y2, b.y2) > std::max(a.y1, b.y1);
        if (!overlap || inside(a, b) || inside(b, a)) continue;
        bool listed = false;
        for (const Meant& m : meant)
          listed |= (a.part->name == m.first && b.part->name == m.second) ||
                    (a.part->name == m.second && b.part->name == m.first);
        EXPECT_TRUE(listed) << a.part->routine << ": " << a.part->name << " at (" << a.x1 << ", " << a.y1 << ") and "
                            << b.part->name << " at (" << b.x1 << ", " << b.y1 << ")";
      }
  }
  EXPECT_GE(placed, 40) << "the scan of the sources found the placed pictures";
  release_game_resources();
}

// The panels' "Current activity" line shows an action's text as it stands:
// each reads as the player's words, not an animation's name cut into pieces
// ("Get on car l", "Panda lie left2back").
TEST_F(GameDataKit, EveryActionTextReadsAsWords) {
  resource_sets.load();
  load_game_resources();
  ASSERT_GT(sub_order_desc_res.count(), 800);
  const std::regex words(R"([A-Z][a-z]*( (a|[a-z']{2,}))*)");
  for (int i = 1; i <= sub_order_desc_res.count(); ++i) {
    const std::string& text = sub_order_desc_res.record(i).text;
    EXPECT_TRUE(std::regex_match(text, words)) << "action " << i - 1 << ": \"" << text << "\"";
    EXPECT_LE(text.size(), 24u) << "action " << i - 1 << ": \"" << text << "\"";
  }
}

TEST_F(GameDataKit, ManagersHaveOfficesOrdersMessagesAndMonthLongResearch) {
  resource_sets.load();
  load_game_resources();
  const auto has_point = [](int type, const char* name) {
    const ItemType& t = item_res[type];
    for (int g = 0; g < t.group_count; ++g)
      for (const ItemPart& p : t.groups[g])
        if (std::strcmp(p.name, name) == 0 && p.size == 1) return true;
    return false;
  };
  const int office = item_res.find("OFFICE");
  ASSERT_GT(office, 0);
  EXPECT_EQ(item_res[office].kind, ITEM_KIND_OFFICE);
  EXPECT_GT(item_res[office].max_live_inside, 1) << "managers share an office";
  EXPECT_TRUE(has_point(office, "USE_OFFICE"));
  EXPECT_TRUE(has_point(item_res.find("EDUCENTR"), "USE_INSPECT_EDU"));
  for (const char* order : {"ORDER_MANAGER_JOT_NOTE", "ORDER_INSPECT_ITEM", "ORDER_INSPECT_EDUCATION_CENTER",
                            "ORDER_INSPECT_ROAD", "ORDER_INSPECT_FENCE"}) {
    const std::int16_t code = order_res.find(order);
    ASSERT_NE(code, 0) << order;
    EXPECT_NE(order_desc_res.find(code, false), nullptr) << order;
  }
  const auto strings = [](const char* text) { return std::count(text, text + std::strlen(text), '%'); };
  for (const auto& [type, args] : {std::pair{32, 3}, {33, 3}, {34, 2}, {35, 2}})
    EXPECT_EQ(strings(message_res.record(type).text), args) << message_res.record(type).text;
  // A manager of middling skills needs about a game month for any subject at
  // its starting funding.
  UnitCurator manager;
  manager.diligence = 55.0f, manager.knowledge = 60.0f, manager.morale = 50.0f;
  const std::pair<int, int> tables[] = {{RESEARCH_SUBSPECIES, species_res.subspecies_count()},
                                        {RESEARCH_DISEASE, disease_res.count()},
                                        {RESEARCH_EDUCATION, education_res.count()},
                                        {RESEARCH_GOODS, goods_res.count()},
                                        {RESEARCH_ITEM, item_res.count()}};
  int researchable = 0;
  for (const auto& [kind, count] : tables)
    for (int id = 1; id <= count; ++id) {
      ResearchProject p;
      p.subject_kind = kind;
      p.subject_id = id;
      if (!p.subject().researchable()) continue;
      ++researchable;
      const float months = p.minutes_to_complete(manager, p.subject().min_funding()) / Calendar::MONTH_MINUTES;
      EXPECT_GE(months, 0.5f) << kind << " " << p.subject().name_key();
      EXPECT_LE(months, 2.0f) << kind << " " << p.subject().name_key();
    }
  EXPECT_GE(researchable, 20);
  release_game_resources();
}

// What the shared windows draw: every part the consultant window, the rename
// dialog, the notes with their goal list and the fact sheet name, a map per
// subspecies in the layout its code picks, the pictures, their texts in
// words, their help topics, names to propose, and a scenario with main and
// other goals.
// Every part of the layouts lies inside the picture it is cut from.
void expect_parts_inside_pictures(std::initializer_list<const InterfaceLayout*> layouts) {
  std::string found;
  for (const InterfaceLayout* layout : layouts)
    for (std::int32_t n = 1; n <= layout->part_count(); ++n) {
      const LayoutPart& part = *layout->part(n);
      ASSERT_TRUE(TextureManager::locate(part.texture_name, &found)) << part.texture_name;
      File tga;
      unsigned char header[18] = {};
      ASSERT_TRUE(tga.open_read(found) && tga.read(header, sizeof header)) << found;
      const int width = header[12] | header[13] << 8, height = header[14] | header[15] << 8;
      EXPECT_TRUE(part.src_x1 >= 0 && part.src_y1 >= 0 && part.src_x2 < width && part.src_y2 < height)
          << part.name << " in " << part.texture_name << " of " << width << " x " << height;
    }
}

TEST_F(GameDataKit, TheSharedWindowsFindTheirPicturesTextsNamesAndGoals) {
  resource_sets.load();
  load_game_resources();
  const auto has = [](const InterfaceLayout& layout, const std::string& part, const char* table) {
    EXPECT_NE(layout.find_part(part.c_str()), nullptr) << table << " " << part;
  };
  const auto frame = [&](const InterfaceLayout& layout, const char* stem, const char* table) {
    for (int k = 0; k <= 8; ++k) has(layout, stem + std::to_string(k), table);
  };
  const auto states = [&](const InterfaceLayout& layout, const char* stem, const char* table) {
    for (const char* s : {"U", "D", "O", "Di"}) has(layout, std::string(stem) + s, table);
  };
  for (const char* part : {"gradBg", "Frame"}) has(layout_consulin, part, "CONSULIN");
  frame(layout_renamein, "CM", "RENAMEIN");
  frame(layout_renamein, "TextBg", "RENAMEIN");
  has(layout_renamein, "TwBg", "RENAMEIN");
  states(layout_renamein, "down", "RENAMEIN");
  frame(layout_notein, "LPBg", "NOTEIN");
  frame(layout_notein, "LPBar", "NOTEIN");
  for (const char* part : {"SPBg", "box", "Cons", "Goal", "APref"}) has(layout_notein, part, "NOTEIN");
  for (const char* stem : {"Max", "Min", "Close"}) states(layout_notein, stem, "NOTEIN");
  for (int type = 1; type <= human_res.count(); ++type) has(layout_notein, "p" + std::to_string(type), "NOTEIN");
  frame(layout_repogoal, "TimeBg", "REPOGOAL");
  frame(layout_repogoal, "GTitle", "REPOGOAL");
  for (const char* part : {"TimeP", "GtitleLG", "GtitleDG"}) has(layout_repogoal, part, "REPOGOAL");
  for (const char* part : {"bg0", "bg1", "bg2", "bg3", "bg4", "leaf01"}) has(layout_adoptin, part, "ADOPTIN");
  for (const char* icon : AdoptionDistributionPanel::HABITATS) has(layout_adoptin, icon, "ADOPTIN");
  frame(layout_common, "screen", "COMMONIN");
  frame(layout_common, "PreBg", "COMMONIN");
  frame(layout_common, "InBg", "COMMONIN");
  for (const char* part : {"arrow_u", "arrow_d"}) has(layout_common, part, "COMMONIN");
  for (const char* stem : {"max", "tick", "close"}) states(layout_common, stem, "COMMONIN");
  for (int s = 1; s <= species_res.subspecies_count(); ++s) {
    const Subspecies& sub = species_res.subspecies(s);
    const bool first = AdoptionDistributionPanel::in_first_map(sub.code);
    has(first ? layout_distrib1 : layout_distrib2, sub.code, first ? "DISTRIB1" : "DISTRIB2");
    EXPECT_NE(sub.yes_no_flags1 | sub.yes_no_flags2, 0) << sub.code << " lives somewhere";
  }
  std::string found;
  const std::uint8_t saved_level = config.texture_level;
  config.texture_level = 1;  // the pictures lie in TEXTURE\, the normal level's folder
  for (const char* texture : {"CONSULIN", "RENAMEIN", "NOTEIN", "REPOGOAL", "ADOPTIN", "distrib1", "distrib2"})
    EXPECT_TRUE(TextureManager::locate(texture, &found)) << texture;
  // Every part of their layouts lies inside its picture.
  expect_parts_inside_pictures({&layout_consulin, &layout_renamein, &layout_notein, &layout_repogoal, &layout_adoptin,
                                &layout_distrib1, &layout_distrib2, &layout_common});
  config.texture_level = saved_level;
  // Names to propose: animal names, and first names of either sex and last names in every country.
  EXPECT_GE(animal_name_res.count(), 20);
  for (int c = 1; c <= country_res.count(); ++c)
    for (const char kind : {'M', 'F', 'L'}) {
      bool any = false;
      for (int i = 1; i <= unit_name_res.count(); ++i)
        any = any || (unit_name_res.record(i).country == c && unit_name_res.record(i).kind == kind);
      EXPECT_TRUE(any) << c << " " << kind;
    }
  // A scenario with main and other goals.
  bool both = false;
  for (int i = 1; i <= scenario_res.count(); ++i) {
    const Scenario& s = scenario_res.scenario(i);
    const auto main = std::count_if(s.goals.begin(), s.goals.end(), [](const ScenarioGoal& g) { return g.is_main(); });
    both = both || (main > 0 && main < static_cast<long>(s.goals.size()));
  }
  EXPECT_TRUE(both);
  // Words, not the tables' numbered fillers.
  load_text_tables();
  const std::vector<std::string> texts = {
      t_animal.text_64(), t_animal.text_65(), t_animal.text_82(), t_animal.text_84(), t_animal.text_85(),
      t_animal.text_86(), t_animal.text_87(), t_animal.text_88(), t_animal.text_89(), t_animal.text_90(),
      t_animal.text_91(), t_animal.text_92(), t_basic.renamein_1(), t_notein.text_1(), t_notein.text_4(1),
      t_report.text_95(1, 2, 3), t_report.text_96(1, 2), t_report.text_97(), t_report.text_98(),
      t_report.text_99(), t_report.text_100(), t_report.text_101(), t_report.text_102(), t_report.text_105("x"),
      t_report.text_106("x"), t_report.text_107(), t_report.text_108(), t_winlos.winlosin_16(),
      t_winlos.winlosin_17(), t_winlos.winlosin_18()};
  for (const std::string& text : texts) {
    EXPECT_FALSE(text.empty());
    for (const char* filler : {"Animal ", "Note ", "Report "}) EXPECT_NE(text.rfind(filler, 0), 0u) << text;
  }
  free_text_tables();
  help_text.load("HELP.RES");
  std::vector<std::string> topics = {"CloseD", "NoteVisi", "Expand", "Retract", "CNote", "RPDrop", "RPCon", "RPCan"};
  for (const char* icon : AdoptionDistributionPanel::HABITATS) topics.emplace_back(icon);
  for (const std::string& key : topics) EXPECT_NE(help_text.find_topic(key.c_str()), nullptr) << key;
  help_text.free();
}

// The facility screens: the item detail panel, the touring panel and the
// show window find every picture they draw inside its texture, their texts
// are words, every tooltip and hint has its help topic and every kind's
// greeting its sound.
TEST_F(GameDataKit, TheFacilityScreensFindTheirPicturesTextsHelpAndSounds) {
  resource_sets.load();
  load_game_resources();
  const auto has = [](const InterfaceLayout& layout, const std::string& part) {
    EXPECT_NE(layout.find_part(part.c_str()), nullptr) << part;
  };
  const auto frame = [&](const InterfaceLayout& layout, const char* stem) {
    for (int k = 0; k <= 8; ++k) has(layout, stem + std::to_string(k));
  };
  for (int k = 0; k <= 8; ++k) has(layout_idetaiin, "tbg" + std::to_string(k));
  for (const char* stem : {"ListBg", "BListBg", "AttriBg"}) frame(layout_idetaiin, stem);
  for (const char* part : {"leaf01", "AttriBar", "VSBarBg0", "vsbarCu"}) has(layout_idetaiin, part);
  for (int k = 0; k <= 4; ++k) has(layout_touringp, "Bg" + std::to_string(k));
  for (const char* stem : {"PreBg", "TextBg", "TextBgL"}) frame(layout_touringp, stem);
  for (const char* part : {"station", "wtrain", "pier", "boat", "entry", "select", "Tsmall", "T01S", "T02S", "Tlarge",
                           "T01L", "T02L", "Bsmall", "Blarge", "ID_0", "ID_1", "ID_2", "VolBg", "Vol", "HSBar0",
                           "HSBar1", "HSBar2", "circleU", "circleO", "circleD"})
    has(layout_touringp, part);
  for (const char* part : {"Fm0", "Fm1", "Fm2", "Fm3", "Fm4", "leaf", "sABg", "ASBg"}) has(layout_animshow, part);
  for (const char* stem : {"PwrBgL", "TxtBgDG"}) frame(layout_common, stem);
  for (const char* part : {"PwrBarL", "ListDG", "ListLG", "ListD", "ListO", "icMale", "icFeMa"}) has(layout_common, part);
  // Every button's pictures, and the tooltips to check below.
  std::vector<const Button*> buttons;
  for (const Button& b : item_detail_panel.buttons) buttons.push_back(&b);
  buttons.push_back(&touring_facility_panel.close_button);
  for (const Button& b : touring_facility_panel.train_buttons) buttons.push_back(&b);
  for (const Button& b : touring_facility_panel.boat_buttons) buttons.push_back(&b);
  buttons.push_back(&animal_show_panel.send_button);
  for (const Button* b : buttons)
    for (const ButtonPicture& picture : b->pictures)
      if (picture.picture_name[0]) has(*b->layout, picture.picture_name);
  const std::uint8_t saved_level = config.texture_level;
  config.texture_level = 1;  // the pictures lie in TEXTURE\, the normal level's folder
  for (const InterfaceLayout* layout : {&layout_idetaiin, &layout_touringp, &layout_animshow})
    EXPECT_GT(layout->part_count(), 0);
  expect_parts_inside_pictures({&layout_idetaiin, &layout_touringp, &layout_animshow, &layout_common});
  config.texture_level = saved_level;
  for (std::int16_t kind = 1; kind < 200; ++kind)
    if (const char* sound = ItemDetailPanel::kind_sound(kind); sound[0]) {
      EXPECT_NE(sound_res.find(sound), 0) << sound;
    }
  help_text.load("HELP.RES");
  std::vector<std::string> topics = {"DBTracD2", "DABTraD2", "DPillaD2", "IPillaD2", "ADPillD2", "DAPillD2",
                                     "UsedCoun", "TBTSVCin", "TBTSVCon", "TBTSAdFe", "TBTSNumT", "TBBSVCin",
                                     "TBBSVCon", "TBBSAdFe", "TBBSNumB", "TBT_Open", "TBT_IncS", "TBT_DecS",
                                     "TBT_DirN", "TBT_DirR", "TBB_Open", "ATAnimal"};
  for (const Button* b : buttons) {
    if (b->tooltip_kind == 1) topics.emplace_back(b->tooltip_topic);
    if (b->disabled_tooltip_topic[0]) topics.emplace_back(b->disabled_tooltip_topic);
  }
  for (const std::string& key : topics) EXPECT_NE(help_text.find_topic(key.c_str()), nullptr) << key;
  help_text.free();
  load_text_tables();
  const std::vector<std::string> texts = {
      t_idetai.text_1(),  t_idetai.text_2(),  t_idetai.text_3(),  t_idetai.text_5(),   t_idetai.text_11(),
      t_idetai.text_12(), t_idetai.text_14(5), t_idetai.text_15(), t_inter.text_95(),   t_tourin.text_1(1),
      t_tourin.text_2(1), t_tourin.text_3(0), t_tourin.text_4(),  t_tourin.text_9(),   t_tourin.text_10(),
      t_anshow.text_1(),  t_anshow.text_2(),  t_anshow.text_3(),  t_anshow.text_4(),   t_anshow.text_5(),
      t_anshow.text_6(),  t_anshow.text_7(),  t_anshow.text_8(),  t_anshow.text_10(1), t_anshow.text_11(4)};
  for (const std::string& text : texts) {
    EXPECT_FALSE(text.empty());
    for (const char* filler : {"Item detail ", "Tour ", "Animal show "}) EXPECT_NE(text.rfind(filler, 0), 0u) << text;
  }
  EXPECT_STREQ(t_anshow.text_11(4), "Performing");
  EXPECT_STREQ(t_tourin.text_1(1), "Open");
  free_text_tables();
  release_game_resources();
  resource_sets.release();
}

// The goods list and the animal toy window: every picture they draw lies in
// its texture, with a picture for every goods and a toy picture for every
// subspecies (and the two female deer); a gift shop and a food stall sell
// their goods; the texts are words and every tooltip has its help topic.
TEST_F(GameDataKit, TheGoodsListAndTheToyWindowFindTheirPicturesTextsAndHelp) {
  resource_sets.load();
  load_game_resources();
  const auto has = [](const InterfaceLayout& layout, const std::string& part) {
    EXPECT_NE(layout.find_part(part.c_str()), nullptr) << part;
  };
  for (int k = 0; k <= 4; ++k) has(layout_goodlist, "GlFm" + std::to_string(k));
  for (const char* stem : {"PreBg", "barDG", "barLG", "TxtBgDG", "TxtBgLG", "GiFm"})
    for (int k = 0; k <= 8; ++k) has(layout_goodlist, stem + std::to_string(k));
  for (const char* part : {"leaf", "GoodName", "cbox_DG", "cbox_LG", "costicon", "salemon", "Edfood", "Eddrink",
                           "Edgift", "progres0", "progres1", "progres2", "tube1", "tube2", "tube3", "tick"})
    has(layout_goodlist, part);
  for (const char* part : {"Fm0", "Fm4", "leaf", "sABg", "cbox_sLG", "cbox_sDG", "ORbar_T", "ORbar_DG", "ORbar_LG"})
    has(layout_animshow, part);
  for (int k = 0; k <= 8; ++k) has(layout_animshow, "SaBgBot" + std::to_string(k));
  for (const char* part : {"PwrBarM", "PreBg4", "InBg4"}) has(layout_common, part);
  for (int i = 1; i <= goods_res.count(); ++i) has(layout_reseprev, goods_res.record(static_cast<std::int16_t>(i)).code);
  for (int s = 1; s <= species_res.subspecies_count(); ++s)
    has(layout_goodanim, species_res.subspecies(static_cast<std::int16_t>(s)).code);
  for (int s : {10, 11}) has(layout_goodanim, std::string(species_res.subspecies(static_cast<std::int16_t>(s)).code) + "F");
  // A gift shop and a food stall with their goods, among them goods still to research.
  bool gift = false, food = false, researched_later = false;
  for (int i = 1; i <= goods_res.count(); ++i) {
    const GoodsType& g = goods_res.record(static_cast<std::int16_t>(i));
    const std::int16_t kind = g.selling_item_kind;
    gift = gift || (kind == GoodsPanel::GIFT_SHOP_KIND && g.kind == GOODS_GIFT);
    food = food || g.kind == GOODS_FOOD;
    researched_later = researched_later || g.research_speed > 0;
    bool sold = false;
    for (int t = 1; t <= item_res.count() && !sold; ++t) sold = item_res[t].kind == kind && item_res[t].item_class == 31;
    EXPECT_TRUE(sold) << g.code << " has a shop to sell it";
  }
  EXPECT_TRUE(gift && food && researched_later);
  EXPECT_NE(goods_res.stuffed_toy(), 0);
  // Every button's pictures, and the tooltips to check below.
  GoodsPanel& goods = goods_panel;
  std::vector<const Button*> buttons = {&goods.ok_button, &goods.toy_panel.rows[0], &goods.toy_panel.rows[1],
                                        &goods.toy_panel.ticks[0], &goods.toy_panel.crosses[0]};
  for (const Button& b : goods.buttons) buttons.push_back(&b);
  for (const Button& b : goods.toy_panel.buttons) buttons.push_back(&b);
  for (const Button* b : buttons) {
    EXPECT_EQ(b->created, 1);
    for (const ButtonPicture& picture : b->pictures)
      if (picture.picture_name[0]) has(*b->layout, picture.picture_name);
  }
  for (const char* part : {"GList_U", "GList_D", "GList_O", "GList_Di"}) has(layout_goodlist, part);
  const std::uint8_t saved_level = config.texture_level;
  config.texture_level = 1;  // the pictures lie in TEXTURE\, the normal level's folder
  expect_parts_inside_pictures({&layout_goodlist, &layout_goodanim, &layout_animshow, &layout_common});
  config.texture_level = saved_level;
  help_text.load("HELP.RES");
  std::vector<std::string> topics = {"GoodsDes", "GoodChe", "ORepu", "ARepu", "SRepu", "TRepu", "AnRepu"};
  for (const Button* b : buttons)
    if (b->tooltip_kind == 1) topics.emplace_back(b->tooltip_topic);
  for (const std::string& key : topics) EXPECT_NE(help_text.find_topic(key.c_str()), nullptr) << key;
  help_text.free();
  load_text_tables();
  const std::vector<std::string> texts = {
      t_good.text_1(),  t_good.text_2(),  t_good.text_3(),  t_good.text_4(),  t_good.text_5(),
      t_good.text_6(),  t_good.text_7(),  t_good.text_8("Leo"), t_good.text_9(), t_good.text_10(),
      t_good.text_11(), t_good.text_12(), t_good.text_13(), t_good.text_14(), t_report.text_173()};
  const std::regex filler(R"((Goods|Report) \d+)");
  for (const std::string& text : texts) EXPECT_FALSE(text.empty() || std::regex_match(text, filler)) << text;
  EXPECT_EQ(texts[7], "Leo Stuffed Toy");
  free_text_tables();
  release_game_resources();
  resource_sets.release();
}

// Photos: every subject bit names a subspecies of the animal the scenario
// constant speaks of, the shutter has its sound and the recording window
// all its pictures.
TEST_F(GameDataKit, PhotoSubjectsTheShutterAndTheRecordingWindowAreThere) {
  resource_sets.load();
  load_game_resources();
  const char* const subject_species[PHOTO_SUBJECT_COUNT] = {"ELEPHANT", "GIRAFFE", "HIPPO",   "KANGAROO",
                                                            "GORILLA",  "LION",    "MANDRILL", "OSTRICH",
                                                            "PENGUIN",  "RHINO",   "CHEETAH",  "BEAR"};
  for (int k = 0; k < PHOTO_SUBJECT_COUNT; ++k) {
    const std::int16_t number = PHOTO_SUBJECT_SUBSPECIES[k];
    ASSERT_LE(number, species_res.subspecies_count()) << k;
    EXPECT_STREQ(species_res.species(species_res.subspecies(number).species).code, subject_species[k]) << number;
  }
  EXPECT_NE(sound_res.find("I_PHOTO"), 0);
  std::vector<std::string> parts = {"frame"};
  for (const char* button : {"Close", "rec", "stop", "yint", "nint"})
    for (int s = 0; s < 4; ++s) {
      const bool close = button[0] == 'C';
      const char* const close_states[] = {"U", "D", "O", "Di"};
      const char* const states[] = {"out", "down", "over", "dis"};
      parts.push_back(std::string(button) + (close ? close_states[s] : states[s]));
    }
  for (const std::string& name : parts) {
    const LayoutPart* part = layout_videocap.find_part(name.c_str());
    ASSERT_NE(part, nullptr) << name;
    EXPECT_TRUE(Util::file_exists((std::string("TEXTURE\\") + part->texture_name + ".TGA").c_str())) << name;
  }
  release_game_resources();
}

// The animal panel: every picture its buttons, rows, frames and marks name,
// the icon of every animal model the list can show (names the layout can
// hold) and of every item kind that holds animals, inside the picture;
// its texts in words, and its help topics.
TEST_F(GameDataKit, TheAnimalPanelFindsItsPicturesTextsAndHelp) {
  resource_sets.load();
  load_game_resources();
  const auto has = [](const std::string& part) { EXPECT_NE(layout_animalin.find_part(part.c_str()), nullptr) << part; };
  for (const char* stem : {"list", "last", "Next", "consul", "sci", "Theatr", "Profil", "Remove", "first", "third",
                           "Rename", "prop", "attr", "pref", "Max", "ThOk", "ThNo"})
    for (const char* state : {"U", "D", "O", "Di"}) has(std::string(stem) + state);
  for (const char* stem : {"NameBar", "TextBg", "PreBg", "InBg", "AdTitle", "theater"})
    for (int k = 0; k <= 8; ++k) has(stem + std::to_string(k));
  for (const char* part : {"closeU", "closeD", "closeO", "bg01", "bg02N", "bg03N", "bg04N", "bg02b", "leafbg", "leaf0",
                           "ABg", "PreTitle", "alistDa", "alistLi", "alistD", "alistO", "MaleS", "FemaleS", "AHappy",
                           "PowerBgS", "PowerS", "Power", "theat", "theatL", "theatD", "theatO", "_", "_Emperor"})
    has(part);
  for (const std::int16_t kind : {85, 90, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 167})
    has(AnimalPanel::inside_kind(kind).icon);
  for (int m = 1; m <= model_species_res.count(); ++m) {
    const ModelSpeciesRecord& r = model_species_res.record(m);
    for (const char sex : {'M', 'F'}) {
      const std::string icon = AnimalPanel::model_icon_name(r.model_name, r.age_group, r.subspecies, sex);
      if (icon.size() <= 8) has(icon);  // longer names cannot be layout names
    }
  }
  std::string found;
  const std::uint8_t saved_level = config.texture_level;
  config.texture_level = 1;
  ASSERT_TRUE(TextureManager::locate("ANIMALIN", &found));
  File tga;
  unsigned char header[18] = {};
  ASSERT_TRUE(tga.open_read(found) && tga.read(header, sizeof header)) << found;
  const int width = header[12] | header[13] << 8, height = header[14] | header[15] << 8;
  for (std::int32_t n = 1; n <= layout_animalin.part_count(); ++n) {
    const LayoutPart& part = *layout_animalin.part(n);
    EXPECT_TRUE(part.src_x1 >= 0 && part.src_y1 >= 0 && part.src_x2 < width && part.src_y2 < height) << part.name;
  }
  config.texture_level = saved_level;
  load_text_tables();
  std::vector<std::string> texts = {t_animal.text_24(),  t_animal.text_25(),  t_animal.text_79(),  t_animal.text_80(),
                                    t_animal.text_81(),  t_animal.text_93(),  t_animal.text_95(),  t_animal.text_155(),
                                    t_animal.text_156(), t_animal.text_157(), t_basic.zooview_2("a", "b")};
  for (std::int16_t id = 96; id <= 103; ++id) texts.emplace_back(t_animal.text(id));
  for (int key = 1; key <= 4; ++key) texts.emplace_back(t_animal.keyed_text("SORT", key));
  for (const std::string& text : texts) {
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text.rfind("Animal ", 0), 0u) << text;
  }
  free_text_tables();
  help_text.load("HELP.RES");
  for (const char* key :
       {"AList",    "AListDi",  "PAnimal",  "NAnimal",  "LASort",   "NASort",   "AConsult", "AConsulD", "AConsulN",
        "ASci",     "aSciD",    "SendThea", "SendTheD", "SendThD0", "SendThD1", "SendThD2", "SendThD3", "SendThD4",
        "SendThD5", "AProf",    "AProfD",   "AProfDF",  "ReAnimal", "ReAnimaD", "AniFirsV", "AniFirsD", "AniThirV",
        "AniThirD", "RenameAn", "RenameAD", "AProp",    "AAttr",    "APref",    "ANote",    "Anim1S1D", "Anim2S1D",
        "Anim3S1D", "Anim4S1D", "Anim5S1D", "AFollow",  "ASortBar", "TheaOk",   "TheaNOk"})
    EXPECT_NE(help_text.find_topic(key), nullptr) << key;
  help_text.free();
  release_game_resources();
}

// What the staff panel and the job description draw and say: every picture
// their code names, cut from a picture that is there, their texts in words,
// their help topics, a description and a picture per staff kind, and a
// portrait's idle for every staff model.
TEST_F(GameDataKit, TheStaffPanelFindsItsPicturesTextsHelpAndPortraits) {
  resource_sets.load();
  load_game_resources();
  const auto has = [](const InterfaceLayout& layout, const std::string& part, const char* table) {
    EXPECT_NE(layout.find_part(part.c_str()), nullptr) << table << " " << part;
  };
  for (const char* stem : {"skill", "raise", "rese", "task", "cage", "rename", "info", "fire", "first", "third", "list",
                           "plus", "minus", "down", "point"})
    for (const char* s : {"U", "D", "O", "Di"}) has(layout_staffin, std::string(stem) + s, "STAFFIN");
  for (const char* part : {"SlistDa", "SlistLi", "SlistD", "SlistO", "SlistT", "energy", "morale", "punchS",
                           "cropline", "SBg", "Power"})
    has(layout_staffin, part, "STAFFIN");
  has(layout_stafinfo, "frame", "STAFINFO");
  for (int kind = 2; kind <= 11; ++kind) has(layout_stafinfo, std::to_string(kind), "STAFINFO");
  for (const char* part : {"bg01", "bg02a", "bg02b", "bg02c", "leaf0", "leafbg", "PreTitle", "consulU", "consulD",
                           "consulO", "consulDi"})
    has(layout_animalin, part, "ANIMALIN");
  for (int k = 0; k <= 8; ++k)
    for (const char* frame : {"AdTitle", "TextBg"}) has(layout_animalin, frame + std::to_string(k), "ANIMALIN");
  for (const char* part : {"prevu", "prevd", "prevo", "nextu", "nextd", "nexto", "closeU"})
    has(layout_common, part, "COMMONIN");
  std::string found;
  const std::uint8_t saved_level = config.texture_level;
  config.texture_level = 1;
  for (const InterfaceLayout* layout : {&layout_staffin, &layout_stafinfo, &layout_animalin, &layout_common})
    for (std::int32_t n = 1; n <= layout->part_count(); ++n) {
      const LayoutPart& part = *layout->part(n);
      ASSERT_TRUE(TextureManager::locate(part.texture_name, &found)) << part.texture_name;
      File tga;
      unsigned char header[18] = {};
      ASSERT_TRUE(tga.open_read(found) && tga.read(header, sizeof header)) << found;
      const int width = header[12] | header[13] << 8, height = header[14] | header[15] << 8;
      EXPECT_TRUE(part.src_x2 < width && part.src_y2 < height) << part.name << " in " << part.texture_name;
    }
  config.texture_level = saved_level;
  // A description and a name for every staff kind, and each staff model's
  // animations have the portrait's idle.
  for (int kind = 2; kind <= 11; ++kind) {
    const PersonType& type = human_res.record(kind);
    EXPECT_GT(std::strlen(type.description), 80u) << type.code;
    EXPECT_GT(std::strlen(type.name), 2u) << type.code;
  }
  int staff_models = 0;
  for (int m = 1; m <= model_human_res.count(); ++m) {
    const HumanModelRecord& r = model_human_res.record(m);
    if (r.person_type < 2 || r.person_type > 11) continue;
    ++staff_models;
    ASSERT_TRUE(r.model_number >= 1 && r.model_number <= model_res.count()) << r.model_name;
    AnimationEntry* idle = animation_res.find_entry(model_res[r.model_number].animation_group, 330, 0);
    ASSERT_NE(idle, nullptr) << r.model_name;
    EXPECT_STREQ(idle->anim_name, "BIG_HEAD_IDLE") << r.model_name;
  }
  EXPECT_GE(staff_models, 10);
  load_text_tables();
  const std::vector<std::string> texts = {
      t_stafin.text_1(),  t_stafin.text_2(),  t_stafin.text_4(),  t_stafin.text_5(),  t_stafin.text_6(),
      t_stafin.text_33(), t_stafin.text_35(), t_stafin.text_36(), t_stafin.text_37(), t_stafin.text_38(),
      t_stafin.text_43(1), t_stafin.text_47(), t_stafin.text_48(), t_basic.text_50(), t_basic.zooview_1("a", "b")};
  const std::regex filler("Staff [0-9]+.*");
  for (const std::string& text : texts) {
    EXPECT_FALSE(text.empty());
    EXPECT_FALSE(std::regex_match(text, filler)) << text;
  }
  EXPECT_NE(std::string(t_stafin.text_43(3)).find('3'), std::string::npos);
  free_text_tables();
  help_text.load("HELP.RES");
  for (const char* key : {"SRaise", "SRese", "STask", "SSkill", "SReseD", "SCage", "SRename", "SRenameD", "AConsult",
                          "AConsulD", "AConsulN", "SInfo", "SInfoD", "SInfoD2", "SFire", "SFireD", "StaFirsV",
                          "StaFirsD", "StaThirV", "StaThirD", "SList", "SListDi", "PStaff", "NStaff", "SPlus", "SMinus",
                          "SListB", "SMor", "SDil", "SFollow", "CloseD", "Staf1S1D", "Staf2S1D", "Staf3S1D",
                          "Staf4S1D"})
    EXPECT_NE(help_text.find_topic(key), nullptr) << key;
  help_text.free();
  release_game_resources();
}

// What the adoption screen and the animal pages draw and say: the catalogue's
// and the pages' pictures cut from pictures that are there, their texts in
// words (every keyed row the pages ask for), the help topics, a subspecies
// liking something of every category, a friend for it, and a model with two
// user skins.
TEST_F(GameDataKit, TheAdoptionScreenAndTheAnimalPagesFindTheirPicturesTextsAndHelp) {
  TempRoot own;  // a whole tree of its own: another test takes the user pictures away
  copy_game_data_tree(own.path());
  resource_sets.load();
  load_game_resources();
  const auto has = [](const InterfaceLayout& layout, const std::string& part, const char* table) {
    EXPECT_NE(layout.find_part(part.c_str()), nullptr) << table << " " << part;
  };
  for (const char* stem : {"male", "female", "tick"})
    for (const char* state : {"U", "D", "O", "Di"}) has(layout_adoptin, std::string(stem) + state, "ADOPTIN");
  for (const char* frame : {"choseBg", "txtbg2_", "PreBg", "TextBg"})
    for (int k = 0; k <= 8; ++k) has(layout_adoptin, frame + std::to_string(k), "ADOPTIN");
  for (const char* part : {"ChoseABg", "frameD", "frameO", "1024bg0", "1024bg1", "1024bg2", "1024bg3", "1024bg4",
                           "bg0", "bg1", "bg2", "bg3", "bg4", "leaf01"})
    has(layout_adoptin, part, "ADOPTIN");
  const char* const PREFERENCE_PICTURES[] = {"mild",     "medium",   "serious",  "geo_flat", "geo_hill",
                                             "geo_moun", "priv_mil", "priv_med", "priv_ser", "pf_sp_sm",
                                             "pf_sp_me", "pf_sp_lg", "pf_sol",   "pf_sgrp",  "pf_lgrp"};
  for (const char* part : PREFERENCE_PICTURES) {
    has(layout_animalin, part, "ANIMALIN");
    has(layout_notein, part, "NOTEIN");
  }
  for (int k = 0; k <= 8; ++k) has(layout_animalin, "PowerBg" + std::to_string(k), "ANIMALIN");
  for (const char* part : {"OPower", "DoRese", "minusU", "transU", "sciU", "propU", "prefU", "maleS", "femaleS"})
    has(layout_animalin, part, "ANIMALIN");
  std::string found;
  const std::uint8_t saved_level = config.texture_level;
  config.texture_level = 1;
  std::map<std::string, std::pair<int, int>> sizes;  // each picture's width and height
  for (const InterfaceLayout* layout : {&layout_adoptin, &layout_animalin, &layout_notein}) {
    for (std::int32_t n = 1; n <= layout->part_count(); ++n) {
      const LayoutPart& part = *layout->part(n);
      if (!sizes.count(part.texture_name)) {
        ASSERT_TRUE(TextureManager::locate(part.texture_name, &found)) << part.texture_name;
        File tga;
        unsigned char header[18] = {};
        ASSERT_TRUE(tga.open_read(found) && tga.read(header, sizeof header)) << found;
        sizes[part.texture_name] = {header[12] | header[13] << 8, header[14] | header[15] << 8};
      }
      const auto [width, height] = sizes[part.texture_name];
      EXPECT_TRUE(part.src_x1 >= 0 && part.src_y1 >= 0 && part.src_x2 < width && part.src_y2 < height) << part.name;
    }
  }
  config.texture_level = saved_level;
  // A subspecies that likes something of every category, and an "OK" friend.
  bool every_category = false, a_friend = false;
  for (std::int16_t s = 1; s <= species_res.subspecies_count(); ++s) {
    const Subspecies& sub = species_res.subspecies(s);
    bool all = true;
    for (const char* category : LIKED_CATEGORIES) all = all && count_liked(sub, category) > 0;
    every_category = every_category || all;
    for (std::int16_t j = 1; j <= species_res.subspecies_count(); ++j)
      a_friend = a_friend || (j != s && species_res.relation_of(j, s) == RELATION_OK);
  }
  EXPECT_TRUE(every_category);
  EXPECT_TRUE(a_friend);
  int skinned = 0;
  for (int m = 1; m <= model_species_res.count(); ++m) skinned += model_species_res.record(m).skin_count() >= 2 ? 1 : 0;
  EXPECT_GE(skinned, 2) << "two model records with two user skins";
  load_text_tables();
  const auto in_words = [](const std::string& text) {
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text.rfind("Animal ", 0), 0u) << text;
    EXPECT_NE(text.rfind("Note ", 0), 0u) << text;
    EXPECT_EQ(text.find('#'), std::string::npos) << text;
  };
  for (std::int16_t id : {27, 31, 33, 34, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 73, 74, 75, 76,
                          77, 78, 94, 104, 152, 153, 154})
    in_words(t_animal.text(id));
  in_words(t_animal.text_32("Flu"));
  in_words(t_animal.text_105("Giraffe"));
  in_words(t_notein.text_5());
  const struct {
    const char* key;
    int last;
  } KEYED[] = {{"PROPERTY", 11}, {"PROPH", 11}, {"ATTRIB", 12}, {"ATTRIBH", 12}, {"TBUBBLE", 10}, {"PREF", 13},
               {"PREFH", 13}};
  for (const auto& k : KEYED)
    for (int i = 1; i <= k.last; ++i) in_words(t_animal.keyed_text(k.key, i));
  free_text_tables();
  help_text.load("HELP.RES");
  for (const char* key : {"AdoptM", "AdoptF", "ADConfir", "ADel", "AAdj", "ASci", "AProp", "AAttr", "APref", "ANote",
                          "NeedResC"})
    EXPECT_NE(help_text.find_topic(key), nullptr) << key;
  help_text.free();
  release_game_resources();
  resource_sets.release();
}

}  // namespace

// What the research tab and the research centre draw and say: every picture
// part cut from a picture that is there, a picture and a description for
// every subject open to research, the managers' portraits and the limit's
// mark, the texts in words with their figures, and the help topics.
TEST_F(GameDataKit, TheResearchScreensFindTheirPicturesSubjectsTextsAndHelp) {
  resource_sets.load();
  load_game_resources();
  const auto has = [](const InterfaceLayout& layout, const std::string& part, const char* table) {
    EXPECT_NE(layout.find_part(part.c_str()), nullptr) << table << " " << part;
  };
  for (const char* stem : {"add_", "remove_", "NextBu", "PrevBu", "ReDesc", "bnback", "Close"})
    for (const char* s : {"U", "D", "O"}) has(layout_resecent, std::string(stem) + s, "RESECENT");
  for (const char* part : {"add_di", "removeDs", "NextBuDi", "PrevBuDi", "ReDescDi", "bnbackDi", "CloseDi", "R_G_Bg",
                           "Fund", "FundBar0", "FundBar1", "FundBar2", "progress", "powerLBg", "powerL", "REnd",
                           "Screen_O", "Rare", "Fatal", "Contagto", "Duration", "Price", "FenceSth", "Decor",
                           "PowerBg", "Power", "Clock", "H_Name", "H_Know", "H_Dili", "H_Mora", "R_Name", "DescBox0",
                           "DescBox1", "DescBox2", "icnAnim", "icnCure", "icnEduca", "icnFood", "icnDrink", "icnGoods",
                           "icnFence", "icnItem", "VSBar0U", "VSBarBg0"})
    has(layout_resecent, part, "RESECENT");
  for (int k = 0; k <= 4; ++k) has(layout_resecent, "RSBg" + std::to_string(k), "RESECENT");
  for (int k = 0; k <= 8; ++k)
    for (const char* frame : {"PreBg", "TextBg", "screen"}) has(layout_resecent, frame + std::to_string(k), "RESECENT");
  for (const char* prefix : {"G_", "DG_", "O_", "D_"})
    for (int k = 0; k <= 10; ++k) has(layout_resecent, research_row_part(prefix, k), "RESECENT");
  has(layout_reseprev, "Prohibit", "RESEPREV");
  for (int type = PERSON_FACILITY_MANAGER; type <= PERSON_EDUCATION_DIRECTOR; ++type)
    if (type != PERSON_TOUR_GUIDE) has(layout_reseprev, human_res.record(type).code, "RESEPREV");
  const std::pair<int, int> tables[] = {{RESEARCH_SUBSPECIES, species_res.subspecies_count()},
                                        {RESEARCH_DISEASE, disease_res.count()},
                                        {RESEARCH_EDUCATION, education_res.count()},
                                        {RESEARCH_GOODS, goods_res.count()},
                                        {RESEARCH_ITEM, item_res.count()}};
  for (const auto& [kind, count] : tables)
    for (int id = 1; id <= count; ++id) {
      const ResearchSubject subject{kind, id};
      if (!subject.researchable()) continue;
      const std::string picture = std::string(subject.picture_name()).substr(0, 8);
      has(layout_reseprev, picture, "RESEPREV");
      EXPECT_NE(subject.description(), nullptr) << subject.name_key();
      EXPECT_NE(research_kind_icon(subject), nullptr) << subject.name_key();
      EXPECT_GT(subject.max_funding(), subject.min_funding()) << subject.name_key();
    }
  std::string found;
  const std::uint8_t saved_level = config.texture_level;
  config.texture_level = 1;
  for (const InterfaceLayout* layout : {&layout_resecent, &layout_reseprev})
    for (std::int32_t n = 1; n <= layout->part_count(); ++n) {
      const LayoutPart& part = *layout->part(n);
      ASSERT_TRUE(TextureManager::locate(part.texture_name, &found)) << part.texture_name;
      File tga;
      unsigned char header[18] = {};
      ASSERT_TRUE(tga.open_read(found) && tga.read(header, sizeof header)) << found;
      const int width = header[12] | header[13] << 8, height = header[14] | header[15] << 8;
      EXPECT_TRUE(part.src_x2 < width && part.src_y2 < height) << part.name << " in " << part.texture_name;
    }
  config.texture_level = saved_level;
  load_text_tables();
  std::vector<std::string> texts = {t_resear.text_2(),  t_resear.text_3(),  t_resear.text_4(),  t_resear.text_6(),
                                    t_resear.text_7(),  t_resear.text_10(), t_resear.text_12(), t_resear.text_13(),
                                    t_resear.text_14(), t_resear.text_15(), t_resear.text_26(), t_resear.text_27(),
                                    t_resear.text_28(), t_resear.text_29(), t_resear.text_30(), t_resear.text_31(),
                                    t_resear.text_32(), t_resear.text_33(), t_resear.text_34(), t_resear.text_48(),
                                    t_resear.help_11()};
  for (std::int8_t f = 1; f <= RESEARCH_FILTER_COUNT; ++f) texts.push_back(t_resear.filter(f));
  const std::regex filler("Research( help)? [0-9]+.*");
  for (const std::string& text : texts) {
    EXPECT_FALSE(text.empty());
    EXPECT_FALSE(std::regex_match(text, filler)) << text;
  }
  // The figures the texts are given show.
  EXPECT_NE(std::string(t_resear.research_5(1.8f)).find("1.8"), std::string::npos);
  EXPECT_NE(std::string(t_resear.research_11("Ann")).find("Ann"), std::string::npos);
  EXPECT_NE(std::string(t_resear.help_1("Lion", 37)).find("37"), std::string::npos);
  EXPECT_NE(std::string(t_resear.help_1("Lion", 37)).find("Lion"), std::string::npos);
  EXPECT_STRNE(t_resear.help_2(-1), t_resear.help_2(0));
  EXPECT_STRNE(t_resear.help_3(-1), t_resear.help_3(0));
  EXPECT_NE(std::string(t_resear.help_4(30)).find("30"), std::string::npos);
  EXPECT_NE(std::string(t_resear.help_5("$4")).find("$4"), std::string::npos);
  for (const auto& text : {std::string(t_resear.help_6(41)), std::string(t_resear.help_7(41)),
                           std::string(t_resear.help_8(41)), std::string(t_resear.help_9(41)),
                           std::string(t_resear.help_10(41)), std::string(t_resear.help_12(41))})
    EXPECT_NE(text.find("41"), std::string::npos) << text;
  free_text_tables();
  help_text.load("HELP.RES");
  for (const char* key : {"ReseInfo", "ReseDrop", "REnd", "ReReAdd", "ReReRemo", "ReReReDs", "NReseFil", "PReseFil",
                          "ReReDesc", "ReReIncF", "ReReDecF", "AddRese", "CLoRese", "NextRese", "PrevRese", "RepoRese"})
    EXPECT_NE(help_text.find_topic(key), nullptr) << key;
  help_text.free();
  release_game_resources();
}
