/*
 * Starts the shared emotion palette pointer as null, before a palette exists.
 */
#include "social/PanelEmotion.h"

PanelEmotion* PanelEmotion::reference = nullptr;
