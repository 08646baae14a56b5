#pragma once
#include "engine/Node.h"

// The red-envelope link, open while the lucky draw is used.
class NetAngPoa : public Engine::Component {
  public:
    static NetAngPoa* reference;
    NetAngPoa() {
        reference = this;
        RunWhenInactive = true;
    }
    ~NetAngPoa() override {
        if (reference == this) reference = nullptr;
    }
    bool IsConnect = false;
    // Forgets the draw state of the last lobby visit.
    void Reset();
};
