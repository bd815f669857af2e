#include "engine/render/device_object_list.h"

void DeviceObjectList::add(DeviceObjectLink& link) {
  if (link.is_registered()) return;
  link.owner = this;
  link.next = nullptr;
  link.previous = last;
  if (last)
    last->next = &link;
  else
    first = &link;
  last = &link;
}

void DeviceObjectList::remove(DeviceObjectLink& link) {
  // A link of another list, or one that forgot its owner, is not ours to unlink.
  if (link.owner != this) return;
  if (link.previous)
    link.previous->next = link.next;
  else
    first = link.next;
  if (link.next)
    link.next->previous = link.previous;
  else
    last = link.previous;
  link.next = link.previous = nullptr;
  link.owner = nullptr;
}

// The neighbour is taken before the call so that an object may unregister itself.
void DeviceObjectList::notify_lost() {
  for (DeviceObjectLink *l = last, *previous = nullptr; l; l = previous) {
    previous = l->previous;
    if (l->callback) l->callback(l->user_data, DeviceObjectLink::DEVICE_LOST, l->value);
  }
}

void DeviceObjectList::notify_restored() {
  for (DeviceObjectLink *l = first, *next = nullptr; l; l = next) {
    next = l->next;
    if (l->callback) l->callback(l->user_data, DeviceObjectLink::DEVICE_RESTORED, l->value);
  }
}
