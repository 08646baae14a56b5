#include "packet/NetStatistic.h"
