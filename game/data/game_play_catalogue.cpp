/*
 * Lists the settings that the game play resource must supply and finds the first one that is
 * absent or whose value cannot be read as its kind. A fixed table names section, key and kind; it
 * is expanded once so that the flock sections share their rows, then handed out as a span.
 * Numbered settings are not in the table: the check builds their keys from patterns and looks them
 * up one by one. All of these go through the same conversion test, and the result is one printable
 * name, or an empty string when nothing is wrong.
 */
#include "game/data/game_play_catalogue.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/data/game_play_res.h"

namespace {

// The flock sections carry the same keys; BUTTERFL's rows stand for all.
constexpr const char* FLOCK_SECTIONS[] = {"BUTTERFL", "BIRD"};

// A setting is known by section and key together, since keys such as "SLOPLIM", "MaxDName" and
// "perspfld" occur in more than one section. The letter selects the test in setting_converts():
// 'f' a decimal number, 'i' a whole number, 'v' three numbers in brackets, while 'n' and 't'
// accept any text but still need the key to be present. A '%' in a key, as in "PARTY1-%", is part
// of the name, so these keys must never be used as a printf format. Row order decides which of
// several faults is reported first.
constexpr SettingSpec CATALOGUE[] = {
    {"ECONCOST", "EDTERR", 'f'},   {"ECONCOST", "EDTEXT", 'f'},   {"ECONCOST", "ADDPATH", 'f'},
    {"ECONCOST", "BOATTRAC", 'f'}, {"ECONMAIN", "MAITEM", 'f'},   {"ECONMAIN", "MASBOAT", 'f'},
    {"ECONMAIN", "MALBOAT", 'f'},  {"ECONMAIN", "MATRAIN", 'f'},  {"DELANIM", "aValueWe", 'f'},
    {"DELANIM", "aHealtWe", 'f'},  {"DELANIM", "aHExecel", 'i'},  {"DELANIM", "aHGood", 'i'},
    {"DELANIM", "aHSick", 'i'},    {"DELANIM", "aHVSick", 'i'},   {"DELANIM", "VSickRes", 'f'},
    {"TIPS", "TIPRANGE", 'i'},     {"TBUBBLE", "BubbSize", 'f'},  {"TBUBBLE", "TimeFadI", 'i'},
    {"TBUBBLE", "TimeStay", 'i'},  {"TBUBBLE", "TimeFadO", 'i'},  {"TBUBBLE", "TimeDisa", 'i'},
    {"LIGHT", "D_BRIGHT", 'f'},    {"LIGHTN", "LG_MND", 'i'},     {"LIGHTN", "LG_R", 'i'},
    {"LIGHTN", "LG_MNH", 'i'},     {"LIGHTN", "LG_MXH", 'i'},     {"LIGHTN", "LG_T", 'i'},
    {"LIGHTN", "LG_LT", 'i'},      {"LIGHTN", "LG_ITV", 'i'},     {"LIGHTN", "LG_V", 'f'},
    {"LIGHTN", "LG_G", 'f'},       {"CLOUD", "CL_LAY1Z", 'f'},    {"CLOUD", "CL_LAY2Z", 'f'},
    {"FLOCK", "MAXFLOCK", 'i'},    {"BUTTERFL", "MAXSPEED", 'f'}, {"BUTTERFL", "MAXURGEN", 'f'},
    {"BUTTERFL", "KEEPAWAY", 'f'}, {"BUTTERFL", "SEPARATE", 'f'}, {"BUTTERFL", "DEFRANGE", 'f'},
    {"BUTTERFL", "USETRUTH", 'n'}, {"BUTTERFL", "REACTENE", 'n'}, {"UANIMAL", "MINGROWT", 'f'},
    {"UANIMAL", "MAXGROWT", 'f'},  {"UANIMAL", "MINMXAGE", 'f'},  {"UANIMAL", "MAXMXAGE", 'f'},
    {"UANIMAL", "StrConst", 'f'},  {"UANIMAL", "StrRMin", 'f'},   {"UANIMAL", "StrRMax", 'f'},
    {"UANIMAL", "FieConst", 'f'},  {"UANIMAL", "FierRMin", 'f'},  {"UANIMAL", "FierRMax", 'f'},
    {"UANIMAL", "ActRMin", 'f'},   {"UANIMAL", "ActRMax", 'f'},   {"UANIMAL", "PlayRMin", 'f'},
    {"UANIMAL", "PlayRMax", 'f'},  {"UANIMAL", "TraiRMin", 'f'},  {"UANIMAL", "TraiRMax", 'f'},
    {"UANIMAL", "CONDSCAR", 'f'},  {"UANIMAL", "CONDSICK", 'f'},  {"UANIMAL", "CONDSIC2", 'f'},
    {"UANIMAL", "CONDSIC3", 'f'},  {"UANIMAL", "CONDANGR", 'f'},  {"UANIMAL", "CONDSTAM", 'f'},
    {"UANIMAL", "CONDSLEE", 'f'},  {"UANIMAL", "CONDHAPP", 'f'},  {"UANIMAL", "CONDSWIM", 'f'},
    {"UANIMAL", "HAPPHEAL", 'f'},  {"UANIMAL", "HAPPSCAR", 'f'},  {"UANIMAL", "HAPPANGR", 'f'},
    {"UANIMAL", "HAPPINJU", 'f'},  {"UANIMAL", "HAPPHUNG", 'f'},  {"UANIMAL", "HAPPTHIR", 'f'},
    {"UANIMAL", "HAPPHUNB", 'f'},  {"UANIMAL", "HAPPTHIB", 'f'},  {"UANIMAL", "HAPPANGB", 'f'},
    {"UANIMAL", "HAPPSCAB", 'f'},  {"UANIMAL", "HAPPINJB", 'f'},  {"UANIMAL", "HAPPDENO", 'f'},
    {"UANIMAL", "SLOPLIM", 'f'},   {"UANIMAL", "MIN_Z", 'f'},     {"UANIMAL", "MIN_Z_S", 'f'},
    {"UANIMAL", "STIFFMUL", 'f'},  {"UANIMAL", "CFCSZMUL", 'f'},  {"UANIMAL", "CFHYGMUL", 'f'},
    {"UANIMAL", "CFISRMUL", 'f'},  {"UANIMAL", "CFISIMUL", 'f'},  {"UANIMAL", "CFISTOMn", 'f'},
    {"UANIMAL", "CFISTOMx", 'f'},  {"UANIMAL", "CFCPKMUL", 'f'},  {"UANIMAL", "CFCPKBUL", 'f'},
    {"UANIMAL", "CFCPDLUL", 'f'},  {"UANIMAL", "CFCPWei1", 'f'},  {"UANIMAL", "CFCPWei2", 'f'},
    {"UANIMAL", "CFCPWei3", 'f'},  {"UANIMAL", "ComfBiaA", 'f'},  {"UANIMAL", "ComfBiaB", 'f'},
    {"UANIMAL", "ComfBiaC", 'f'},  {"UANIMAL", "ComfBiaD", 'f'},  {"UANIMAL", "ComfBiaE", 'f'},
    {"UANIMAL", "ComfBiaF", 'f'},  {"UANIMAL", "ComfBiaG", 'f'},  {"UANIMAL", "ComfBiaH", 'f'},
    {"UANIMAL", "ComfortA", 'f'},  {"UANIMAL", "ComfortB", 'f'},  {"UANIMAL", "ComfortC", 'f'},
    {"UANIMAL", "ComfortD", 'f'},  {"UANIMAL", "ComfortE", 'f'},  {"UANIMAL", "ComfortF", 'f'},
    {"UANIMAL", "ComfortG", 'f'},  {"UANIMAL", "ComfortH", 'f'},  {"UANIMAL", "SICKHUNG", 'f'},
    {"UANIMAL", "SICKTHIR", 'f'},  {"UANIMAL", "SICKHYGI", 'f'},  {"UANIMAL", "SICKTERR", 'f'},
    {"UANIMAL", "SICKCONS", 'f'},  {"UANIMAL", "CDISDIST", 'f'},  {"UANIMAL", "CDISSIFA", 'f'},
    {"UANIMAL", "CDISVSFA", 'f'},  {"UANIMAL", "STRECCON", 'f'},  {"UANIMAL", "TMINRANG", 'f'},
    {"UANIMAL", "TMAXRANG", 'f'},  {"UANIMAL", "TRAINCON", 'f'},  {"UANIMAL", "TPROCINT", 'f'},
    {"UANIMAL", "TDECONST", 'f'},  {"UANIMAL", "AN_MINSH", 'f'},  {"UANIMAL", "AN_MAXFI", 'f'},
    {"UANIMAL", "HLEXCELL", 'f'},  {"UANIMAL", "HLGOOD", 'f'},    {"UANIMAL", "HLSICK", 'f'},
    {"UANIMAL", "HLVSICK", 'f'},   {"UANIMAL", "VSRESELL", 'f'},  {"UANIMAL", "REPNADV", 'f'},
    {"UANIMAL", "REPNSAL", 'f'},   {"UANIMAL", "REPNPER", 'f'},   {"UANIMAL", "REPTADV", 'f'},
    {"UANIMAL", "REPTSAL", 'f'},   {"UANIMAL", "REPTPER", 'f'},   {"UANIMAL", "REPSEEAN", 'f'},
    {"UANIMAL", "REPSEEAW", 'f'},  {"UANIMAL", "MAXADVER", 'f'},  {"UANIMAL", "ADVESPEC", 'f'},
    {"UANIMAL", "REPUPERF", 'f'},  {"UANIMAL", "REPUITSA", 'f'},  {"UANIMAL", "RATIRARI", 'f'},
    {"UANIMAL", "RATIREPU", 'f'},  {"UANIMAL", "RATISCAL", 'f'},  {"UANIMAL", "RATIBOUN", 'f'},
    {"UANIMAL", "AMAXADVE", 'f'},  {"UANIMAL", "ADSTEP", 'f'},    {"UANIMAL", "SHORTLE", 'f'},
    {"UANIMAL", "MIDLE", 'f'},     {"UANIMAL", "LONGLE", 'f'},    {"UANIMAL", "StifLvlL", 'f'},
    {"UANIMAL", "StifLvlH", 'f'},  {"UANIMAL", "ChaseFiM", 'f'},  {"UANIMAL", "ChaseStM", 'f'},
    {"UANIMAL", "ChaseCmp", 'f'},  {"TASK", "DRINK", 'f'},        {"TASK", "EAT", 'f'},
    {"TASK", "OR_C", 'f'},         {"TASK", "SLEEP", 'f'},        {"TASK", "MATING", 'f'},
    {"TASK", "VDRINK", 'f'},       {"TASK", "VDRINK2", 'f'},      {"TASK", "VDRINK3", 'f'},
    {"TASK", "VEAT", 'f'},         {"TASK", "VEAT2", 'f'},        {"TASK", "VEAT3", 'f'},
    {"TASK", "VPEE", 'f'},         {"TASK", "VPEE2", 'f'},        {"TASK", "VPEE3", 'f'},
    {"TASK", "VREST", 'f'},        {"TASK", "VREST2", 'f'},       {"TASK", "VREST3", 'f'},
    {"TASK", "IncThirs", 'f'},     {"TASK", "IncHungr", 'f'},     {"TASK", "IncSleep", 'f'},
    {"TASK", "DecSleep", 'f'},     {"TASK", "IncMate", 'f'},      {"UNIT", "WALKMULT", 'f'},
    {"UNIT", "TURNSPEE", 'f'},     {"UNIT", "PFindMax", 'i'},     {"UNIT", "MaxChase", 'i'},
    {"UNIT", "FWALKCHA", 'f'},     {"UNIT", "MaxDName", 'i'},     {"UHUMAN", "SLOPLIM", 'f'},
    {"UHUMAN", "EMPNODCO", 'i'},   {"UHUMAN", "RDNOCO", 'i'},     {"USTAFF", "MoraRMin", 'f'},
    {"USTAFF", "MoraRMax", 'f'},   {"USTAFF", "MoraVMin", 'f'},   {"USTAFF", "MoraCons", 'f'},
    {"USTAFF", "MoraInCm", 'f'},   {"USTAFF", "MoraDeCm", 'f'},   {"USTAFF", "MoraInSk", 'f'},
    {"USTAFF", "MoraDeSk", 'f'},   {"USTAFF", "MoraIn$$", 'f'},   {"USTAFF", "MoraDe$$", 'f'},
    {"USTAFF", "MoraInAB", 'f'},   {"USTAFF", "MoraDeAD", 'f'},   {"USTAFF", "MoraInFF", 'f'},
    {"USTAFF", "MoraDeFF", 'f'},   {"USTAFF", "MoraDeFV", 'f'},   {"USTAFF", "RetireMM", 'f'},
    {"USTAFF", "MoreDeNS", 'f'},   {"USTAFF", "TrainMax", 'f'},   {"USTAFF", "TrainCon", 'f'},
    {"USTAFF", "TraiDCon", 'f'},   {"UMANAGER", "RsrchCnA", 'f'}, {"UMANAGER", "RsrchCnB", 'f'},
    {"UMANAGER", "RsrchCnC", 'f'}, {"UMANAGER", "SkillCnA", 'f'}, {"UMANAGER", "SkillCnB", 'f'},
    {"UMANAGER", "RsrchSpA", 'f'}, {"UMANAGER", "RsrchSpC", 'f'}, {"UMANAGER", "RsrchSpE", 'f'},
    {"UMANAGER", "RsrchSpG", 'f'}, {"UMANAGER", "RsrchSpI", 'f'}, {"UMANAGER", "TrainCnA", 'f'},
    {"UMANAGER", "TrainCnB", 'f'}, {"UMANAGER", "TrainCnC", 'f'}, {"UMANAGER", "TrainCnD", 'f'},
    {"UMANAGER", "TrainCnE", 'f'}, {"UMANAGER", "MMaxSalC", 'f'}, {"UMANAGER", "MMinSalC", 'f'},
    {"UMANAGER", "MRsrchZC", 'f'}, {"UMANAGER", "MRsrchVe", 'f'}, {"UMANAGER", "MRsrchVS", 'f'},
    {"UMANAGER", "MRsrchED", 'f'}, {"UMANAGER", "MRsrchFM", 'f'}, {"UWORKER", "ZKSkilCA", 'f'},
    {"UWORKER", "ZKSkilCB", 'f'},  {"UWORKER", "ZKSkilCC", 'f'},  {"UWORKER", "ZKSkilCD", 'f'},
    {"UWORKER", "ZKTranSD", 'f'},  {"UWORKER", "ZKTranAC", 'f'},  {"UWORKER", "ZKTranFd", 'f'},
    {"UWORKER", "ZKTranCr", 'f'},  {"UWORKER", "ZKTranDl", 'f'},  {"UWORKER", "ZKCMinTD", 'f'},
    {"UWORKER", "ZKCMaxTD", 'f'},  {"UWORKER", "ZKCMinTC", 'f'},  {"UWORKER", "ZKCMaxTC", 'f'},
    {"UWORKER", "ZKCMinCS", 'f'},  {"UWORKER", "ZKFMinHL", 'f'},  {"UWORKER", "ZKFMaxHL", 'f'},
    {"UWORKER", "ZKCMinLC", 'i'},  {"UWORKER", "ZKCMaxLC", 'i'},  {"UWORKER", "TGTranCm", 'f'},
    {"UWORKER", "TGTranDl", 'f'},  {"UWORKER", "MTTranTn", 'f'},  {"UWORKER", "MTTranDl", 'f'},
    {"UWORKER", "MTRMinLC", 'i'},  {"UWORKER", "MTRMaxLC", 'i'},  {"UWORKER", "MTTMinBL", 'f'},
    {"UWORKER", "GKTranCl", 'f'},  {"UWORKER", "GKTranDl", 'f'},  {"UWORKER", "GKPMinLC", 'i'},
    {"UWORKER", "GKPMaxLC", 'i'},  {"UWORKER", "GKWMinLC", 'i'},  {"UWORKER", "GKWMaxLC", 'i'},
    {"UWORKER", "WMaxSalC", 'f'},  {"UWORKER", "WMinSalC", 'f'},  {"UWORKER", "WSUPAZSD", 'f'},
    {"UWORKER", "WSUPAZAC", 'f'},  {"UWORKER", "WSUPAZFd", 'f'},  {"UWORKER", "WSUPAZCu", 'f'},
    {"UWORKER", "WSUPATCm", 'f'},  {"UWORKER", "WSUPAMTc", 'f'},  {"UWORKER", "WSUPAGCl", 'f'},
    {"UVISITOR", "SEANMDIS", 'i'}, {"UVISITOR", "VUPROADH", 'f'}, {"UVISITOR", "VLOROADH", 'f'},
    {"UVISITOR", "UPROADH", 'f'},  {"UVISITOR", "LOROADH", 'f'},  {"UVISITOR", "PARTY1-%", 'f'},
    {"UVISITOR", "PARTY2-%", 'f'}, {"UVISITOR", "PARTY3-%", 'f'}, {"UVISITOR", "PARTY4-%", 'f'},
    {"UVISITOR", "TVNUMMOD", 'f'}, {"UVISITOR", "ADDVDURA", 'f'}, {"UVISITOR", "ADDVDURB", 'f'},
    {"UVISITOR", "ADDVRain", 'f'}, {"UVISITOR", "ADDVSnow", 'f'}, {"UVISITOR", "ZLocPVis", 'f'},
    {"UVISITOR", "VD_PROCO", 'f'}, {"UVISITOR", "HL_RANMI", 'f'}, {"UVISITOR", "HL_RANMA", 'f'},
    {"UVISITOR", "HL_PROCM", 'f'}, {"UVISITOR", "HL_PROCF", 'f'}, {"UVISITOR", "TL_RANMI", 'f'},
    {"UVISITOR", "TL_RANMA", 'f'}, {"UVISITOR", "TL_PROCM", 'f'}, {"UVISITOR", "TL_PROCF", 'f'},
    {"UVISITOR", "TL_PRORU", 'f'}, {"UVISITOR", "NC_RANMI", 'f'}, {"UVISITOR", "NC_RANMA", 'f'},
    {"UVISITOR", "NC_PROCO", 'f'}, {"UVISITOR", "NC_INCEA", 'f'}, {"UVISITOR", "NC_INCDR", 'f'},
    {"UVISITOR", "TI_RANMI", 'f'}, {"UVISITOR", "TI_RANMA", 'f'}, {"UVISITOR", "TI_PROCM", 'f'},
    {"UVISITOR", "TI_PROCF", 'f'}, {"UVISITOR", "TI_PRORU", 'f'}, {"UVISITOR", "TI_PROSI", 'f'},
    {"UVISITOR", "SD_RANMI", 'f'}, {"UVISITOR", "SD_RANMA", 'f'}, {"UVISITOR", "TGuidSpF", 'f'},
    {"UVISITOR", "TGuidSAF", 'f'}, {"UVISITOR", "BGoods$%", 'f'}, {"UVISITOR", "BGooD/Sd", 'f'},
    {"UVISITOR", "BGooMGPM", 'f'}, {"UVISITOR", "BGooMASD", 'f'}, {"UVISITOR", "SeeAnVSD", 'f'},
    {"UVISITOR", "AN_CHANC", 'i'}, {"UVISITOR", "AN_TIMEF", 'f'}, {"UVISITOR", "AN_FAVAN", 'f'},
    {"UVISITOR", "AN_TIMEW", 'f'}, {"UVISITOR", "AN_RARIT", 'f'}, {"UVISITOR", "AN_MINTI", 'f'},
    {"UVISITOR", "AN_ENTER", 'f'}, {"UVISITOR", "IVisDsZA", 'f'}, {"UVISITOR", "IVisDsMP", 'f'},
    {"UVISITOR", "MAXEXP", 'f'},   {"UVISITOR", "HapFExpG", 'f'}, {"UVISITOR", "TRDirtR0", 'f'},
    {"UVISITOR", "TRDirtR1", 'f'}, {"UVISITOR", "TRDirtR2", 'f'}, {"UVISITOR", "TRDirtR3", 'f'},
    {"UVISITOR", "TRDirtR4", 'f'}, {"UVISITOR", "HotMxHLD", 'f'}, {"UVISITOR", "HotMnHLR", 'f'},
    {"UVISITOR", "HotPsBIC", 'f'}, {"UVISITOR", "HotPsBAC", 'f'}, {"UVISITOR", "HotSMnSD", 'f'},
    {"UVISITOR", "HotBsHLI", 'f'}, {"UVISITOR", "HotBsHLA", 'f'}, {"UVISITOR", "HotDADA0", 'i'},
    {"UVISITOR", "HotDADA1", 'i'}, {"UVISITOR", "HotDADA2", 'i'}, {"UVISITOR", "BrMaBLMn", 'f'},
    {"UVISITOR", "BrMaBLMx", 'f'}, {"UVISITOR", "BrMaSSMD", 'f'}, {"UVISITOR", "SteaACMn", 'f'},
    {"UVISITOR", "SteaACMx", 'f'}, {"UVISITOR", "SteaSSMD", 'f'}, {"UVISITOR", "SteaGkMD", 'f'},
    {"UVISITOR", "ISFAVA", 'f'},   {"UVISITOR", "NOTFAVA", 'f'},  {"UVISITOR", "AHAPCON", 'f'},
    {"UVISITOR", "BESTDIST", 'f'}, {"UVISITOR", "VALIDIST", 'f'}, {"UVISITOR", "MMaxVis", 'i'},
    {"UVISITOR", "MaRoadRa", 'f'}, {"UVISITOR", "MiRoadRa", 'f'}, {"ITEM", "BrokeAir", 'f'},
    {"ITEM", "BrokeH2O", 'f'},     {"ITEM", "BrokePhy", 'f'},     {"ITEM", "DrkMinBL", 'f'},
    {"ITEM", "DrkMinCV", 'f'},     {"ITEM", "DrkMaxCV", 'f'},     {"ITEM", "DrkMinSC", 'f'},
    {"ITEM", "DrkMaxSC", 'f'},     {"ITEM", "MaxDName", 'i'},     {"ITEM", "FDFSpace", 'i'},
    {"ITEM", "FBWritO%", 'f'},     {"ITEM", "FoodEatC", 'i'},     {"ITEM", "AThNumAE", 'f'},
    {"ITEM", "AThAvgAR", 'f'},     {"ITEM", "EdCNumAE", 'f'},     {"ITEM", "EdCAvgAR", 'f'},
    {"ITEM", "LiviCost", 'f'},     {"ITEM", "BTMaxZ", 'f'},       {"ITEM", "BTMinZ", 'f'},
    {"BOAT", "DefAdmi$", 'f'},     {"BOAT", "MaxAdmi$", 'f'},     {"BOAT", "MinAdmi$", 'f'},
    {"BOAT", "StpAdmi$", 'f'},     {"BOAT", "Speed", 'f'},        {"BOAT", "SBoatSep", 'f'},
    {"BOAT", "SmalBoat", 'f'},     {"BOAT", "BigBoat", 'f'},      {"BOAT", "VisMxWBT", 'f'},
    {"BOAT", "VisMxOBT", 'f'},     {"BOAT", "MaxZ", 'f'},         {"BOAT", "ZStep", 'f'},
    {"BOAT", "MaxHStep", 'f'},     {"BOAT", "MinHStep", 'f'},     {"BOAT", "MaxHInc", 'f'},
    {"BOAT", "MinHInc", 'f'},      {"BOAT", "MaxBoat", 'i'},      {"BOAT", "SeatS0xy", 'v'},
    {"BOAT", "SeatS0hv", 'v'},     {"BOAT", "SeatS1xy", 'v'},     {"BOAT", "SeatS1hv", 'v'},
    {"BOAT", "SeatB0xy", 'v'},     {"BOAT", "SeatB0hv", 'v'},     {"BOAT", "SeatB1xy", 'v'},
    {"BOAT", "SeatB1hv", 'v'},     {"BOAT", "SeatB2xy", 'v'},     {"BOAT", "SeatB2hv", 'v'},
    {"BOAT", "SeatB3xy", 'v'},     {"BOAT", "SeatB3hv", 'v'},     {"BOAT", "SeatAEXO", 'f'},
    {"BOAT", "SeatAEZO", 'f'},     {"TRAIN", "DefAdmi$", 'f'},    {"TRAIN", "MaxAdmi$", 'f'},
    {"TRAIN", "MinAdmi$", 'f'},    {"TRAIN", "StpAdmi$", 'f'},    {"TRAIN", "MaxExtrZ", 'f'},
    {"TRAIN", "MinExtrZ", 'f'},    {"TRAIN", "StpExtrZ", 'f'},    {"TRAIN", "Statio_X", 'f'},
    {"TRAIN", "Statio_Y", 'f'},    {"TRAIN", "Statio_Z", 'f'},    {"TRAIN", "Pillar_Z", 'f'},
    {"TRAIN", "MxVlLn%E", 'f'},    {"TRAIN", "MxVlZRng", 'f'},    {"TRAIN", "MnVlTtAL", 'f'},
    {"TRAIN", "MxVlTtAL", 'f'},    {"TRAIN", "TrackWid", 'f'},    {"TRAIN", "TrackLWd", 'f'},
    {"TRAIN", "TrackHei", 'f'},    {"TRAIN", "TrackW/H", 'f'},    {"TRAIN", "TrackUPS", 'i'},
    {"TRAIN", "CurvTanR", 'f'},    {"TRAIN", "CarSeper", 'f'},    {"TRAIN", "StdSpeed", 'f'},
    {"TRAIN", "StdAccel", 'f'},    {"TRAIN", "MaxTrain", 'i'},    {"TRAIN", "MinTrain", 'i'},
    {"TRAIN", "DefTrain", 'i'},    {"TRAIN", "VisMxWTT", 'i'},    {"TRAIN", "VisMxOTT", 'i'},
    {"TRAIN", "SeatFSep", 'f'},    {"TRAIN", "SeatFOff", 'f'},    {"TRAIN", "SeatSSep", 'f'},
    {"TRAIN", "SeatZOff", 'f'},    {"TRAIN", "SeatAEXO", 'f'},    {"TRAIN", "SeatAEZO", 'f'},
    {"TRAIN", "Smoke_X", 'f'},     {"TRAIN", "Smoke_Y", 'f'},     {"TRAIN", "Smoke_Z", 'f'},
    {"TRAIN", "StdSvr_X", 'f'},    {"TRAIN", "StdSvr_Y", 'f'},    {"TRAIN", "StdSvr_Z", 'f'},
    {"BUS", "UTURNRAD", 'f'},      {"BUS", "STOPWAIT", 'f'},      {"BUS", "BUSGENIN", 'f'},
    {"BUS", "TRAVELT1", 'f'},      {"BUS", "TRAVELT2", 'f'},      {"BUS", "TRAVELT3", 'f'},
    {"BUS", "TRAVELT4", 'f'},      {"BUS", "NODE0_X", 'f'},       {"ZOO", "OutTPSiz", 'f'},
    {"ZOO", "OutTSize", 'f'},      {"ZOO", "RoadTxSz", 'i'},      {"ZOO", "BorderSz", 'i'},
    {"FIRMRATI", "ANIMAL", 'f'},   {"FIRMRATI", "ANIMALR", 'f'},  {"FIRMRATI", "VARIETY", 'f'},
    {"FIRMRATI", "FVARIETY", 'f'}, {"FIRMRATI", "FDECOR", 'f'},   {"FIRMRATI", "HYGIENE", 'f'},
    {"FIRMRATI", "SATIS", 'f'},    {"FIRMRATI", "EXP", 'f'},      {"FIRMRATI", "COMPLAIN", 'f'},
    {"FIRMRATI", "RatinTWF", 'f'}, {"FIRMRATI", "MaxMADFr", 'f'}, {"FIRMRATI", "MaxMVCis", 'f'},
    {"FIRMRATI", "STDFEE", 'f'},   {"FIRMRATI", "MAXFEE", 'f'},   {"FIRMRATI", "FEESTEP", 'f'},
    {"FIRMRATI", "ADFEECON", 'f'}, {"FIRMRATI", "ORDENOM", 'f'},  {"FIRMRATI", "VICRIDEC", 'f'},
    {"FIRMRATI", "VTYPECON", 'f'}, {"FIRMRATI", "VNUMCON", 'f'},  {"FIRMRATI", "VNUMMOD", 'f'},
    {"FIRMRATI", "ADFEEMOD", 'f'}, {"FIRMRATI", "FTYPECON", 'f'}, {"FIRMRATI", "FNUMCON", 'f'},
    {"FIRMRATI", "FNUMMOD", 'f'},  {"FIRMRATI", "FDECCON1", 'f'}, {"FIRMRATI", "FDECCON2", 'f'},
    {"FIRMRATI", "ZSIZEMOD", 'f'}, {"FIRMRATI", "MAXHYG", 'f'},   {"FIRMRATI", "RUBMOD", 'f'},
    {"FIRMRATI", "DPATHMOD", 'f'}, {"FIRMRATI", "POOMOD", 'f'},   {"FIRMRATI", "HyLvStSZ", 'f'},
    {"FIRM", "VisAwarA", 'f'},     {"FIRM", "VisAwarB", 'f'},     {"FIRM", "MAXMESS", 'i'},
    {"FIRM", "VSCsHaHa", 'f'},     {"FIRM", "VSTendC_", 'f'},     {"FIRM", "RSTAFINT", 'i'},
    {"FIRM", "AdvIncFt", 'f'},     {"FIRM", "AdvDecCt", 'f'},     {"GAMEPLAY", "FVS_Para", 'f'},
    {"GAMEPLAY", "MCOUNTER", 'i'}, {"GAMEPLAY", "SCOUNTER", 'i'}, {"ANIMALPR", "MAXNUM", 'i'},
    {"GROUP", "CLimAsBa", 'f'},    {"GROUP", "CLimMult", 'f'},    {"SEASON", "SPRING", 'i'},
    {"SEASON", "SUMMER", 'i'},     {"SEASON", "AUTUMN", 'i'},     {"SEASON", "WINTER", 'i'},
    {"INFO", "DefLoan%", 'f'},     {"INFO", "MadLoan%", 'f'},     {"INFO", "RT/GT", 'f'},
    {"INFO", "GM/GD", 'i'},        {"PLAYER", "RepWeig1", 'f'},   {"PLAYER", "RepWeig2", 'f'},
    {"PLAYER", "ScoWei1", 'f'},    {"PLAYER", "ScoWei2", 'f'},    {"PLAYER", "ScoWei3", 'f'},
    {"PLAYER", "ScoWei3A", 'f'},   {"PLAYER", "ScoWei3B", 'f'},   {"DEF_CAM", "mcamdist", 'f'},
    {"DEF_CAM", "def_x", 'f'},     {"DEF_CAM", "def_y", 'f'},     {"DEF_CAM", "def_z", 'f'},
    {"DEF_CAM", "def_hDir", 'f'},  {"DEF_CAM", "def_vDir", 'f'},  {"DEF_CAM", "cam_dist", 'f'},
    {"DEF_CAM", "perspfld", 'f'},  {"RTS_CAM", "def_x", 'f'},     {"RTS_CAM", "def_y", 'f'},
    {"RTS_CAM", "def_z", 'f'},     {"RTS_CAM", "def_hDir", 'f'},  {"RTS_CAM", "def_vDir", 'f'},
    {"RTS_CAM", "cam_dist", 'f'},  {"RTS_CAM", "perspfld", 'f'},  {"FIRSTPER", "DRAWDIST", 'f'},
    {"VIEW3D", "NEARCLIP", 'f'},   {"VIEW3D", "MIFARCLI", 'f'},   {"VIEW3D", "MAFARCLI", 'f'},
    {"VIEW3D", "FOGENABL", 'i'},   {"VIEW3D", "FOGDIST", 'f'},    {"MOUSELIM", "scoffset", 'f'},
    {"MOUSELIM", "min_vdir", 'f'}, {"MOUSELIM", "max_vdir", 'f'}, {"MOUSELIM", "minCamDs", 'f'},
    {"MOUSELIM", "maxCamDs", 'f'}, {"MOUSELIM", "boundEye", 't'}, {"MOUSELIM", "perspfld", 'f'},
    {"MOUSEVAR", "sc-lr-mf", 'f'}, {"MOUSEVAR", "sc-ed-mf", 'f'}, {"MOUSEVAR", "sc-lr-mt", 'f'},
    {"MOUSEVAR", "sc-ed-mt", 'f'}, {"MOUSEVAR", "sc-lr-ap", 'f'}, {"MOUSEVAR", "sc-ed-ap", 'f'},
    {"MOUSEVAR", "sc-lr-dp", 'f'}, {"MOUSEVAR", "sc-ed-dp", 'f'}, {"MOUSEVAR", "moveTime", 'i'},
    {"MOUSEVAR", "decelPer", 'f'}, {"MOUSEVAR", "zm-mw-mf", 'f'}, {"MOUSEVAR", "zm-sd-mf", 'f'},
    {"MOUSEVAR", "rt-xh-mf", 'f'}, {"MOUSEVAR", "rt-yv-mf", 'f'}, {"FRAME2D", "SLIDEINT", 'f'},
    {"DRAWCOST", "FADEIN", 'f'},   {"DRAWCOST", "SHOWTIME", 'f'}, {"DRAWCOST", "FADEOUT", 'f'},
    {"DRAWCOST", "YOFFSET", 'i'},  {"DRAWCOST", "XOFFSET", 'i'},  {"DRAWCOST", "SINCONST", 'f'},
    {"DYNGRASS", "MAXDIST", 'f'},  {"DYNGRASS", "MINDIST", 'f'},
};

// Copies the table in order and replaces each BUTTERFL row by one row per flock section. The row
// for "MAXSPEED" thus becomes BUTTERFL "MAXSPEED" followed by BIRD "MAXSPEED", both of kind 'f'. A
// key added to the BUTTERFL rows is therefore demanded of BIRD too, and a further flock section
// needs only its name in FLOCK_SECTIONS. The copied rows share the string literals of the table,
// which last as long as the program.
std::vector<SettingSpec> with_all_flocks() {
  std::vector<SettingSpec> all;
  for (const SettingSpec& s : CATALOGUE) {
    // The string_view makes this a comparison of characters; two plain char pointers would be
    // compared by address. Only the first flock section is matched, so rows for another one
    // written into the table would be copied as they stand and then appear twice.
    if (std::string_view(s.section) != FLOCK_SECTIONS[0]) {
      all.push_back(s);
      continue;
    }
    // The list includes BUTTERFL itself, so the original row comes out of this loop and must not
    // be pushed separately.
    for (const char* flock : FLOCK_SECTIONS) all.push_back({flock, s.key, s.kind});
  }
  return all;
}

// Tells whether a number can be read at the start of `value`, which must not be null. Leading
// white space is skipped and whatever follows the number is ignored: "12abc" passes, "abc" and the
// empty text fail. A whole number is satisfied by "1.5" as well, because reading stops at the
// point after the 1.
bool starts_number(const char* value, bool whole) {
  char* end = nullptr;
  // The two readers differ on more than the decimal point. For "0x10", strtol in base 10 takes the
  // 0 and stops at the x, while strtod reads hexadecimal and gets 16; both count as a number here.
  if (whole)
    std::strtol(value, &end, 10);
  else
    std::strtod(value, &end);
  // Both functions set `end` back to the start when they convert nothing. The returned number
  // could not show this, as 0 is also a valid value.
  return end != value;
}

// Gives the form used in every answer of first_missing_setting(), for example "{TIPS} [TIPRANGE]".
std::string missing(const char* section, const char* key) {
  return std::string("{") + section + "} [" + key + "]";
}

}  // namespace

