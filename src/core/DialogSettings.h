#pragma once
#include "core/Screen.h"
#include "engine/Widgets.h"

#include <string>

class Slider;

// The player's settings: sound on/off, music and effects volume, the language
// and whether the window keeps its size and place. Opened from the lobby's
// gear and from the table; every change acts at once and is kept in the prefs
// (see PlayerSettings). Escape closes it.
class DialogSettings : public PlainDialog {
  public:
    static DialogSettings* reference;
    DialogSettings() { reference = this; }
    ~DialogSettings() override {
        if (reference == this) reference = nullptr;
    }

    void Show() override;

    void SetSoundOn(bool on);
    void SetMusicVolume(int volume, bool save);
    void SetEffectsVolume(int volume, bool save);
    // Switches the whole game's language and keeps the choice.
    void ChooseLanguage(const std::string& code);
    void SetRememberWindow(bool on);

    Engine::Switch* SwitchSound = nullptr;
    Slider* SliderMusic = nullptr;
    Slider* SliderEffects = nullptr;
    Engine::Button* ButtonThai = nullptr;
    Engine::Button* ButtonEnglish = nullptr;
    Engine::Switch* SwitchRememberWindow = nullptr;

  protected:
    void Build() override;

  private:
    // Puts the controls in line with the sound, the language and the prefs.
    void Refresh();
};
