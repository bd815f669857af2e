/*
 * Defines the shared watcher pointer, null until a watcher is set.
 */
#include "engine/ui/text_fit_probe.h"

TextFitProbe* text_fit_probe = nullptr;
