/*
 * Defines the shared enrichment panel object that the header declares extern.
 */
#include "game/screens/animal_enrichment_panel.h"

AnimalEnrichmentPanel animal_enrichment_panel;
