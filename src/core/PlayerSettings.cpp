/*
 * Translates between the stored prefs keys and a PlayerSettings value, checking both on the way in
 * and on the way out. Load replaces unusable stored values with defaults, while the setters clamp
 * or ignore bad input before writing. StartLanguage builds on Load to rank the possible sources of
 * the first language.
 */
#include "core/PlayerSettings.h"
#include "core/GameLanguage.h"

#include <algorithm>

namespace {

int Volume(const Platform::IPrefs& prefs, const char* key) {
    const int v = prefs.GetInt(key, 100);
    // A bad stored value means full volume, not the nearest end: -5 reads as 100, whereas
    // SetMusicVolume(-5) stores 0.
    return v < 0 || v > 100 ? 100 : v;
}

bool Flag(const Platform::IPrefs& prefs, const char* key) {
    // A missing key counts as on, and so does any number other than 0.
    return prefs.GetInt(key, 1) != 0;
}

} // namespace

PlayerSettings PlayerSettings::Load(const Platform::IPrefs& prefs) {
    PlayerSettings s;
    s.SoundOn = Flag(prefs, SoundOnKey);
    s.MusicVolume = Volume(prefs, MusicVolumeKey);
    s.EffectsVolume = Volume(prefs, EffectsVolumeKey);
    const std::string code = prefs.GetString(LanguageKey, "");
    // A code the game does not know is treated as no choice, which lets StartLanguage move on to
    // its next source.
    s.Language = GameLanguage::Known(code) ? code : std::string();
    s.RememberWindow = Flag(prefs, RememberWindowKey);
    return s;
}

void PlayerSettings::SetSoundOn(Platform::IPrefs& prefs, bool on) {
    prefs.SetInt(SoundOnKey, on ? 1 : 0);
}

void PlayerSettings::SetMusicVolume(Platform::IPrefs& prefs, int volume) {
    prefs.SetInt(MusicVolumeKey, std::clamp(volume, 0, 100));
}

void PlayerSettings::SetEffectsVolume(Platform::IPrefs& prefs, int volume) {
    prefs.SetInt(EffectsVolumeKey, std::clamp(volume, 0, 100));
}

void PlayerSettings::SetLanguage(Platform::IPrefs& prefs, const std::string& code) {
    // An unknown code is ignored and the earlier choice stays stored.
    if (GameLanguage::Known(code)) prefs.SetString(LanguageKey, code);
}

void PlayerSettings::SetRememberWindow(Platform::IPrefs& prefs, bool on) {
    prefs.SetInt(RememberWindowKey, on ? 1 : 0);
}

std::string PlayerSettings::StartLanguage(const Platform::IPrefs& prefs, const std::string& fromSettingsFile,
                                          bool givenOnCommandLine) {
    // When givenOnCommandLine is true, fromSettingsFile carries the command line's code. If that
    // code is unknown, the saved choice is tried next and "th" comes last.
    if (givenOnCommandLine && GameLanguage::Known(fromSettingsFile)) return fromSettingsFile;
    const PlayerSettings saved = Load(prefs);
    if (!saved.Language.empty()) return saved.Language;
    return GameLanguage::Known(fromSettingsFile) ? fromSettingsFile : "th";
}
