#include "game/objects/item.h"

#include "game/objects/Itemres.h"

ItemTypeCodes Item::type_codes() const {
  const ItemType& t = item_res[type];
  return {t.item_class, t.kind, t.id, item_res.kind_info(t.kind).flags, t.group_count};
}
