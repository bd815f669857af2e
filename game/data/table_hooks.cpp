#include "game/data/table_hooks.h"

namespace {
TableHooks empty_game;
TableHooks* current = &empty_game;
}  // namespace

void set_table_hooks(TableHooks* hooks) { current = hooks ? hooks : &empty_game; }
TableHooks& table_hooks() { return *current; }

namespace {
ApplicantHooks no_people;
ApplicantHooks* current_applicants = &no_people;
}  // namespace

void set_applicant_hooks(ApplicantHooks* hooks) { current_applicants = hooks ? hooks : &no_people; }
ApplicantHooks& applicant_hooks() { return *current_applicants; }
