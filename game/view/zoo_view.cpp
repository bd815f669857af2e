#include "game/view/zoo_view.h"

ZooView zoo_view;
