#pragma once
// The global interface layouts, one per INTERFAC table, loaded at start-up
// and kept for the whole run. So far the ground meshes' atlases.
#include "engine/ui/interface_layout.h"

extern InterfaceLayout layout_roadall;   // "ROADALL": road pieces per road type
extern InterfaceLayout layout_dirtroad;  // "DIRTROAD": dirt overlays of dirty roads
extern InterfaceLayout layout_maskall;   // "MASKALL": the ground masks
extern InterfaceLayout layout_resecent;  // "RESECENT": the research centre's frames and icons
extern InterfaceLayout layout_reseprev;  // "RESEPREV": the research subjects' pictures

// Selects the INTERFAC resource set, loads the layouts above and closes the
// set; a missing set or table is fatal.
void load_interface_layouts();
void free_interface_layouts();
