// One row per family; a species' behaviour may ask for its ground or water.
// A pond takes the middle 4 x 4 cells of the 7 x 7 inside: an animal of
// footprint 3 (an elephant) would find no dry place to stand, so the
// elephants have none and drink at their trough.
#include "tests/support/headless_families.h"

namespace {

constexpr HeadlessFamily FAMILIES[] = {
    {"GRIZZLY", 2, 1, 1, false},  {"POLARBR", 2, 1, 7, true},   {"LWGORILL", 3, 1, 0, false},
    {"AFRELEPH", 2, 1, 10, false, nullptr, 0, 12, true}, {"KOALA", 2, 1, 0, false, nullptr, 2},    {"HIPPO", 2, 1, 5, true},
    {"GANTEATR", 2, 1, 0, false},  {"SIKADEER", 2, 1, 5, false, "SCRATCHP"}, {"GIRAFFE", 2, 1, 0, false, "TREE-1"},
    {"CHEETAH", 2, 1, 0, false, "CATROCK ARTIFAN"},   {"DROMEDAR", 2, 1, 0, false, "SWINGLOG"},    {"NILECROC", 2, 1, 0, true},
    {"REDKANGA", 2, 1, 12, false, "BOOMBALL"},
    {"PANTHER", 2, 1, 0, false, "CATROCK SCRATCHP ARTIFAN BOOMBALL", 1},
    {"LEOPARD", 2, 1, 0, false, "TREE-1 LOG CATROCK SCRATCHP"},
    {"PLNZEBRA", 2, 1, 0, false, "SCRATCHP", 0, 10},
    {"BLKRHINO", 2, 1, 0, false, "LEAFBUSH BARREL BOOMBALL ARTIFAN", 0, 10},
    {"AFRLION", 2, 1, 0, false, "CATROCK SCRATCHP"},   {"BENGTIGR", 2, 1, 0, false},
    {"MANDRILL", 2, 1, 0, false, "HOLLOWLG"},
    {"OSTRICH", 2, 1, 1, true, "ARTIFAN"},
    {"EMPPENG", 3, 1, 14, true, "PBEARRCK"},
    {"GIANTPAN", 2, 1, 0, false, "LOG SWINGLOG PLASPAND PANDROCK"},
    {"GALTORT", 2, 1, 5, false, nullptr, 0, 10},
    {"PUMA", 2, 1, 0, false, "CATROCK SCRATCHP ARTIFAN"},
    {"KOMODO", 2, 1, 0, false, "SUNROCK HOLLOWLG FLATROCK BOULDER"},
    {"JAGUAR", 2, 1, 0, false, "CATROCK SCRATCHP LOG"},
};

}  // namespace

std::span<const HeadlessFamily> headless_families() { return FAMILIES; }
