/*
 * Reports whether the math platform's own processor test passed, and answers module selection with
 * a constant 0, carry on.
 */
#include "engine/app/math_module.h"

#include "platform/math/cpu_check.h"

int select_math_module() { return 0; }

bool math_module_check_cpu() { return platform::vertexf_check_cpu() != 0; }
