#pragma once
#include "engine/Node.h"

// The palette of emotions, opened from the table while the player is seated;
// a pick sends the choice and closes it.
class PanelEmotion : public Engine::Component {
  public:
    static PanelEmotion* reference;
    PanelEmotion();
    ~PanelEmotion() override;

    Engine::Node* Panel = nullptr;
    bool IsShowing = false;

    void Show();
    void Hide();

  private:
    int mBackTaker = 0;
};
