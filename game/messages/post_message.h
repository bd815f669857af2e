#pragma once
// Posting a message of a MESSAGE type to one firm or to all of them.
#include <cstdint>
#include <initializer_list>

#include "game/messages/message_format.h"

// The id of the posted message, 0 when nothing was posted.
std::int16_t post_message_to(int type, std::int32_t value, int firm, std::initializer_list<MessageArg> args = {});
// To every firm, last to first.
void post_message(int type, std::int32_t value, std::initializer_list<MessageArg> args = {});

// The hunger (need 1) or thirst (need 2) message type of an animal; any
// other need gives 19.
int need_message_type(int subspecies, bool adult, int need);
