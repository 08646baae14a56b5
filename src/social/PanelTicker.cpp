/*
 * Starts the shared sticker palette pointer as null, before a palette exists.
 */
#include "social/PanelTicker.h"

PanelTicker* PanelTicker::reference = nullptr;