std::span<const SettingSpec> game_play_catalogue() {
  // Built on the first call and left unchanged afterwards, so the span returned stays valid
  // between calls and callers need not copy the rows. The language guarantees that this first
  // construction happens once even if threads call at the same time.
  static const std::vector<SettingSpec> all = with_all_flocks();
  return all;
}

std::span<const char* const> flock_setting_sections() { return FLOCK_SECTIONS; }

// Counts the numbered keys of a family by asking for number 1, 2, 3 and so on until one is absent.
// The count stops at the first gap: with 1, 2 and 4 present the answer is 2, and 4 goes unnoticed.
// Only presence matters here, not the value. `pattern` is used as a printf format and must take
// exactly one int; without a conversion every round would ask for the same key, and the loop would
// not end once that key was found.
int setting_family_count(const GamePlayRes& res, const char* section, const char* pattern) {
  char key[16];
  int n = 0;
  for (;;) {
    // n is the number found so far, so n + 1 is the next to try. The buffer holds 15 characters
    // and the final zero; snprintf cuts anything longer, and the lookup would then use the
    // shortened key.
    std::snprintf(key, sizeof key, pattern, n + 1);
    if (!res.find(section, key)) return n;
    ++n;
  }
}

// Tests whether a text can be read as the given kind, without keeping the number. `value` must not
// be null, so callers check first that the key exists.
bool setting_converts(char kind, const char* value) {
  switch (kind) {
    case 'f':
      return starts_number(value, false);
    case 'i':
      return starts_number(value, true);
    case 'v': {
      float x, y, z;
      // sscanf returns how many numbers it stored. "(1, 2, 3)" and "(1,2,3)" give 3, since a space
      // in the format also matches none; "(1, 2)" gives 2 and "1, 2, 3" gives 0, as the bracket
      // must be the very first character. The closing bracket comes after the last number and so
      // has no influence on the count.
      return std::sscanf(value, "(%f, %f, %f)", &x, &y, &z) == 3;
    }
    case 's':
      // One character is enough, even a space. No row of the table uses this kind; it serves the
      // numbered FREEGAME settings.
      return value[0] != 0;
    // Any letter without a case of its own lands here, so a new kind that needs a test must get a
    // case above, or its values will pass unread.
    default:  // flags read every text
      return true;
  }
}

