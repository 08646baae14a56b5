#include "envelope/NetAngPoa.h"

NetAngPoa* NetAngPoa::reference = nullptr;

void NetAngPoa::Reset() {}
