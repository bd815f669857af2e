/*
 * Loads the firms' settings from the game-play resource into the one struct their ratings and
 * messages read. Two helpers copy the keys unchecked into a local candidate, which is then tested
 * for values that would later divide by zero or upset the message list and the averages. A
 * candidate that passes replaces the settings in one assignment, and at start-up a refusal ends in
 * a fatal error.
 */
#include "game/flow/firm_constants.h"

#include "engine/core/error_reporter.h"
#include "game/data/game_play_res.h"

FirmConstants firm_constants;

namespace {

void read_ratings(const GamePlayRes& res, FirmConstants& c) {
  const auto f = [&](const char* key) { return res.get_float("FIRMRATI", key); };
  c.happiness_weight = f("ANIMAL");
  c.reputation_weight = f("ANIMALR");
  c.variety_weight = f("VARIETY");
  c.facility_variety_weight = f("FVARIETY");
  c.decor_weight = f("FDECOR");
  c.hygiene_weight = f("HYGIENE");
  c.satisfaction_weight = f("SATIS");
  c.rating_divisor_factor = f("RatinTWF");
  c.variety_kinds = f("VTYPECON");
  c.variety_number_cap = f("VNUMCON");
  c.variety_number_factor = f("VNUMMOD");
  c.facility_kinds = f("FTYPECON");
  c.facility_number_cap = f("FNUMCON");
  c.facility_number_factor = f("FNUMMOD");
  c.decor_mean_weight = f("FDECCON1");
  c.decor_density_weight = f("FDECCON2");
  c.decor_area_factor = f("ZSIZEMOD");
  c.max_hygiene = f("MAXHYG");
  c.rubbish_weight = f("RUBMOD");
  c.dirty_path_weight = f("DPATHMOD");
  c.droppings_weight = f("POOMOD");
  c.hygiene_area = f("HyLvStSZ");
  c.standard_fee = f("STDFEE");
  c.max_fee = f("MAXFEE");
  c.opinion_decay = f("VICRIDEC");
  c.exp = f("EXP");
  c.complain = f("COMPLAIN");
  c.max_fee_drop = f("MaxMADFr");
  c.max_opinion_drop = f("MaxMVCis");
  c.fee_step = f("FEESTEP");
  c.admission_fee_con = f("ADFEECON");
  c.ordenom = f("ORDENOM");
  c.admission_fee_mod = f("ADFEEMOD");
}

// Settings read this way have to fit 16 bits, as the cast keeps no more.
std::int16_t short_of(const GamePlayRes& res, const char* section, const char* key) {
  return static_cast<std::int16_t>(res.get_int(section, key));
}

void read_firm(const GamePlayRes& res, FirmConstants& c) {
  c.awareness_factor = res.get_float("FIRM", "VisAwarA");
  c.awareness_factor_b = res.get_float("FIRM", "VisAwarB");
  c.max_messages = short_of(res, "FIRM", "MAXMESS");
  c.leaving_weight = res.get_float("FIRM", "VSCsHaHa");
  c.satisfaction_tendency = res.get_float("FIRM", "VSTendC_");
  c.staff_interval = short_of(res, "FIRM", "RSTAFINT");
  c.advertising_gain = res.get_float("FIRM", "AdvIncFt");
  c.awareness_decay = res.get_float("FIRM", "AdvDecCt");
  c.leaving_visitor_share = res.get_float("GAMEPLAY", "FVS_Para");
  c.message_counter = short_of(res, "GAMEPLAY", "MCOUNTER");
  c.staff_counter = short_of(res, "GAMEPLAY", "SCOUNTER");
  c.profile_capacity = short_of(res, "ANIMALPR", "MAXNUM");
}

}  // namespace

bool read_firm_constants(const GamePlayRes& res, FirmConstants& out, const char** error) {
  // Filled and tested apart from `out`, which may be the live settings themselves.
  FirmConstants c;
  read_ratings(res, c);
  read_firm(res, c);
  // The fee rating, the hygiene, the decor density and the zoo rating divide by these.
  if (c.max_fee - c.standard_fee == 0.0f) {
    *error = "[FIRMRATI] \"MAXFEE\" must differ from \"STDFEE\"";
    return false;
  }
  if (c.hygiene_area == 0.0f) {
    *error = "[FIRMRATI] \"HyLvStSZ\" must not be 0";
    return false;
  }
  if (c.decor_area_factor == 0.0f) {
    *error = "[FIRMRATI] \"ZSIZEMOD\" must not be 0";
    return false;
  }
  // Weights adding up to 20 with a factor of 0.5 give a divisor of 10. A factor of 0 is refused
  // here, and so are weights that cancel each other out.
  if (c.rating_divisor() == 0.0f) {
    *error = "[FIRMRATI] the rating weights' sum times \"RatinTWF\" must not be 0";
    return false;
  }
  // With none kept, every message would be dropped as it arrives.
  if (c.max_messages < 1) {
    *error = "[FIRM] \"MAXMESS\" must be at least 1";
    return false;
  }
  // The leaving visitors' satisfaction is a moving average with that weight.
  if (!(c.leaving_visitor_share > 0.0f && c.leaving_visitor_share <= 1.0f)) {
    *error = "[GAMEPLAY] \"FVS_Para\" must lie above 0 and at most 1";
    // At 0 the average would not move and above 1 it would overshoot each new value. Being written
    // as a negation, the test refuses a NaN as well.
    return false;
  }
  out = c;
  return true;
}

void firm_constants_load() {
  const char* error = nullptr;
  // The values come from the global game_play_res, so that has to be filled before this call.
  if (!read_firm_constants(game_play_res, firm_constants, &error))
    error_reporter.fatal("Error Loading RESOURCE\\GAMEPLAY.RES: %s", error);
}
