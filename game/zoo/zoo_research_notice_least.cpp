// Until the research notice lands, a finished project shows nothing.
#include "game/zoo/zoo.h"

void Zoo::open_research_notice() {}
