#pragma once
// The settings of the firms' ratings, messages, awareness and visitor
// satisfaction: [FIRMRATI], [FIRM] and a few keys of [GAMEPLAY] and
// [ANIMALPR], read once at start-up. Before they load, the firms keep the
// defaults below.
#include <cstdint>

struct FirmConstants {
  // Weights of the zoo rating and the factor of their sum, its divisor.
  float happiness_weight = 0.0f;          // ANIMAL
  float reputation_weight = 0.0f;         // ANIMALR
  float variety_weight = 0.0f;            // VARIETY
  float facility_variety_weight = 0.0f;   // FVARIETY
  float decor_weight = 0.0f;              // FDECOR
  float hygiene_weight = 0.0f;            // HYGIENE
  float satisfaction_weight = 0.0f;       // SATIS
  float rating_divisor_factor = 0.0f;     // RatinTWF
  // Variety: weight of the kinds shown, cap and factor of the animal count.
  float variety_kinds = 0.0f, variety_number_cap = 0.0f, variety_number_factor = 0.0f;  // VTYPECON VNUMCON VNUMMOD
  float facility_kinds = 0.0f, facility_number_cap = 0.0f, facility_number_factor = 0.0f;  // FTYPECON FNUMCON FNUMMOD
  // Decor: weight of the mean decor value, weight of the density, area factor.
  float decor_mean_weight = 0.0f, decor_density_weight = 0.0f, decor_area_factor = 0.0f;  // FDECCON1 FDECCON2 ZSIZEMOD
  // Hygiene: maximum, weights of rubbish, dirty road pieces and droppings,
  // cells per unit of dirt.
  float max_hygiene = 0.0f, rubbish_weight = 0.0f, dirty_path_weight = 0.0f, droppings_weight = 0.0f;
  float hygiene_area = 0.0f;  // HyLvStSZ
  float standard_fee = 10.0f, max_fee = 0.0f;  // STDFEE, MAXFEE
  float opinion_decay = 1.0f;                 // VICRIDEC, each hour
  float exp = 0.0f, complain = 0.0f;          // EXP, COMPLAIN: the visitors' satisfaction
  float max_fee_drop = 0.0f, max_opinion_drop = 0.0f;  // MaxMADFr, MaxMVCis: the visitor target
  float fee_step = 0.0f;                               // FEESTEP: the report's fee buttons
  float admission_fee_con = 0.0f, ordenom = 0.0f, admission_fee_mod = 0.0f;  // ADFEECON ORDENOM ADFEEMOD: unused
  // [FIRM]
  float awareness_factor = 0.5f;     // VisAwarA: raw awareness to the shown percentage
  float awareness_factor_b = 0.0f;   // VisAwarB: unused
  std::int16_t max_messages = 50;    // MAXMESS: messages a firm keeps
  float leaving_weight = 0.5f;       // VSCsHaHa: the leaving visitors in the hourly satisfaction
  float satisfaction_tendency = 0.1f;  // VSTendC_: its smoothing
  std::int16_t staff_interval = 0;   // RSTAFINT: the hiring screen
  float advertising_gain = 2.0f;     // AdvIncFt
  float awareness_decay = 0.5f;      // AdvDecCt, each hour
  // Others.
  float leaving_visitor_share = 1.0f;  // GAMEPLAY FVS_Para
  std::int16_t message_counter = 0, staff_counter = 0;  // GAMEPLAY MCOUNTER, SCOUNTER: unused
  std::int16_t profile_capacity = 0;   // ANIMALPR MAXNUM

  // The divisor of the zoo rating: the weights' sum times RatinTWF.
  float rating_divisor() const {
    return (happiness_weight + reputation_weight + variety_weight + facility_variety_weight + decor_weight +
            hygiene_weight + satisfaction_weight) *
           rating_divisor_factor;
  }
};

extern FirmConstants firm_constants;

class GamePlayRes;
// Reads every key; false with `error` set, leaving `out` as it was, when a
// value the ratings divide by is 0: MAXFEE - STDFEE, HyLvStSZ, ZSIZEMOD or
// the rating divisor, when [FIRM] MAXMESS is below 1 or when [GAMEPLAY]
// FVS_Para lies outside (0, 1].
bool read_firm_constants(const GamePlayRes& res, FirmConstants& out, const char** error);
// Reads them from the settings archive; a refused value is fatal.
void firm_constants_load();
