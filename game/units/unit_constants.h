#pragma once
// The tuning constants of units from the game-play settings archive: 276
// values under seven sections, read once at start-up and read-only after.
// Each is named after its key, lower case ("StrConst" is strconst); a key
// repeated in two sections ("SLOPLIM") is two constants. Where the people,
// the zoo and the screens read one, they cite it by its key.
#include <cstdint>
#include <variant>
#include <vector>

class GamePlayRes;

// Section "UNIT": every unit.
struct UnitSettings {
  float walkmult = 0;         // walking speed (world units a second) when the animation gives none
  float turnspee = 0;         // turning speed (256 a turn, a second) when the animation gives none
  // These two and the chase factors hold the data kit's values until the
  // settings load, so that units placed without them (tests, tools) still
  // find routes and chase.
  std::int32_t pfindmax = 4000;  // the path finder's search limit
  std::int16_t maxchase = 20;    // a chase goes on while the footprints are fewer cells apart
  float fwalkcha = 0;         // percent chance that an animal whose search failed walks around
  std::int16_t maxdname = 0;  // the longest custom name
};

// Section "UANIMAL": animals.
struct AnimalSettings {
  float strconst = 0, strrmin = 0, strrmax = 0, fieconst = 0, fierrmin = 0, fierrmax = 0, actrmin = 0;
  float actrmax = 0, playrmin = 0, playrmax = 0, trairmin = 0, trairmax = 0, condscar = 0, condsick = 0;
  float condsic2 = 0, condsic3 = 0, condangr = 0, condstam = 0, condslee = 0, condhapp = 0, condswim = 0;
  float happheal = 0, happscar = 0, happangr = 0, happinju = 0, happhung = 0, happthir = 0, happhunb = 0;
  float happthib = 0, happangb = 0, happscab = 0, happinjb = 0, happdeno = 0, sloplim = 0, min_z = 0;
  float min_z_s = 0, stiffmul = 0, cfcszmul = 0, cfhygmul = 0, cfisrmul = 0, cfisimul = 0, cfistomn = 0;
  float cfistomx = 0, cfcpkmul = 0, cfcpkbul = 0, cfcpdlul = 0, cfcpwei1 = 0, cfcpwei2 = 0, cfcpwei3 = 0;
  float comfbiaa = 0, comfbiab = 0, comfbiac = 0, comfbiad = 0, comfbiae = 0, comfbiaf = 0, comfbiag = 0;
  float comfbiah = 0, comforta = 0, comfortb = 0, comfortc = 0, comfortd = 0, comforte = 0, comfortf = 0;
  float comfortg = 0, comforth = 0, sickhung = 0, sickthir = 0, sickhygi = 0, sickterr = 0, sickcons = 0;
  float cdisdist = 0, cdissifa = 0, cdisvsfa = 0, streccon = 0, tminrang = 0, tmaxrang = 0, traincon = 0;
  float tprocint = 0, tdeconst = 0, an_minsh = 0, an_maxfi = 0, hlexcell = 0, hlgood = 0, hlsick = 0;
  float hlvsick = 0, vsresell = 0;
  float rep_adv[2] = {};  // "REPNADV", "REPTADV"
  float rep_sal[2] = {};  // "REPNSAL", "REPTSAL"
  float rep_per[2] = {};  // "REPNPER", "REPTPER"
  float repseean = 0, repseeaw = 0, maxadver = 0, advespec = 0, repuperf = 0, repuitsa = 0, ratirari = 0;
  float ratirepu = 0, ratiscal = 0, ratiboun = 0, amaxadve = 0, adstep = 0, shortle = 0, midle = 0;
  float longle = 0, stiflvll = 0, stiflvlh = 0;
  float chasefim = 1, chasestm = 1, chasecmp = 1;  // a chaser's fierceness and strength weights, the bar
};

// Section "UHUMAN": people.
struct HumanSettings {
  float sloplim = 0;
  std::int16_t empnodco = 0, rdnoco = 0;
};

