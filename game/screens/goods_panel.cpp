/*
 * Defines the shared goods panel, whose own methods are inline.
 */
#include "game/screens/goods_panel.h"

GoodsPanel goods_panel;
