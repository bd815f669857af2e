/*
 * Checks an intrusive list of device objects: the order in which loss and restoration reach the
 * links, and how adding and removing rewires their pointers. The links are locals of each test,
 * and the callback appends to one shared string, so a sequence of calls can be compared as text.
 */
#include "engine/render/device_object_list.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string heard;

void record(void* user_data, std::int32_t event, std::int32_t value) {
  heard += *static_cast<const char*>(user_data);
  heard += std::to_string(event) + std::to_string(value) + " ";
}

}  // namespace

TEST(DeviceObjectList, LossNewestFirstRestorationOldestFirst) {
  char names[] = "abc";
  DeviceObjectLink links[3];
  DeviceObjectList list;
  for (int i = 0; i < 3; ++i) {
    links[i].init(record, &names[i], i);
    EXPECT_FALSE(links[i].is_registered());
    list.add(links[i]);
  }
  list.add(links[0]);  // already registered: unchanged
  heard.clear();
  list.notify_lost();
  list.notify_restored();
  // Each group is name, event, value: "c02" is link c, event 0 (loss), value 2. Had the second add
  // moved a to the end, the loss round would begin with "a00".
  EXPECT_EQ(heard, "c02 b01 a00 a10 b11 c12 ");
}

TEST(DeviceObjectList, RemoveUnlinksOnlyRegisteredLinks) {
  char name = 'x';
  DeviceObjectLink a, b, c;
  for (DeviceObjectLink* l : {&a, &b, &c}) l->init(record, &name, 0);
  DeviceObjectList list, other;
  list.add(a);
  list.add(b);
  list.add(c);
  list.remove(b);
  EXPECT_FALSE(b.is_registered());
  EXPECT_EQ(a.next, &c);
  EXPECT_EQ(c.previous, &a);
  // b is already unlinked and a belongs to the first list, so neither call may disturb the a-c
  // chain.
  list.remove(b);
  other.remove(a);
  EXPECT_TRUE(a.is_registered());
  list.remove(a);
  list.remove(c);
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(list.last, nullptr);
  c.forget();
  EXPECT_FALSE(c.is_registered());
}
