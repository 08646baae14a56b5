/*
 * Lays out the settings rows and passes each change on to the sound, the language or the stored
 * preferences. Build creates the controls and wires their handlers; Refresh copies the current
 * state back into them, at the end of Build and again on each Show. The setters tolerate a missing
 * sound component or missing preferences by skipping that part. Sliders act on the sound while
 * they move but are saved only on release.
 */
#include "core/DialogSettings.h"
#include "core/GameLanguage.h"
#include "core/GameSound.h"
#include "core/PlayerSettings.h"
#include "core/ScreenColors.h"
#include "core/Slider.h"
#include "core/Ui.h"
#include "platform/Services.h"

using Engine::Color;

DialogSettings* DialogSettings::reference = nullptr;

namespace {

// Returns null both when the services are not installed and when they hold no preferences, so
// callers test the pointer before they load or save.
Platform::IPrefs* Prefs() {
    if (!Platform::Services::IsInstalled()) return nullptr;
    return Platform::Services::Get().Prefs.get();
}

constexpr float kCaptionX = -150;
constexpr float kControlX = 120;

// A row's caption, its left edge lined up with the others'.
Engine::Label* RowCaption(Engine::Node* box, const std::string& name, const std::string& key, float y,
                          float width = 260) {
    // The centre moves with the width so that the left edge stays at -280: a width of 260 gives x
    // = -150, a width of 400 gives x = -80, and both minus half the width come to -280.
    auto* l = Ui::Text(box, name, Ui::Tr(key), {kCaptionX - 130 + width / 2, y}, {width, 40}, 24,
                       ScreenColors::Cream, Engine::Align::Left);
    l->SetBold(true);
    return l;
}

Engine::Switch* RowSwitch(Engine::Node* box, const std::string& name, float y) {
    auto* s = box->Add<Engine::Switch>(name);
    s->SetSize({90, 44});
    // The centre is at 245 and the switch is 90 wide, so it ends at 290, 30 short of the edge of
    // the 640-wide box.
    s->SetLocalPosition({kControlX + 125, y}); // clear of the box's right edge
    return s;
}

} // namespace

void DialogSettings::Build() {
    Ui::Shade(Panel, 0.55f);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("SettingsTitle"), {640, 500});
    box->RaycastTarget = true;
    Ui::Button(box, "ButtonClose", "icon/close", "", {292, 218}, {52, 52}, [this] {
        Sound().PlaySoundButton();
        Hide();
    });

    RowCaption(box, "LabelSound", "SettingsSound", 140);
    SwitchSound = RowSwitch(box, "SwitchSound", 140);
    SwitchSound->OnChanged = [this](bool on) { SetSoundOn(on); };

    RowCaption(box, "LabelMusic", "SettingsMusic", 70);
    SliderMusic = Slider::Create(box, "SliderMusic", {kControlX, 70}, 240);
    // Dragging passes save = false, so the level is heard at once without a preference write for
    // each step; OnReleased then stores the final value.
    SliderMusic->OnChanged = [this](int v) { SetMusicVolume(v, false); };
    SliderMusic->OnReleased = [this](int v) { SetMusicVolume(v, true); };

    RowCaption(box, "LabelEffects", "SettingsEffects", 0);
    SliderEffects = Slider::Create(box, "SliderEffects", {kControlX, 0}, 240);
    SliderEffects->OnChanged = [this](int v) { SetEffectsVolume(v, false); };
    SliderEffects->OnReleased = [this](int v) {
        SetEffectsVolume(v, true);
        // Let go: a cue at the new level.
        Sound().PlayTestCue();
    };

    RowCaption(box, "LabelLanguage", "SettingsLanguage", -72);
    // Each language is named in itself, so a player lost in the other one finds theirs.
    ButtonThai = Ui::Button(
        box, "ButtonThai", "button/grey", "\u0e44\u0e17\u0e22", {kControlX - 15, -72}, {124, 54},
        [this] { ChooseLanguage("th"); }, 22);
    // The two buttons span 43 to 167 and 173 to 297, which leaves a gap of 6; a wider button or a
    // third language needs new positions.
    ButtonEnglish = Ui::Button(
        box, "ButtonEnglish", "button/grey", "English", {kControlX + 115, -72}, {124, 54},
        [this] { ChooseLanguage("en"); }, 22);

    RowCaption(box, "LabelRememberWindow", "SettingsRememberWindow", -146, 400);
    // Centred at -70 with a width of 420, the note also starts at -280, under its caption.
    Ui::Text(box, "LabelRememberWindowNote", Ui::Tr("SettingsRememberWindowNote"), {kCaptionX + 80, -181},
             {420, 26}, 16, Color(1, 1, 1, 0.6f), Engine::Align::Left);
    SwitchRememberWindow = RowSwitch(box, "SwitchRememberWindow", -146);
    SwitchRememberWindow->OnChanged = [this](bool on) { SetRememberWindow(on); };
    // Has to come last: Refresh uses the switches, sliders and language buttons without null
    // checks.
    Refresh();
}

