#pragma once
#include "engine/Node.h"

// The palette of stickers, opened from the table while the player is seated;
// a pick sends the choice and closes it.
class PanelTicker : public Engine::Component {
  public:
    static PanelTicker* reference;
    PanelTicker();
    ~PanelTicker() override;

    Engine::Node* Panel = nullptr;
    bool IsShowing = false;

    void Show();
    void Hide();

  private:
    int mBackTaker = 0;
};
