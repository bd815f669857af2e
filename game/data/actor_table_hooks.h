#pragma once
// The game tables that the engine's actors read: the morphs the model table
// lists for a model. The bounding-sphere table joins here once it loads.
void register_actor_table_hooks();