void DialogSettings::Show() {
    // The levels, the language or the preferences may have changed since the dialog was built, so
    // the controls are brought up to date before they appear.
    Refresh();
    PlainDialog::Show();
    Sound().PlaySoundPopup();
}

// Without a sound component the first three controls keep what they show. Without a language
// component Thai is marked as chosen, and without preferences the remember-window switch reads on.
void DialogSettings::Refresh() {
    if (auto* sound = GameSound::reference) {
        // Set without notifying, so that showing the state does not run SetSoundOn, which would
        // save it again and play a click.
        SwitchSound->SetOnWithoutNotify(sound->SoundOn());
        SliderMusic->SetValue(sound->MusicVolume());
        SliderEffects->SetValue(sound->EffectsVolume());
    }
    const std::string code = GameLanguage::reference ? GameLanguage::reference->Code() : "th";
    ButtonThai->SetSprite(code == "th" ? "button/gold" : "button/grey");
    ButtonEnglish->SetSprite(code == "en" ? "button/gold" : "button/grey");
    const Platform::IPrefs* prefs = Prefs();
    SwitchRememberWindow->SetOnWithoutNotify(prefs ? PlayerSettings::Load(*prefs).RememberWindow : true);
}

void DialogSettings::SetSoundOn(bool on) {
    if (auto* sound = GameSound::reference)
        sound->SetLevels(on, sound->MusicVolume(), sound->EffectsVolume());
    if (auto* prefs = Prefs()) PlayerSettings::SetSoundOn(*prefs, on);
    // Keeps the switch right when this is called from code and not by a press, without calling the
    // handler again.
    SwitchSound->SetOnWithoutNotify(on);
    // Turning the sound on says so.
    if (on && GameSound::reference) GameSound::reference->PlaySoundButton();
}

void DialogSettings::SetMusicVolume(int volume, bool save) {
    if (auto* sound = GameSound::reference)
        sound->SetLevels(sound->SoundOn(), volume, sound->EffectsVolume());
    if (save)
        if (auto* prefs = Prefs()) PlayerSettings::SetMusicVolume(*prefs, volume);
}

void DialogSettings::SetEffectsVolume(int volume, bool save) {
    if (auto* sound = GameSound::reference) sound->SetLevels(sound->SoundOn(), sound->MusicVolume(), volume);
    if (save)
        if (auto* prefs = Prefs()) PlayerSettings::SetEffectsVolume(*prefs, volume);
}

// A failed Switch returns before the save, so the stored choice stays on a language that loaded.
// Picking the current language skips Switch but still saves it, which matters when it was only the
// default so far.
void DialogSettings::ChooseLanguage(const std::string& code) {
    Sound().PlaySoundButton();
    auto* language = GameLanguage::reference;
    if (!language) return;
    if (language->Code() != code && !language->Switch(code)) return;
    if (auto* prefs = Prefs()) PlayerSettings::SetLanguage(*prefs, code);
    Refresh();
}

void DialogSettings::SetRememberWindow(bool on) {
    // Only the preference changes here; the window itself is not touched.
    if (auto* prefs = Prefs()) PlayerSettings::SetRememberWindow(*prefs, on);
}
