#include "app/draw/DrawStats.h"

namespace App {

DrawStats& DrawStats::Get() {
    static DrawStats sStats;
    return sStats;
}

} // namespace App