// Section "UVISITOR": visitors.
struct VisitorSettings {
  float party[5] = {};  // "PARTY1-%" to "PARTY4-%", 1 to 4
  float tvnummod = 0, addvdura = 0, addvdurb = 0, addvrain = 0, addvsnow = 0, zlocpvis = 0, vd_proco = 0;
  float hl_ranmi = 0, hl_ranma = 0, hl_procm = 0, hl_procf = 0, tl_ranmi = 0, tl_ranma = 0, tl_procm = 0;
  float tl_procf = 0, tl_proru = 0, nc_ranmi = 0, nc_ranma = 0, nc_proco = 0, nc_incea = 0, nc_incdr = 0;
  float ti_ranmi = 0, ti_ranma = 0, ti_procm = 0, ti_procf = 0, ti_proru = 0, ti_prosi = 0, sd_ranmi = 0;
  float sd_ranma = 0, tguidspf = 0, tguidsaf = 0;
  float bgoods_share = 0;  // "BGoods$%"
  float bgood_sd = 0;      // "BGooD/Sd"
  float bgoomgpm = 0, bgoomasd = 0, seeanvsd = 0;
  std::int16_t an_chanc = 0;
  float an_timef = 0, an_favan = 0, an_timew = 0, an_rarit = 0, an_minti = 0, an_enter = 0, ivisdsza = 0;
  float ivisdsmp = 0, maxexp = 0, hapfexpg = 0;
  float trdirtr[5] = {};  // "TRDirtR0" to "TRDirtR4"
  float hotmxhld = 0, hotmnhlr = 0, hotpsbic = 0, hotpsbac = 0, hotsmnsd = 0, hotbshli = 0, hotbshla = 0;
  std::int32_t hotdada[4] = {};  // "HotDADA0" to "HotDADA2", 1 to 3
  float brmablmn = 0, brmablmx = 0, brmassmd = 0, steaacmn = 0, steaacmx = 0, steassmd = 0, steagkmd = 0;
};

// Section "USTAFF": staff.
struct StaffSettings {
  float morarmin = 0, morarmax = 0, moravmin = 0, moracons = 0, moraincm = 0, moradecm = 0, morainsk = 0;
  float moradesk = 0;
  float morain_pay = 0;  // "MoraIn$$"
  float morade_pay = 0;  // "MoraDe$$"
  float morainab = 0, moradead = 0, morainff = 0, moradeff = 0, moradefv = 0, retiremm = 0, moredens = 0;
  float trainmax = 0, traincon = 0, traidcon = 0;
};

// Section "UMANAGER": managers.
struct ManagerSettings {
  float rsrchcna = 0, rsrchcnb = 0, rsrchcnc = 0, skillcna = 0, skillcnb = 0, rsrchspa = 0, rsrchspc = 0;
  float rsrchspe = 0, rsrchspg = 0, rsrchspi = 0, traincna = 0, traincnb = 0, traincnc = 0, traincnd = 0;
  float traincne = 0, mmaxsalc = 0, mminsalc = 0, mrsrchzc = 0, mrsrchve = 0, mrsrchvs = 0, mrsrched = 0;
  float mrsrchfm = 0;
};

// Section "UWORKER": keepers, guides, mechanics and grounds keepers.
struct WorkerSettings {
  float zkskilca = 0, zkskilcb = 0, zkskilcc = 0, zkskilcd = 0, zktransd = 0, zktranac = 0, zktranfd = 0;
  float zktrancr = 0, zktrandl = 0, zkcmintd = 0, zkcmaxtd = 0, zkcmintc = 0, zkcmaxtc = 0, zkcmincs = 0;
  float zkfminhl = 0, zkfmaxhl = 0;
  std::int8_t zkcminlc = 0, zkcmaxlc = 0;
  float tgtrancm = 0, tgtrandl = 0, mttrantn = 0, mttrandl = 0;
  std::int8_t mtrminlc = 0, mtrmaxlc = 0;
  float mttminbl = 0, gktrancl = 0, gktrandl = 0;
  std::int8_t gkpminlc = 0, gkpmaxlc = 0, gkwminlc = 0, gkwmaxlc = 0;
  float wmaxsalc = 0, wminsalc = 0, wsupazsd = 0, wsupazac = 0, wsupazfd = 0, wsupazcu = 0, wsupatcm = 0;
  float wsupamtc = 0, wsupagcl = 0;
};
struct UnitConstants {
  UnitSettings unit;
  AnimalSettings animal;
  HumanSettings human;
  VisitorSettings visitor;
  StaffSettings staff;
  ManagerSettings manager;
  WorkerSettings worker;
};

extern UnitConstants unit_constants;

// Where one key's value goes: a real, or an integer of 32, 16 or 8 bits.
struct UnitConstantSlot {
  const char* section;
  const char* key;
  std::variant<float*, std::int32_t*, std::int16_t*, std::int8_t*> value;
};

// Every key of the constants in load order, each with its place in `c`.
std::vector<UnitConstantSlot> unit_constant_slots(UnitConstants& c);

// Reads every key into `c`: reals as atof, integers as atoi truncated to
// their width (300 in 8 bits is 44); nothing scaled, clamped or defaulted.
// A missing section or key is fatal, naming both.
void load_unit_constants(const GamePlayRes& res, UnitConstants& c);
// False with a message naming the key when a value the game divides by is 0
// or below ([UVISITOR] "MAXEXP", the visitors' full experience; [USTAFF]
// "TrainMax", paid training; [UVISITOR] "BGooD/Sd", the gift budget).
bool check_unit_constants(const UnitConstants& c, const char** error);
// The game's constants from game_play_res, once at start-up; values that
// fail the check are fatal.
void unit_constants_load();
