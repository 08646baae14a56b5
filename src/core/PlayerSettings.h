#pragma once
#include "platform/Prefs.h"

#include <string>

// What the player sets in the settings panel, kept in the prefs and applied at
// start. The window's part ("RememberWindow") is read by the shell.
struct PlayerSettings {
    static constexpr const char* SoundOnKey = "SoundOn";               // 1 = on
    static constexpr const char* MusicVolumeKey = "MusicVolume";       // 0..100
    static constexpr const char* EffectsVolumeKey = "EffectsVolume";   // 0..100
    static constexpr const char* LanguageKey = "Language";             // "th" or "en"
    static constexpr const char* RememberWindowKey = "RememberWindow"; // 1 = on

    bool SoundOn = true;
    int MusicVolume = 100;
    int EffectsVolume = 100;
    // Empty when the player never chose; the start-up language then comes from
    // the settings file (see StartLanguage).
    std::string Language;
    bool RememberWindow = true;

    // Out-of-range or wrongly typed values read as their defaults.
    static PlayerSettings Load(const Platform::IPrefs& prefs);
    // Each Set* writes one key (the prefs save at once).
    static void SetSoundOn(Platform::IPrefs& prefs, bool on);
    static void SetMusicVolume(Platform::IPrefs& prefs, int volume);
    static void SetEffectsVolume(Platform::IPrefs& prefs, int volume);
    static void SetLanguage(Platform::IPrefs& prefs, const std::string& code);
    static void SetRememberWindow(Platform::IPrefs& prefs, bool on);

    // The language to start in: --lang on the command line wins for that run
    // (and is not saved); then the player's choice from the settings panel;
    // then the settings file's [desktop] Language; then Thai.
    static std::string StartLanguage(const Platform::IPrefs& prefs, const std::string& fromSettingsFile,
                                     bool givenOnCommandLine);
};
