#pragma once
// The owner links of a saved game being read: every loaded game object that
// hung on an owner notes it here, and once every section is read the owner
// is looked up by its kind and id and the object attached to it again.
#include <cstdint>

#include "game/objects/game_object.h"

// Notes the owner a loaded object named. Outside a load (no list begun)
// the link is dropped: there is nothing to resolve it against.
void queue_owner_link(GameObject& object, const OwnerReference& ref);
// A loaded object freed before the links are resolved leaves the list.
void forget_owner_links(const GameObject& object);
// Links noted since the list was begun (0 when none is), and link i
// (0-based), for the tests.
std::int32_t pending_owner_link_count();
OwnerReference pending_owner_link(std::int32_t i, GameObject** object = nullptr);
