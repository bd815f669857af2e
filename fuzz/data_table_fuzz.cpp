// Game-data tables from arbitrary dBASE bytes: a table that fits a loader's
// count width and field length loads; none reads past its records.
#include <cstddef>
#include <cstdint>

#include "engine/core/dbf_table.h"
#include "game/data/advice_res.h"
#include "game/data/animal_name_res.h"
#include "game/data/award_res.h"
#include "game/data/bounding_sphere_res.h"
#include "game/data/biome_res.h"
#include "game/data/country_res.h"
#include "game/data/disease_res.h"
#include "game/data/education_res.h"
#include "game/data/goods_res.h"
#include "game/data/human_res.h"
#include "game/data/media_res.h"
#include "game/data/message_res.h"
#include "game/data/model_human_res.h"
#include "game/data/model_species_res.h"
#include "game/data/order_desc_res.h"
#include "game/data/species_res.h"
#include "game/data/sub_order_desc_res.h"
#include "game/data/task_desc_res.h"
#include "game/data/terrain_res.h"
#include "game/data/thought_bubble_res.h"
#include "game/data/tips_res.h"
#include "game/messages/message_format.h"
#include "game/units/unit_name_res.h"
#include "game/zoo/road_res.h"
#include "game/zoo/zoo_name_res.h"
#include "platform/window/message_box.h"

