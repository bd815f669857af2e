#include "game/objects/item_shop.h"

#include "game/data/goods_sale.h"

GoodsSale* ItemShop::sale(std::int32_t n) const {
  if (n < 1 || n > sales.count()) return nullptr;
  return sale_array.get(static_cast<std::int16_t>(sales.get_word(n)));
}
