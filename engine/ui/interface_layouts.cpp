/*
 * Defines the interface layouts, links each to its table name, and loads or frees them all
 * together. Loading selects the resource set, fills every layout from it, fetches the common
 * texture if there is a device, and closes the set. Freeing walks the same list and gives the
 * texture back. The layouts are global objects, so other code can refer to them directly, but
 * their parts exist only between the two calls.
 */
#include "engine/ui/interface_layouts.h"

#include "engine/core/error_reporter.h"
#include "engine/core/resource_sets.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_manager.h"

// Each layout starts empty, and looking up a part in it gives null until load_interface_layouts
// has run. A new layout needs a definition here and a row in the table below.
InterfaceLayout layout_progress;
InterfaceLayout layout_lflare;
InterfaceLayout layout_topbar;
InterfaceLayout layout_botbar;
InterfaceLayout layout_terraine;
InterfaceLayout layout_popupbox;
InterfaceLayout layout_opmenu;
InterfaceLayout layout_animalin;
InterfaceLayout layout_mainmenu;
InterfaceLayout layout_gameopti;
InterfaceLayout layout_minimap;
InterfaceLayout layout_report;
InterfaceLayout layout_repomana;
InterfaceLayout layout_reporepo;
InterfaceLayout layout_repolist;
InterfaceLayout layout_repogoal;
InterfaceLayout layout_messagin;
InterfaceLayout layout_photoalb;
InterfaceLayout layout_visitin;
InterfaceLayout layout_idetaiin;
InterfaceLayout layout_touringp;
InterfaceLayout layout_animshow;
InterfaceLayout layout_resecent;
InterfaceLayout layout_reseprev;
InterfaceLayout layout_goodlist;
InterfaceLayout layout_monthrpt;
// Filled from the same MONTHRPT table as layout_monthrpt, but with its own array of parts, so
// freeing or reloading one does not touch the other.
InterfaceLayout layout_monthrpt_2;
InterfaceLayout layout_saveload;
InterfaceLayout layout_freeg8x6;
InterfaceLayout layout_freeg1x7;
InterfaceLayout layout_staffin;
InterfaceLayout layout_hirein;
InterfaceLayout layout_additemv;
InterfaceLayout layout_adoptin;
InterfaceLayout layout_careerin;
InterfaceLayout layout_educenin;
InterfaceLayout layout_edures;
InterfaceLayout layout_scenbgin;
InterfaceLayout layout_scenfgin;
InterfaceLayout layout_scenfmin;
InterfaceLayout layout_scenpath;
InterfaceLayout layout_createin;
InterfaceLayout layout_renamein;
InterfaceLayout layout_terraina;
InterfaceLayout layout_terrainb;
InterfaceLayout layout_terrain0;
InterfaceLayout layout_terrain1;
InterfaceLayout layout_terrain2;
InterfaceLayout layout_terrain3;
InterfaceLayout layout_terrain4;
InterfaceLayout layout_terrain5;
InterfaceLayout layout_terrain6;
InterfaceLayout layout_terrain7;
InterfaceLayout layout_roadall;
InterfaceLayout layout_dirtroad;
InterfaceLayout layout_maskall;
InterfaceLayout layout_awardres;
InterfaceLayout layout_distrib1;
InterfaceLayout layout_distrib2;
InterfaceLayout layout_slexhibi;
InterfaceLayout layout_tutorin;
InterfaceLayout layout_spreview;
InterfaceLayout layout_sprevie2;
InterfaceLayout layout_consulin;
InterfaceLayout layout_notein;
InterfaceLayout layout_videocap;
InterfaceLayout layout_zoopenin;
InterfaceLayout layout_endingin;
InterfaceLayout layout_goodanim;
InterfaceLayout layout_actcost;
InterfaceLayout layout_stafinfo;
InterfaceLayout layout_cpanelin;
// Its table is called COMMONIN, the name the common texture is loaded by as well.
InterfaceLayout layout_common;
// Null before loading, after freeing and whenever there is no device, so code that uses it has to
// allow for null. The loader also reads it as the sign that the texture is still to be fetched.
Texture* layout_common_texture = nullptr;