namespace {

// Stands in for the player: whatever box a loader raises gets no as its answer, and the run goes
// on without a window.
platform::BoxAnswer answer_no(const platform::MessageBoxRequest&) { return platform::BoxAnswer::no; }

// Loads one table into a fresh object and drops it on return, so no state passes between the
// calls. The fit check comes first because a loader is only given tables with its own record
// length and a count its width can hold.
template <typename Res>
void load_if_fits(DbfTable& table, const char* name, CountWidth width) {
  // An empty text means the table fits; any other text is the reason it does not, and such a table
  // is skipped, not counted as a failure.
  if (!table_fit_error(table, name, Res::RECORD_LENGTH, width).empty()) return;
  Res res;
  res.load(table);
  // Records are numbered from 1, so the first one must carry the number 1. An empty table has no
  // record 1 to ask for, hence the count test before it.
  if (res.count() > 0 && res.record(1).number != 1) __builtin_trap();
  // Compiled only for types whose find takes a text, so one template serves tables with and
  // without such a lookup. The result is dropped: found and not found are both fine.
  if constexpr (requires { res.find(""); }) res.find("CODE");
}

// Runs one loader step when the table fits its field length and count width.
template <typename Load>
void step_if_fits(DbfTable& table, int length, CountWidth width, Load load) {
  // Unlike load_if_fits, this leaves the object with the caller, so several steps can fill it in
  // turn. A step that does not fit is passed over, and the object keeps what it had.
  if (table_fit_error(table, "TABLE", length, width).empty()) load(table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::set_message_box_hook(answer_no);  // an advice condition that does not compile warns
  DbfTable table;
  if (!table.open_memory(data, size)) return 0;
  // The width differs by table: with bits8 the count has to fit a byte, with bits16 two bytes.
  // Several of these loads can run on one input if the record lengths agree.
  load_if_fits<BiomeRes>(table, "BIOME", CountWidth::bits16);
  load_if_fits<AdviceRes>(table, "ADVICE", CountWidth::bits16);
  load_if_fits<CountryRes>(table, "COUNTRY", CountWidth::bits16);
  load_if_fits<AnimalNameRes>(table, "ANAME", CountWidth::bits16);
  load_if_fits<MediaRes>(table, "MEDIA", CountWidth::bits8);
  load_if_fits<TaskDescRes>(table, "TDESC", CountWidth::bits16);
  load_if_fits<GoodsRes>(table, "GOODS", CountWidth::bits16);
  load_if_fits<DiseaseRes>(table, "DISEASE", CountWidth::bits8);
  load_if_fits<UnitNameRes>(table, "UNAME", CountWidth::bits16);
  // Message texts from the table, formatted with too few and with typed arguments.
  if (table_fit_error(table, "MESSAGE", MessageRes::RECORD_LENGTH, CountWidth::bits32).empty()) {
    MessageRes messages;
    messages.load(table);
    // One text, one whole number and one fraction, so a format meets arguments that match its type
    // as well as ones that do not.
    const MessageArg args[] = {"name", 12, 0.5};
    for (int i = 1; i <= messages.count(); ++i) {
      format_message_text(messages.record(i).text, {});
      format_message_text(messages.record(i).text, args);
    }
  }

  // The same table read by each loader of the multi-table objects, each
  // later step finding its codes in what the earlier steps read.
  SpeciesRes species;
  // The order runs from types to species to subspecies to relations. An earlier step may have been
  // skipped, so a later one must also cope with codes that are not found.
  step_if_fits(table, SpeciesRes::SPECTYPE_LENGTH, CountWidth::bits8,
               [&](DbfTable& t) { species.load_types(t); });
  step_if_fits(table, SpeciesRes::SPECIES_LENGTH, CountWidth::bits16,
               [&](DbfTable& t) { species.load_species(t); });
  step_if_fits(table, SpeciesRes::SUBSPEC_LENGTH, CountWidth::bits16,
               [&](DbfTable& t) { species.load_subspecies(t, nullptr, nullptr, SpeciesSettings{}); });
  step_if_fits(table, 0, CountWidth::bits16, [&](DbfTable& t) { species.load_relations(t); });
  // The body runs only when there is at least one subspecies, so the second number, 1, is within
  // the count too.
  for (int i = 1; i <= species.subspecies_count(); ++i) species.kills(i, 1);

  HumanRes human;
  step_if_fits(table, HumanRes::RECORD_LENGTH, CountWidth::bits32,
               [&](DbfTable& t) { human.load(t, nullptr, nullptr); });
  // Groups, classes, types and awards fill one object in this order, the same scheme as for the
  // species.
  AwardRes awards;
  step_if_fits(table, AwardRes::GROUP_LENGTH, CountWidth::bits16,
               [&](DbfTable& t) { awards.load_groups(t); });
  step_if_fits(table, AwardRes::CLASS_LENGTH, CountWidth::bits16,
               [&](DbfTable& t) { awards.load_classes(t); });
  step_if_fits(table, AwardRes::TYPE_LENGTH, CountWidth::bits16, [&](DbfTable& t) { awards.load_types(t); });
  step_if_fits(table, AwardRes::AWARD_LENGTH, CountWidth::bits16,
               [&](DbfTable& t) { awards.load_awards(t); });
  EducationRes education;
  step_if_fits(table, EducationRes::TYPE_LENGTH, CountWidth::bits8,
               [&](DbfTable& t) { education.load_types(t); });
  step_if_fits(table, EducationRes::RECORD_LENGTH, CountWidth::bits16,
               [&](DbfTable& t) { education.load(t); });
  TipsRes tips;
  step_if_fits(table, TipsRes::TYPE_LENGTH, CountWidth::bits16, [&](DbfTable& t) { tips.load_types(t); });
  step_if_fits(table, TipsRes::TIP_LENGTH, CountWidth::bits16, [&](DbfTable& t) { tips.load_tips(t); });
  RoadRes roads;
  step_if_fits(table, RoadRes::RECORD_LENGTH, CountWidth::bits16, [&](DbfTable& t) { roads.load_table(t); });
  if (roads.count() > RoadRes::MAX_TYPES) __builtin_trap();
  // Checking the last entry shows that ids follow the places: with 5 roads, roads[5] must have id
  // 5. The count test keeps an empty table from being asked for entry 0.
  if (roads.count() > 0 && roads[roads.count()].id != roads.count()) __builtin_trap();
  // Runs whether or not the table was loaded, so the lookup is tried on an empty list as well.
  roads.find("ROAD_PLAIN");
  TerrainRes terrain;
  step_if_fits(table, TerrainRes::CLASS_LENGTH, CountWidth::bits16,
               [&](DbfTable& t) { terrain.load_classes(t); });
  step_if_fits(table, TerrainRes::TYPE_LENGTH, CountWidth::bits16,
               [&](DbfTable& t) { terrain.load_types(t); });
  // Receives the loader's message but is not examined; the check after the step looks only at how
  // many terrains were kept.
  std::string error;
  step_if_fits(table, TerrainRes::TERRAIN_LENGTH, CountWidth::bits16,
               [&](DbfTable& t) { terrain.load_terrains(t, error); });
  if (terrain.count() > TerrainRes::MAX_TERRAINS) __builtin_trap();
  ModelSpeciesRes model_species;
  // The lookup sits inside the step, so it runs only after a load, unlike the road lookup above.
  step_if_fits(table, ModelSpeciesRes::RECORD_LENGTH, CountWidth::bits16, [&](DbfTable& t) {
    model_species.load(t);
    model_species.find(1, 'M', 'A');
  });
  ModelHumanRes model_human;
  step_if_fits(table, ModelHumanRes::RECORD_LENGTH, CountWidth::bits16, [&](DbfTable& t) {
    model_human.load(t);
    model_human.pick(0, 0, 0, false, 0, -1);
  });
  BoundingSphereRes spheres;
  step_if_fits(table, BoundingSphereRes::RECORD_LENGTH, CountWidth::bits16, [&](DbfTable& t) {
    spheres.load(t);
    // The derived groups go in before the sort so that they are put in order with the loaded
    // records, and the lookup then sees the finished list.
    spheres.add_derived_groups();
    spheres.sort_records();
    spheres.find(1, 0, 0);
  });
  MixTerrainRes mixes;
  step_if_fits(table, MixTerrainRes::RECORD_LENGTH, CountWidth::bits16, [&](DbfTable& t) { mixes.load(t); });
  if (mixes.count() > 0 && mixes.record(1).number != 1) __builtin_trap();
  ZooNameRes zoo_names;
  step_if_fits(table, ZooNameRes::RECORD_LENGTH, CountWidth::bits16, [&](DbfTable& t) { zoo_names.load_table(t); });
  // Each place must hold the name with that id: with three names, places 1 to 3 give ids 1 to 3.
  for (int i = 1; i <= zoo_names.count(); ++i)
    if (zoo_names.name(i)->id != i) __builtin_trap();
  ThoughtBubbleRes bubbles;
  step_if_fits(table, ThoughtBubbleRes::RECORD_LENGTH, CountWidth::bits8, [&](DbfTable& t) {
    bubbles.load(t, 3);
    // Fixed names tried against arbitrary codes; neither result is checked, so a miss is accepted.
    bubbles.find("HUNGRY");
    bubbles.apply_user_picture("HUNGRY9");
  });
  OrderDescRes order_descs;
  step_if_fits(table, OrderDescRes::RECORD_LENGTH, CountWidth::bits16, [&](DbfTable& t) {
    order_descs.load(t);
    order_descs.find(1, true);
  });
  SubOrderDescRes sub_order_descs;
  step_if_fits(table, SubOrderDescRes::RECORD_LENGTH, CountWidth::bits16, [&](DbfTable& t) {
    sub_order_descs.load(t);
    sub_order_descs.action_text(0);
  });
  // The tables are locals of this call and go with it; the message box hook stays set and is set
  // again by the next input.
  return 0;
}
