#pragma once
// Research as the firms and the notices see it: the managers' projects
// (game/people/research_project.h), and what research needs of the parts of
// the game still to come.
#include <cstdint>

#include "game/people/research_project.h"

// The unit exists and is a manager.
bool is_research_manager(std::int16_t unit_id);
// The manager's project n (from 1); null outside its list or for a unit that
// is not a manager.
ResearchProject* manager_project(std::int16_t unit_id, std::int32_t n);

// A subject's name as the player reads it, and the name of its picture in the
// research pictures' layout (the subject's code, at most 8 characters); ""
// for a subject outside its table.
const char* research_subject_name(std::uint8_t kind, std::int16_t id);
const char* research_subject_picture(std::uint8_t kind, std::int16_t id);