// Works in three stages: the table, the FREEGAME families, then the music volumes. It stops at the
// first fault, so the settings after it are not examined and a second fault shows up only once the
// first is mended. Absent keys and unreadable values are reported alike, by name only.
std::string first_missing_setting(const GamePlayRes& res) {
  for (const SettingSpec& s : game_play_catalogue()) {
    const GamePlayKey* key = res.find(s.section, s.key);
    // The null test must come first, since it guards the access to key->value.
    if (!key || !setting_converts(s.kind, key->value)) return missing(s.section, s.key);
  }
  for (const char* family : FREEGAME_FAMILIES) {
    // A family needs at least its number 1. When that is absent there is no existing key to name,
    // so the answer shows the pattern itself, with its conversion still in it.
    if (setting_family_count(res, "FREEGAME", family) == 0) return missing("FREEGAME", family);
    char key[16];
    // Numbers run from 1 up to and including the count: a family of three checks 1, 2 and 3. The
    // resource is const here, so counting again in each round gives the same limit.
    for (int n = 1; n <= setting_family_count(res, "FREEGAME", family); ++n) {
      std::snprintf(key, sizeof key, family, n);
      // The result of find() is used without a null test because setting_family_count() has just
      // found every number up to this limit. Both build the key from the same pattern and with the
      // same buffer size; changing one alone would break that. The answer names the numbered key,
      // not the pattern.
      if (!setting_converts('s', res.find("FREEGAME", key)->value)) return missing("FREEGAME", key);
    }
  }
  // Unlike the families, these keys count from 0 and their number is fixed, so a gap is a fault
  // and not the end of the list. The last one asked for is MUSIC_VOLUME_STEPS - 1.
  for (int n = 0; n < MUSIC_VOLUME_STEPS; ++n) {
    char key[16];
    // Pads to two digits, so step 7 asks for "musVol07" and step 10 for "musVol10".
    std::snprintf(key, sizeof key, "musVol%02d", n);
    const GamePlayKey* k = res.find("SOUND", key);
    if (!k || !setting_converts('i', k->value)) return missing("SOUND", key);
  }
  // The empty string is the sign of success, and it cannot be mistaken for a fault because
  // missing() always puts at least the brackets into its text.
  return {};
}
