#pragma once
// The species' own tasks replace the registry's placeholders of their codes;
// run by register_task_types. A species whose behaviour is not built yet
// keeps its placeholders.
void register_species_tasks();
