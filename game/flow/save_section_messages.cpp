// The saved game's sections of what visitors and the firms' message lists
// hold: 5 the held opinions, 11 the messages, 12 the message period flags
// and 14 the shops' goods sales. Each list keeps its ids and free slots.
#include "engine/core/file.h"
#include "game/data/goods_sale.h"
#include "game/flow/message_store.h"
#include "game/flow/save_sections.h"
#include "game/messages/message_timer.h"
#include "game/people/visitor_opinion.h"

bool write_opinions_section(File& file) { return opinion_array.write_saved(file); }
bool read_opinions_section(File& file) { return opinion_array.read_saved(file); }
bool write_messages_section(File& file) { return message_store.write_saved(file); }
bool read_messages_section(File& file) { return message_store.read_saved(file); }
bool write_message_triggers_section(File& file) { return message_timer.write(file); }
bool read_message_triggers_section(File& file) { return message_timer.read(file); }
bool write_sales_section(File& file) { return sale_array.write_saved(file); }
bool read_sales_section(File& file) { return sale_array.read_saved(file); }
