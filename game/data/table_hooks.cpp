/*
 * Selects which hooks object answers; null restores the defaults, and the caller keeps ownership.
 */
#include "game/data/table_hooks.h"

namespace {
ApplicantHooks no_people;
ApplicantHooks* current_applicants = &no_people;
}  // namespace

void set_applicant_hooks(ApplicantHooks* hooks) { current_applicants = hooks ? hooks : &no_people; }
ApplicantHooks& applicant_hooks() { return *current_applicants; }
