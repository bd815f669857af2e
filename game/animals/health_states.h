#pragma once
// The animal health states by name, as the data's conditions write them.

// 1 "HEALTH_EXCELLENT", 2 "HEALTH_GOOD", 3 "HEALTH_SICK", 4 "HEALTH_VERY_SICK",
// 5 "HEALTH_DEATH", compared without regard to case; 0 for any other text.
int health_state_from_name(const char* name);
// The name of a state 1 to 5; null for any other code.
const char* health_state_name(int code);
