#pragma once
// The visitor's tasks at the animals and the shows, its mischief, running
// from an elephant's shot and the umbrella.

// Puts the tasks in their registry slots; run by register_task_types.
void register_visitor_animal_tasks();
