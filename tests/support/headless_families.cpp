// One row per family; a species' behaviour may ask for its ground or water.
#include "tests/support/headless_families.h"

namespace {

constexpr HeadlessFamily FAMILIES[] = {
    {"GRIZZLY", 2, 1, 1, false},  {"POLARBR", 2, 1, 7, true},   {"LWGORILL", 3, 1, 0, false},
    {"AFRELEPH", 2, 1, 10, true, nullptr, 0, 12, true}, {"KOALA", 2, 1, 0, false, nullptr, 2},    {"HIPPO", 2, 1, 5, true},
    {"GANTEATR", 2, 1, 0, false},  {"SIKADEER", 2, 1, 5, false, "SCRATCHP"}, {"GIRAFFE", 2, 1, 0, false, "TREE-1"},
    {"CHEETAH", 2, 1, 0, false, "CATROCK ARTIFAN"},   {"DROMEDAR", 2, 1, 0, false, "SWINGLOG"},    {"NILECROC", 2, 1, 0, true},
    {"REDKANGA", 2, 1, 12, false, "BOOMBALL"},
    {"PANTHER", 2, 1, 0, false, "CATROCK SCRATCHP ARTIFAN BOOMBALL", 1},
    {"LEOPARD", 2, 1, 0, false, "TREE-1 LOG CATROCK SCRATCHP"},
    {"PUMA", 2, 1, 0, false, "CATROCK SCRATCHP ARTIFAN"},
    {"KOMODO", 2, 1, 0, false, "SUNROCK HOLLOWLG FLATROCK BOULDER"},
};

}  // namespace

std::span<const HeadlessFamily> headless_families() { return FAMILIES; }
