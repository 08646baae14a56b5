#pragma once
#include "core/Screen.h"
#include "engine/Widgets.h"

// The rules document: a lobby panel with no opening work.
class DialogDocument : public LobbyPanel {
  public:
    static DialogDocument* reference;
    DialogDocument() { reference = this; }
    ~DialogDocument() override {
        if (reference == this) reference = nullptr;
    }
    Engine::ScrollView* Scroll = nullptr;

  protected:
    void Build() override;
    void OnOpened() override;
};
