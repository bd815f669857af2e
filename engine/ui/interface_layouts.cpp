#include "engine/ui/interface_layouts.h"

#include "engine/core/error_reporter.h"
#include "engine/core/resource_sets.h"

InterfaceLayout layout_roadall;
InterfaceLayout layout_dirtroad;
InterfaceLayout layout_maskall;
InterfaceLayout layout_resecent;
InterfaceLayout layout_reseprev;

void load_interface_layouts() {
  const int set = resource_sets.find_set("INTERFAC");
  if (set == 0 || !resource_sets.select(set)) error_reporter.fatal("Error Loading RESOURCE\\INTERFAC.SET");
  layout_roadall.load("ROADALL");
  layout_dirtroad.load("DIRTROAD");
  layout_maskall.load("MASKALL");
  layout_resecent.load("RESECENT");
  layout_reseprev.load("RESEPREV");
  resource_sets.close_set();
}

void free_interface_layouts() {
  layout_roadall.free();
  layout_dirtroad.free();
  layout_maskall.free();
  layout_resecent.free();
  layout_reseprev.free();
}
