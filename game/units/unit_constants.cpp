/*
 * Reads the tunable numbers of units from the game play resource into one UnitConstants. The
 * functions ending in _keys pair each key of a section with the field it fills,
 * unit_constant_slots gathers the pairs into a single list, and load_unit_constants walks that
 * list, converting each text to the type of its field. unit_constants_load runs this for the
 * global object and then checks a few values that later arithmetic relies on. That order matters,
 * since the checks read the loaded fields.
 */
#include "game/units/unit_constants.h"

#include "engine/core/error_reporter.h"
#include "game/data/game_play_res.h"

// Holds no resource values until unit_constants_load has run, so code that uses them must come
// after it.
UnitConstants unit_constants;

namespace {

// The four visitor party shares: the key "PARTY?-%" with ? as 1 to 4.
constexpr const char* PARTY_KEYS[] = {nullptr, "PARTY1-%", "PARTY2-%", "PARTY3-%", "PARTY4-%"};

// Adds the keys of one section, in order.
class SlotList {
 public:
  // Keeps a reference to the caller's list and one section name for all its keys, so the list must
  // outlive this object.
  SlotList(std::vector<UnitConstantSlot>& out, const char* section) : out_(out), section_(section) {}
  template <class T>
  void operator()(const char* key, T& value) {
    // Stores the field's address rather than its value; the pointer's type is kept in the variant
    // and later picks the conversion. A field of a type without a StoreValue overload does not
    // compile.
    out_.push_back({section_, key, &value});
  }

