#pragma once
// A person's head and shoulders in a panel preview: the model of a record of
// the people-model table with the person's head and body variants, painted
// plain and playing its big-head idle.
#include <cstdint>

class PanelPreview;

// The preview's single object becomes the person; false (no object) when the
// record is out of the table or has no model loaded.
bool build_person_portrait(PanelPreview& preview, std::int16_t look, std::int16_t head, std::int16_t body);
