#pragma once
// The global interface layouts, one per INTERFAC table (MONTHRPT twice),
// loaded at start-up in a fixed order and kept for the whole run; each
// screen draws from its own. "COMMONIN" is layout_common, the pictures the
// screens share (the close button's four states...), and its texture stays
// loaded for the run.
#include <array>

#include "engine/ui/interface_layout.h"

class Texture;

extern InterfaceLayout layout_progress;
extern InterfaceLayout layout_lflare;
extern InterfaceLayout layout_topbar;
extern InterfaceLayout layout_botbar;
extern InterfaceLayout layout_terraine;
extern InterfaceLayout layout_popupbox;
extern InterfaceLayout layout_opmenu;
extern InterfaceLayout layout_animalin;
extern InterfaceLayout layout_mainmenu;
extern InterfaceLayout layout_gameopti;
extern InterfaceLayout layout_minimap;
extern InterfaceLayout layout_report;
extern InterfaceLayout layout_repomana;
extern InterfaceLayout layout_reporepo;
extern InterfaceLayout layout_repolist;
extern InterfaceLayout layout_repogoal;
extern InterfaceLayout layout_messagin;
extern InterfaceLayout layout_photoalb;
extern InterfaceLayout layout_visitin;
extern InterfaceLayout layout_idetaiin;
extern InterfaceLayout layout_touringp;
extern InterfaceLayout layout_animshow;
extern InterfaceLayout layout_resecent;
extern InterfaceLayout layout_reseprev;
extern InterfaceLayout layout_goodlist;
extern InterfaceLayout layout_monthrpt;
extern InterfaceLayout layout_monthrpt_2;
extern InterfaceLayout layout_saveload;
extern InterfaceLayout layout_freeg8x6;
extern InterfaceLayout layout_freeg1x7;
extern InterfaceLayout layout_staffin;
extern InterfaceLayout layout_hirein;
extern InterfaceLayout layout_additemv;
extern InterfaceLayout layout_adoptin;
extern InterfaceLayout layout_careerin;
extern InterfaceLayout layout_educenin;
extern InterfaceLayout layout_edures;
extern InterfaceLayout layout_scenbgin;
extern InterfaceLayout layout_scenfgin;
extern InterfaceLayout layout_scenfmin;
extern InterfaceLayout layout_scenpath;
extern InterfaceLayout layout_createin;
extern InterfaceLayout layout_renamein;
extern InterfaceLayout layout_terraina;
extern InterfaceLayout layout_terrainb;
extern InterfaceLayout layout_terrain0;
extern InterfaceLayout layout_terrain1;
extern InterfaceLayout layout_terrain2;
extern InterfaceLayout layout_terrain3;
extern InterfaceLayout layout_terrain4;
extern InterfaceLayout layout_terrain5;
extern InterfaceLayout layout_terrain6;
extern InterfaceLayout layout_terrain7;
extern InterfaceLayout layout_roadall;
extern InterfaceLayout layout_dirtroad;
extern InterfaceLayout layout_maskall;
extern InterfaceLayout layout_awardres;
extern InterfaceLayout layout_distrib1;
extern InterfaceLayout layout_distrib2;
extern InterfaceLayout layout_slexhibi;
extern InterfaceLayout layout_tutorin;
extern InterfaceLayout layout_spreview;
extern InterfaceLayout layout_sprevie2;
extern InterfaceLayout layout_consulin;
extern InterfaceLayout layout_notein;
extern InterfaceLayout layout_videocap;
extern InterfaceLayout layout_zoopenin;
extern InterfaceLayout layout_endingin;
extern InterfaceLayout layout_goodanim;
extern InterfaceLayout layout_actcost;
extern InterfaceLayout layout_stafinfo;
extern InterfaceLayout layout_cpanelin;
extern InterfaceLayout layout_common;

struct InterfaceLayoutEntry {
  const char* table;
  InterfaceLayout* layout;
};
inline constexpr int INTERFACE_LAYOUT_COUNT = 73;
// The layouts in their loading order.
extern const std::array<InterfaceLayoutEntry, INTERFACE_LAYOUT_COUNT> INTERFACE_LAYOUTS;
// The texture "COMMONIN", loaded with the layouts; null without a device.
extern Texture* layout_common_texture;

// Selects the INTERFAC resource set, loads the layouts in their order (a
// missing set, or a missing or unfit table, is fatal), loads and keeps the
// texture "COMMONIN" and closes the set.
void load_interface_layouts();
// Frees every layout and lets the kept texture go.
void free_interface_layouts();
