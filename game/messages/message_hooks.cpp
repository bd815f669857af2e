/*
 * Keeps one hooks pointer that is never null, falling back to a default object.
 */
#include "game/messages/message_hooks.h"

namespace {
MessageHooks default_hooks;
MessageHooks* current = &default_hooks;
}  // namespace

MessageHooks& message_hooks() { return *current; }
void set_message_hooks(MessageHooks* hooks) { current = hooks ? hooks : &default_hooks; }