 private:
  // A reference, so the copies passed by value to the key functions all append to the caller's
  // list.
  std::vector<UnitConstantSlot>& out_;
  const char* section_;
};

// A key is the text looked up in the resource, and the field beside it is where the result lands.
// Renaming a field does not affect loading, while changing the key text changes what is read.
void unit_keys(SlotList add, UnitSettings& s) {
  add("WALKMULT", s.walkmult);
  add("TURNSPEE", s.turnspee);
  add("PFindMax", s.pfindmax);
  add("MaxChase", s.maxchase);
  add("FWALKCHA", s.fwalkcha);
  add("MaxDName", s.maxdname);
}

// Each line stands alone when loaded: no value is computed from another.
void animal_keys(SlotList add, AnimalSettings& s) {
  add("StrConst", s.strconst);
  add("StrRMin", s.strrmin);
  add("StrRMax", s.strrmax);
  add("FieConst", s.fieconst);
  add("FierRMin", s.fierrmin);
  add("FierRMax", s.fierrmax);
  add("ActRMin", s.actrmin);
  add("ActRMax", s.actrmax);
  add("PlayRMin", s.playrmin);
  add("PlayRMax", s.playrmax);
  add("TraiRMin", s.trairmin);
  add("TraiRMax", s.trairmax);
  add("CONDSCAR", s.condscar);
  add("CONDSICK", s.condsick);
  add("CONDSIC2", s.condsic2);
  add("CONDSIC3", s.condsic3);
  add("CONDANGR", s.condangr);
  add("CONDSTAM", s.condstam);
  add("CONDSLEE", s.condslee);
  add("CONDHAPP", s.condhapp);
  add("CONDSWIM", s.condswim);
  add("HAPPHEAL", s.happheal);
  add("HAPPSCAR", s.happscar);
  add("HAPPANGR", s.happangr);
  add("HAPPINJU", s.happinju);
  add("HAPPHUNG", s.happhung);
  add("HAPPTHIR", s.happthir);
  add("HAPPHUNB", s.happhunb);
  add("HAPPTHIB", s.happthib);
  add("HAPPANGB", s.happangb);
  add("HAPPSCAB", s.happscab);
  add("HAPPINJB", s.happinjb);
  add("HAPPDENO", s.happdeno);
  add("SLOPLIM", s.sloplim);
  add("MIN_Z", s.min_z);
  add("MIN_Z_S", s.min_z_s);
  add("STIFFMUL", s.stiffmul);
  add("CFCSZMUL", s.cfcszmul);
  add("CFHYGMUL", s.cfhygmul);
  add("CFISRMUL", s.cfisrmul);
  add("CFISIMUL", s.cfisimul);
  add("CFISTOMn", s.cfistomn);
  add("CFISTOMx", s.cfistomx);
  add("CFCPKMUL", s.cfcpkmul);
  add("CFCPKBUL", s.cfcpkbul);
  add("CFCPDLUL", s.cfcpdlul);
  add("CFCPWei1", s.cfcpwei1);
  add("CFCPWei2", s.cfcpwei2);
  add("CFCPWei3", s.cfcpwei3);
  add("ComfBiaA", s.comfbiaa);
  add("ComfBiaB", s.comfbiab);
  add("ComfBiaC", s.comfbiac);
  add("ComfBiaD", s.comfbiad);
  add("ComfBiaE", s.comfbiae);
  add("ComfBiaF", s.comfbiaf);
  add("ComfBiaG", s.comfbiag);
  add("ComfBiaH", s.comfbiah);
  add("ComfortA", s.comforta);
  add("ComfortB", s.comfortb);
  add("ComfortC", s.comfortc);
  add("ComfortD", s.comfortd);
  add("ComfortE", s.comforte);
  add("ComfortF", s.comfortf);
  add("ComfortG", s.comfortg);
  add("ComfortH", s.comforth);
  add("SICKHUNG", s.sickhung);
  add("SICKTHIR", s.sickthir);
  add("SICKHYGI", s.sickhygi);
  add("SICKTERR", s.sickterr);
  add("SICKCONS", s.sickcons);
  add("CDISDIST", s.cdisdist);
  add("CDISSIFA", s.cdissifa);
  add("CDISVSFA", s.cdisvsfa);
  add("STRECCON", s.streccon);
  add("TMINRANG", s.tminrang);
  add("TMAXRANG", s.tmaxrang);
  add("TRAINCON", s.traincon);
  add("TPROCINT", s.tprocint);
  add("TDECONST", s.tdeconst);
  add("AN_MINSH", s.an_minsh);
  add("AN_MAXFI", s.an_maxfi);
  add("HLEXCELL", s.hlexcell);
  add("HLGOOD", s.hlgood);
  add("HLSICK", s.hlsick);
  add("HLVSICK", s.hlvsick);
  add("VSRESELL", s.vsresell);
  // Index 0 takes the REPN keys and index 1 the REPT keys, for the same three arrays.
  add("REPNADV", s.rep_adv[0]);
  add("REPNSAL", s.rep_sal[0]);
  add("REPNPER", s.rep_per[0]);
  add("REPTADV", s.rep_adv[1]);
  add("REPTSAL", s.rep_sal[1]);
  add("REPTPER", s.rep_per[1]);
  add("REPSEEAN", s.repseean);
  add("REPSEEAW", s.repseeaw);
  add("MAXADVER", s.maxadver);
  add("ADVESPEC", s.advespec);
  add("REPUPERF", s.repuperf);
  add("REPUITSA", s.repuitsa);
  add("RATIRARI", s.ratirari);
  add("RATIREPU", s.ratirepu);
  add("RATISCAL", s.ratiscal);
  add("RATIBOUN", s.ratiboun);
  add("AMAXADVE", s.amaxadve);
  add("ADSTEP", s.adstep);
  add("SHORTLE", s.shortle);
  add("MIDLE", s.midle);
  add("LONGLE", s.longle);
  add("StifLvlL", s.stiflvll);
  add("StifLvlH", s.stiflvlh);
  add("ChaseFiM", s.chasefim);
  add("ChaseStM", s.chasestm);
  add("ChaseCmp", s.chasecmp);
}

void human_keys(SlotList add, HumanSettings& s) {
  // The same key is also in the UANIMAL list; the section tells the two apart, so each fills its
  // own field.
  add("SLOPLIM", s.sloplim);
  add("EMPNODCO", s.empnodco);
  add("RDNOCO", s.rdnoco);
}

void visitor_keys(SlotList add, VisitorSettings& s) {
  // Starts at 1 because entry 0 of PARTY_KEYS is null; party[0] is not loaded here.
  for (int i = 1; i <= 4; ++i) add(PARTY_KEYS[i], s.party[i]);
  add("TVNUMMOD", s.tvnummod);
  add("ADDVDURA", s.addvdura);
  add("ADDVDURB", s.addvdurb);
  add("ADDVRain", s.addvrain);
  add("ADDVSnow", s.addvsnow);
  add("ZLocPVis", s.zlocpvis);
  add("VD_PROCO", s.vd_proco);
  add("HL_RANMI", s.hl_ranmi);
  add("HL_RANMA", s.hl_ranma);
  add("HL_PROCM", s.hl_procm);
  add("HL_PROCF", s.hl_procf);
  add("TL_RANMI", s.tl_ranmi);
  add("TL_RANMA", s.tl_ranma);
  add("TL_PROCM", s.tl_procm);
  add("TL_PROCF", s.tl_procf);
  add("TL_PRORU", s.tl_proru);
  add("NC_RANMI", s.nc_ranmi);
  add("NC_RANMA", s.nc_ranma);
  add("NC_PROCO", s.nc_proco);
  add("NC_INCEA", s.nc_incea);
  add("NC_INCDR", s.nc_incdr);
  add("TI_RANMI", s.ti_ranmi);
  add("TI_RANMA", s.ti_ranma);
  add("TI_PROCM", s.ti_procm);
  add("TI_PROCF", s.ti_procf);
  add("TI_PRORU", s.ti_proru);
  add("TI_PROSI", s.ti_prosi);
  add("SD_RANMI", s.sd_ranmi);
  add("SD_RANMA", s.sd_ranma);
  add("TGuidSpF", s.tguidspf);
  add("TGuidSAF", s.tguidsaf);
  add("BGoods$%", s.bgoods_share);
  add("BGooD/Sd", s.bgood_sd);
  add("BGooMGPM", s.bgoomgpm);
  add("BGooMASD", s.bgoomasd);
  add("SeeAnVSD", s.seeanvsd);
  add("AN_CHANC", s.an_chanc);
  add("AN_TIMEF", s.an_timef);
  add("AN_FAVAN", s.an_favan);
  add("AN_TIMEW", s.an_timew);
  add("AN_RARIT", s.an_rarit);
  add("AN_MINTI", s.an_minti);
  add("AN_ENTER", s.an_enter);
  add("IVisDsZA", s.ivisdsza);
  add("IVisDsMP", s.ivisdsmp);
  add("MAXEXP", s.maxexp);
  add("HapFExpG", s.hapfexpg);
  // The digit of the key is the index here, 0 to 4.
  add("TRDirtR0", s.trdirtr[0]);
  add("TRDirtR1", s.trdirtr[1]);
  add("TRDirtR2", s.trdirtr[2]);
  add("TRDirtR3", s.trdirtr[3]);
  add("TRDirtR4", s.trdirtr[4]);
  add("HotMxHLD", s.hotmxhld);
  add("HotMnHLR", s.hotmnhlr);
  add("HotPsBIC", s.hotpsbic);
  add("HotPsBAC", s.hotpsbac);
  add("HotSMnSD", s.hotsmnsd);
  add("HotBsHLI", s.hotbshli);
  add("HotBsHLA", s.hotbshla);
  // The key's digit is one less than the index here: HotDADA0 fills element 1 and HotDADA2 element
  // 3. Element 0 gets no value from these keys.
  add("HotDADA0", s.hotdada[1]);
  add("HotDADA1", s.hotdada[2]);
  add("HotDADA2", s.hotdada[3]);
  add("BrMaBLMn", s.brmablmn);
  add("BrMaBLMx", s.brmablmx);
  add("BrMaSSMD", s.brmassmd);
  add("SteaACMn", s.steaacmn);
  add("SteaACMx", s.steaacmx);
  add("SteaSSMD", s.steassmd);
  add("SteaGkMD", s.steagkmd);
}

void staff_keys(SlotList add, StaffSettings& s) {
  add("MoraRMin", s.morarmin);
  add("MoraRMax", s.morarmax);
  add("MoraVMin", s.moravmin);
  add("MoraCons", s.moracons);
  add("MoraInCm", s.moraincm);
  add("MoraDeCm", s.moradecm);
  add("MoraInSk", s.morainsk);
  add("MoraDeSk", s.moradesk);
  add("MoraIn$$", s.morain_pay);
  add("MoraDe$$", s.morade_pay);
  add("MoraInAB", s.morainab);
  add("MoraDeAD", s.moradead);
  add("MoraInFF", s.morainff);
  add("MoraDeFF", s.moradeff);
  add("MoraDeFV", s.moradefv);
  add("RetireMM", s.retiremm);
  add("MoreDeNS", s.moredens);
  // The one staff value checked after loading; it has to be above 0.
  add("TrainMax", s.trainmax);
  add("TrainCon", s.traincon);
  add("TraiDCon", s.traidcon);
}

void manager_keys(SlotList add, ManagerSettings& s) {
  add("RsrchCnA", s.rsrchcna);
  add("RsrchCnB", s.rsrchcnb);
  add("RsrchCnC", s.rsrchcnc);
  add("SkillCnA", s.skillcna);
  add("SkillCnB", s.skillcnb);
  add("RsrchSpA", s.rsrchspa);
  add("RsrchSpC", s.rsrchspc);
  add("RsrchSpE", s.rsrchspe);
  add("RsrchSpG", s.rsrchspg);
  add("RsrchSpI", s.rsrchspi);
  add("TrainCnA", s.traincna);
  add("TrainCnB", s.traincnb);
  add("TrainCnC", s.traincnc);
  add("TrainCnD", s.traincnd);
  add("TrainCnE", s.traincne);
  add("MMaxSalC", s.mmaxsalc);
  add("MMinSalC", s.mminsalc);
  add("MRsrchZC", s.mrsrchzc);
  add("MRsrchVe", s.mrsrchve);
  add("MRsrchVS", s.mrsrchvs);
  add("MRsrchED", s.mrsrched);
  add("MRsrchFM", s.mrsrchfm);
}

// The key prefixes ZK, TG, MT, GK and W share the section UWORKER, so a key must be unique across
// all of them, not just within its group.
void worker_keys(SlotList add, WorkerSettings& s) {
  add("ZKSkilCA", s.zkskilca);
  add("ZKSkilCB", s.zkskilcb);
  add("ZKSkilCC", s.zkskilcc);
  add("ZKSkilCD", s.zkskilcd);
  add("ZKTranSD", s.zktransd);
  add("ZKTranAC", s.zktranac);
  add("ZKTranFd", s.zktranfd);
  add("ZKTranCr", s.zktrancr);
  add("ZKTranDl", s.zktrandl);
  add("ZKCMinTD", s.zkcmintd);
  add("ZKCMaxTD", s.zkcmaxtd);
  add("ZKCMinTC", s.zkcmintc);
  add("ZKCMaxTC", s.zkcmaxtc);
  add("ZKCMinCS", s.zkcmincs);
  add("ZKFMinHL", s.zkfminhl);
  add("ZKFMaxHL", s.zkfmaxhl);
  add("ZKCMinLC", s.zkcminlc);
  add("ZKCMaxLC", s.zkcmaxlc);
  add("TGTranCm", s.tgtrancm);
  add("TGTranDl", s.tgtrandl);
  add("MTTranTn", s.mttrantn);
  add("MTTranDl", s.mttrandl);
  add("MTRMinLC", s.mtrminlc);
  add("MTRMaxLC", s.mtrmaxlc);
  add("MTTMinBL", s.mttminbl);
  add("GKTranCl", s.gktrancl);
  add("GKTranDl", s.gktrandl);
  add("GKPMinLC", s.gkpminlc);
  add("GKPMaxLC", s.gkpmaxlc);
  add("GKWMinLC", s.gkwminlc);
  add("GKWMaxLC", s.gkwmaxlc);
  add("WMaxSalC", s.wmaxsalc);
  add("WMinSalC", s.wminsalc);
  add("WSUPAZSD", s.wsupazsd);
  add("WSUPAZAC", s.wsupazac);
  add("WSUPAZFd", s.wsupazfd);
  add("WSUPAZCu", s.wsupazcu);
  add("WSUPATCm", s.wsupatcm);
  add("WSUPAMTc", s.wsupamtc);
  add("WSUPAGCl", s.wsupagcl);
}

// Keeps the low bits of an integer wider than its constant.
struct StoreValue {
  const char* text;
  // The overload is chosen by the field's type, so changing a field from integer to float also
  // changes how its text is parsed.
  void operator()(float* v) const { *v = setting_float(text); }
  void operator()(std::int32_t* v) const { *v = setting_int(text); }
  // A setting of 70000 would be stored as 4464, which is 70000 less 65536.
  void operator()(std::int16_t* v) const { *v = static_cast<std::int16_t>(setting_int(text)); }
  // With 8 bits, a setting of 300 would be stored as 44, which is 300 less 256.
  void operator()(std::int8_t* v) const { *v = static_cast<std::int8_t>(setting_int(text)); }
};

}  // namespace

