#include "engine/app/math_module.h"

int select_math_module() { return 0; }

bool math_module_check_cpu() { return true; }
