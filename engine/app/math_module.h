#pragma once
// The vector-math module's processor check. This platform builds one math
// module for every processor, so there is no variant to choose.

// 0: carry on with the installed module; 1: end the program.
int select_math_module();
// Whether the math module runs on this processor.
bool math_module_check_cpu();
