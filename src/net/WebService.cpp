/*
 * Defines the shared WebService pointer, which is null until other code assigns it.
 */
#include "net/WebService.h"

WebService* WebService::reference = nullptr;
