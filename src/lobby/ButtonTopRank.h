#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>

namespace Engine {
class Node;
}

// A tab of the ranking screen: every row goes, then Type 0 selects the chips
// list and Type 1 the level list (the highlights Tab1 and Tab2 follow) and
// asks the web service for it. Any other Type only removes the rows.
class ButtonTopRank : public ButtonComponent {
  public:
    int32_t Type = 0;
    Engine::Node* Tab1 = nullptr;
    Engine::Node* Tab2 = nullptr;
    void OnClick() override;
};
