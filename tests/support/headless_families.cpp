// One row per family; a species' behaviour may ask for its ground or water.
#include "tests/support/headless_families.h"

namespace {

constexpr HeadlessFamily FAMILIES[] = {
    {"GRIZZLY", 2, 1, 1, false},  {"POLARBR", 2, 1, 7, true},   {"LWGORILL", 3, 1, 0, false},
    {"AFRELEPH", 2, 1, 10, true, 12, true}, {"KOALA", 2, 1, 0, false},    {"HIPPO", 2, 1, 0, true},
    {"GANTEATR", 2, 1, 0, false},  {"SIKADEER", 2, 1, 5, false}, {"GIRAFFE", 2, 1, 0, false},
    {"CHEETAH", 2, 1, 0, false},   {"DROMEDAR", 2, 1, 0, false},    {"NILECROC", 2, 1, 0, true},
    {"REDKANGA", 2, 1, 12, false},
};

}  // namespace

std::span<const HeadlessFamily> headless_families() { return FAMILIES; }