// Rows are loaded and freed in this order. The count must match the number of rows: a row too many
// does not compile, and a missing one leaves an entry with a null layout pointer that both loops
// below would follow.
const std::array<InterfaceLayoutEntry, INTERFACE_LAYOUT_COUNT> INTERFACE_LAYOUTS = {{
    {"PROGRESS", &layout_progress},
    {"LFLARE", &layout_lflare},
    {"TOPBAR", &layout_topbar},
    {"BOTBAR", &layout_botbar},
    {"TERRAINE", &layout_terraine},
    {"POPUPBOX", &layout_popupbox},
    {"OPMENU", &layout_opmenu},
    {"ANIMALIN", &layout_animalin},
    {"MAINMENU", &layout_mainmenu},
    {"GAMEOPTI", &layout_gameopti},
    {"MINIMAP", &layout_minimap},
    {"REPORT", &layout_report},
    {"REPOMANA", &layout_repomana},
    {"REPOREPO", &layout_reporepo},
    {"REPOLIST", &layout_repolist},
    {"REPOGOAL", &layout_repogoal},
    {"MESSAGIN", &layout_messagin},
    {"PHOTOALB", &layout_photoalb},
    {"VISITIN", &layout_visitin},
    {"IDETAIIN", &layout_idetaiin},
    {"TOURINGP", &layout_touringp},
    {"ANIMSHOW", &layout_animshow},
    {"RESECENT", &layout_resecent},
    {"RESEPREV", &layout_reseprev},
    {"GOODLIST", &layout_goodlist},
    {"MONTHRPT", &layout_monthrpt},
    {"MONTHRPT", &layout_monthrpt_2},
    {"SAVELOAD", &layout_saveload},
    {"FREEG8X6", &layout_freeg8x6},
    {"FREEG1X7", &layout_freeg1x7},
    {"STAFFIN", &layout_staffin},
    {"HIREIN", &layout_hirein},
    {"ADDITEMV", &layout_additemv},
    {"ADOPTIN", &layout_adoptin},
    {"CAREERIN", &layout_careerin},
    {"EDUCENIN", &layout_educenin},
    {"EDURES", &layout_edures},
    {"SCENBGIN", &layout_scenbgin},
    {"SCENFGIN", &layout_scenfgin},
    {"SCENFMIN", &layout_scenfmin},
    {"SCENPATH", &layout_scenpath},
    {"CREATEIN", &layout_createin},
    {"RENAMEIN", &layout_renamein},
    {"TERRAINA", &layout_terraina},
    {"TERRAINB", &layout_terrainb},
    {"TERRAIN0", &layout_terrain0},
    {"TERRAIN1", &layout_terrain1},
    {"TERRAIN2", &layout_terrain2},
    {"TERRAIN3", &layout_terrain3},
    {"TERRAIN4", &layout_terrain4},
    {"TERRAIN5", &layout_terrain5},
    {"TERRAIN6", &layout_terrain6},
    {"TERRAIN7", &layout_terrain7},
    {"ROADALL", &layout_roadall},
    {"DIRTROAD", &layout_dirtroad},
    {"MASKALL", &layout_maskall},
    {"AWARDRES", &layout_awardres},
    {"DISTRIB1", &layout_distrib1},
    {"DISTRIB2", &layout_distrib2},
    {"SLEXHIBI", &layout_slexhibi},
    {"TUTORIN", &layout_tutorin},
    {"SPREVIEW", &layout_spreview},
    {"SPREVIE2", &layout_sprevie2},
    {"CONSULIN", &layout_consulin},
    {"NOTEIN", &layout_notein},
    {"VIDEOCAP", &layout_videocap},
    {"ZOOPENIN", &layout_zoopenin},
    {"ENDINGIN", &layout_endingin},
    {"GOODANIM", &layout_goodanim},
    {"ACTCOST", &layout_actcost},
    {"STAFINFO", &layout_stafinfo},
    {"CPANELIN", &layout_cpanelin},
    {"COMMONIN", &layout_common},
}};

// Calling this again reloads every layout, because load frees the old parts first; part pointers
// taken before then no longer hold. The common texture is kept if it is already there.
void load_interface_layouts() {
  const int set = resource_sets.find_set("INTERFAC");
  // A set number of 0 counts as not found, and select is then not tried. The layouts read from the
  // selected set, so this has to succeed before the loop.
  if (set == 0 || !resource_sets.select(set)) error_reporter.fatal("Error Loading RESOURCE\\INTERFAC.SET");
  for (const InterfaceLayoutEntry& entry : INTERFACE_LAYOUTS) entry.layout->load(entry.table);
  // Textures live on the device; without one (tools, tests) there is none to keep.
  if (renderer.device && !layout_common_texture)
    layout_common_texture = texture_manager.load("COMMONIN", TextureManager::LOAD_2D);
  // Comes last because the loop needs the set. The parts are copies, so nothing in the layouts
  // depends on it once they are filled.
  resource_sets.close_set();
}

// Can be called twice, or without a load before it: freeing an empty layout only resets its
// pointer and flag, and the texture is released only if there is one.
void free_interface_layouts() {
  for (const InterfaceLayoutEntry& entry : INTERFACE_LAYOUTS) entry.layout->free();
  if (layout_common_texture) texture_manager.release(layout_common_texture);
  // Clearing the pointer prevents a second release and lets the next load fetch the texture again.
  layout_common_texture = nullptr;
}