// The list holds pointers into c, so it is usable only while c lives and stays where it is. Taking
// c by non-const reference is what lets the loader write through the list.
std::vector<UnitConstantSlot> unit_constant_slots(UnitConstants& c) {
  std::vector<UnitConstantSlot> slots;
  // The exact number of keys: 6 + 112 + 3 + 73 + 20 + 22 + 40. It only saves regrowing, so a list
  // of another length still works.
  slots.reserve(276);
  unit_keys(SlotList(slots, "UNIT"), c.unit);
  animal_keys(SlotList(slots, "UANIMAL"), c.animal);
  human_keys(SlotList(slots, "UHUMAN"), c.human);
  visitor_keys(SlotList(slots, "UVISITOR"), c.visitor);
  staff_keys(SlotList(slots, "USTAFF"), c.staff);
  manager_keys(SlotList(slots, "UMANAGER"), c.manager);
  worker_keys(SlotList(slots, "UWORKER"), c.worker);
  return slots;
}

void load_unit_constants(const GamePlayRes& res, UnitConstants& c) {
  // The list is built for this loop and lives until it ends. Each slot's section and key fetch one
  // text, and visit hands it to the overload for that field; ranges are left to
  // check_unit_constants.
  for (const UnitConstantSlot& slot : unit_constant_slots(c))
    std::visit(StoreValue{res.text(slot.section, slot.key)}, slot.value);
}

// Stops at the first value it refuses and points error at a fixed message. On success error is
// left untouched, so a caller must go by the returned bool.
bool check_unit_constants(const UnitConstants& c, const char** error) {
  // Only exactly 0 is refused here, so a negative value passes, unlike in the two checks below,
  // whose negated comparison also refuses negatives and NaN.
  if (c.visitor.maxexp == 0.0f) {
    *error = "[UVISITOR] \"MAXEXP\" must not be 0";
    return false;
  }
  // A gift-shop visit turns the budget left back into desire by it.
  if (!(c.visitor.bgood_sd > 0.0f)) {
    *error = "[UVISITOR] \"BGooD/Sd\" must be above 0";
    return false;
  }
  // Paid training divides by it.
  if (!(c.staff.trainmax > 0.0f)) {
    *error = "[USTAFF] \"TrainMax\" must be above 0";
    return false;
  }
  return true;
}

void unit_constants_load() {
  load_unit_constants(game_play_res, unit_constants);
  const char* error = nullptr;
  // The check has set error whenever it returns false, so the message is not null when it is
  // printed.
  if (!check_unit_constants(unit_constants, &error))
    error_reporter.fatal("Error Loading RESOURCE\\GAMEPLAY.RES: %s", error);
}
