#pragma once
// The renderer's doubly linked list of registered device objects. Loss is
// announced newest first, restoration oldest first.
#include "engine/render/device_object_link.h"

class DeviceObjectList {
 public:
  // At the end; a link that already has an owner stays unchanged.
  void add(DeviceObjectLink& link);
  // Unlinks a link registered here and clears its owner; others stay unchanged.
  void remove(DeviceObjectLink& link);
  void notify_lost();
  void notify_restored();

  DeviceObjectLink* first = nullptr;
  DeviceObjectLink* last = nullptr;
};
