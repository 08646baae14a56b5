#pragma once
#include "core/LanguageListener.h"
#include "core/Screen.h"
#include "engine/Widgets.h"

// The rules document: a lobby panel with no opening work. Its paragraphs are
// made again from the new language's document at a switch.
class DialogDocument : public LobbyPanel, public LanguageListener {
  public:
    static DialogDocument* reference;
    DialogDocument() { reference = this; }
    ~DialogDocument() override {
        if (reference == this) reference = nullptr;
    }
    Engine::ScrollView* Scroll = nullptr;
    void OnLanguageChanged() override;

  protected:
    void Build() override;
    void OnOpened() override;

  private:
    void FillDocument();
};
