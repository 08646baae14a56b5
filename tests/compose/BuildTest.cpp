// What the composition root does when it builds the game: the saved
// settings apply before the first frame.
#include "compose/Game.h"
#include "core/GameLanguage.h"
#include "core/GameSound.h"
#include "core/PlayerSettings.h"
#include "engine/Scene.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "support/fakes/FakeServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The saved settings apply when the game starts: the sound levels and the
// language, unless --lang asks for another one for this run.
TEST(SettingsAtStart, SavedLevelsAndLanguageApplyWhenTheGameIsBuilt) {
    struct Case {
        const char* Saved;    // "" for never chosen
        const char* FileLang; // the settings file's (or --lang's) language
        bool CommandLine;
        const char* Expected;
    };
    const Case cases[] = {
        {"", "th", false, "th"}, {"en", "th", false, "en"}, {"en", "th", true, "th"},
        {"", "en", false, "en"}, {"xx", "en", false, "en"}, {"th", "en", true, "en"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> log;
        Platform::Log::SetCapture(&log);
        auto fakes = TestSupport::InstallFakeServices();
        if (*c.Saved) fakes->Prefs->SetString(PlayerSettings::LanguageKey, c.Saved);
        fakes->Prefs->SetInt(PlayerSettings::SoundOnKey, 0);
        fakes->Prefs->SetInt(PlayerSettings::MusicVolumeKey, 30);
        fakes->Prefs->SetInt(PlayerSettings::EffectsVolumeKey, 250); // out of range: the default
        Platform::Settings::reference() = Platform::Settings{};
        Platform::Settings::Overrides o;
        if (c.CommandLine) o.Language = c.FileLang;
        Platform::Settings::reference().ApplyOverrides(o);
        if (!c.CommandLine) Platform::Settings::reference().Language = c.FileLang;
        {
            Engine::Scene scene;
            Game::Build(scene);
            scene.RunFrame(1.f / 60.f);
            const std::string where =
                std::string(c.Saved) + "/" + c.FileLang + (c.CommandLine ? " --lang" : "");
            EXPECT_EQ(GameLanguage::reference->Code(), c.Expected) << where;
            auto& sound = *GameSound::reference;
            EXPECT_FALSE(sound.SoundOn());
            EXPECT_EQ(sound.MusicVolume(), 30);
            EXPECT_EQ(sound.EffectsVolume(), 100);
            for (int ch : {sound.asSBG, sound.asSFX, sound.asSFX2, sound.asSFX3, sound.asSFX4})
                EXPECT_FLOAT_EQ(fakes->Sound->Volume(ch), 0.f) << where;
        }
        Platform::Services::Install(nullptr);
        Platform::Log::SetCapture(nullptr);
    }
    Platform::Settings::reference() = Platform::Settings{};
}
