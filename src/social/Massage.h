#pragma once
#include <string>

// One entry of the table chat's history: the sender's name (at most 10
// units) and one piece of at most 15 units of what they said. A long line
// becomes several entries with the same name.
struct Massage {
    std::string Name;
    std::string msg;
};
