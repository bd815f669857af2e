/*
 * Holds the three hook interfaces in force. Each pointer starts at a default object and returns to
 * it on null, so the getters can hand out references untested. Registered hooks are not owned and
 * must outlive their use.
 */
#include "engine/model/actor_hooks.h"

namespace {

ActorObjectHooks object_fallback;
ActorGameHooks game_fallback;
ActorTableHooks table_fallback;
ActorObjectHooks* object_current = &object_fallback;
ActorGameHooks* game_current = &game_fallback;
ActorTableHooks* table_current = &table_fallback;

}  // namespace

ActorObjectHooks& actor_object_hooks() { return *object_current; }
ActorGameHooks& actor_game_hooks() { return *game_current; }
ActorTableHooks& actor_table_hooks() { return *table_current; }
void set_actor_object_hooks(ActorObjectHooks* hooks) { object_current = hooks ? hooks : &object_fallback; }
void set_actor_game_hooks(ActorGameHooks* hooks) { game_current = hooks ? hooks : &game_fallback; }
void set_actor_table_hooks(ActorTableHooks* hooks) { table_current = hooks ? hooks : &table_fallback; }
