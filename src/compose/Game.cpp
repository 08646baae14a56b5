/*
 * Puts the whole game together under the scene's root node and passes the application's quit on to
 * the game object. Build first sets up failure logging and the per-frame delivery of service
 * answers, then adds the long-lived components to one controller node, and creates the screens
 * last. Later steps rely on earlier ones through static references and captured pointers, so the
 * order of the calls matters. Afterwards control comes back through the callbacks registered here.
 */
#include "compose/Game.h"
#include "compose/GameRoutes.h"
#include "compose/WebRoutes.h"
#include "advert/DialogAds.h"
#include "envelope/NetAngPoa.h"
#include "core/DialogFreeBonus.h"
#include "lobby/DialogFreeBonusNo.h"
#include "lobby/DialogFreeBonusReady.h"
#include "lobby/DialogFreeMoney.h"
#include "lobby/DialogNeedLogin.h"
#include "social/PanelPlayerInfo.h"
#include "core/DialogDocument.h"
#include "core/DialogExitGame.h"
#include "core/DialogLinkID.h"
#include "core/DialogLogOut.h"
#include "core/DialogReconnecting.h"
#include "core/DialogServerShutdown.h"
#include "core/DialogSettings.h"
#include "core/PlayerSettings.h"
#include "core/DialogWaiting.h"
#include "core/GameLanguage.h"
#include "core/GameManager.h"
#include "core/Ui.h"
#include "engine/Failure.h"
#include "engine/Scene.h"
#include "envelope/DialogAngPoa.h"
#include "envelope/EnvelopeButtons.h"
#include "lobby/DialogLogoGame.h"
#include "lobby/DialogRanking.h"
#include "lobby/DialogRoom.h"
#include "lobby/DialogTopBar.h"
#include "lobby/GameFacebook.h"
#include "net/TcpWeb.h"
#include "webservice/WebService.h"
#include "platform/Services.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "lobby/DialogProfile.h"
#include "core/GameSound.h"
#include "seat/PanelWinner.h"
#include "store/DialogShop.h"
#include "store/GameEasy2Pay.h"
#include "store/IAPManager.h"
#include "table/ButtonHelp1.h"
#include "table/DialogGame.h"

namespace Game {

// Expects a scene whose root can take the nodes. Platform services may be absent: each use of them
// here is guarded, and the game is then built without them.
void Build(Engine::Scene& scene) {
    Engine::Node* root = scene.Root();
    // A failing animation step ends its own sequence and is logged like a handler's failure.
    Engine::Failure::SetHandler([](const std::string& where, const std::string& what) {
        // The failure's text passes through ServerText before it is logged, while LogDebug keeps
        // just the place it came from.
        Platform::Log::Write(where + "() " + Platform::Log::ServerText(what));
        TheGame().LogDebug = where + "()";
    });
    // HTTP completions and the sign-in providers' answers, once per frame.
    scene.AddFramePump([] {
        // Tested on every frame, not once at build time, so the pump does nothing while no
        // services are installed.
        if (Platform::Services::IsInstalled()) Platform::Services::Get().Deliver();
    });

    // Application-wide components live on one controller node that is never drawn.
    auto* game = root->Add<Engine::Node>("Game");
    game->SetSize({0, 0});
    auto* language = game->AddComponent<GameLanguage>();
    {
        // The language: --lang for this run, else the player's choice, else the settings file.
        const auto& settings = Platform::Settings::reference();
        // Without services or prefs there is no player's choice to read, and the language from the
        // settings is used directly.
        const std::string code =
            Platform::Services::IsInstalled() && Platform::Services::Get().Prefs
                ? PlayerSettings::StartLanguage(*Platform::Services::Get().Prefs, settings.Language,
                                                settings.LanguageFromCommandLine)
                : settings.Language;
        // A code that fails to load falls back to "th"; the result of that second load is not
        // checked.
        if (!language->Load(code)) language->Load("th");
    }
    auto* gm = game->AddComponent<GameManager>();
    // Runs once the language has been chosen and before the sound, sign-in and network components
    // exist.
    gm->LoadSettings();
    game->AddComponent<GameSound>();
    game->AddComponent<GameFacebook>();
    auto* link = game->AddComponent<TcpWeb>();
    // No screen has been created at this point, so the wiring itself must not reach for one.
    WireGameRoutes(*link);
    auto* web = game->AddComponent<WebService>();
    WireWebRoutes(*web);
    WireEnvelopeRoutes(*game->AddComponent<NetAngPoa>());
    game->AddComponent<IAPManager>();
    game->AddComponent<GameEasy2Pay>();
    // Read after the component was added above; the sign-out function below keeps this pointer and
    // tests it for null when called.
    auto* facebook = GameFacebook::reference;
    // Gives the game manager ways to say goodbye, close both connections and sign out. The
    // functions hold plain pointers to components of the controller node, so they must not be
    // called once those components are gone.
    gm->Links = SessionLinks{
        .SayGoodbye = [link] { link->SendQuitGame(); },
        .CloseGameLink = [link] { link->CloseLink(); },
        .CloseWebService = [web] { web->Disconnect(); },
        .GameLinkOpen = [link] { return link->IsConnect; },
        .SignOut =
            [facebook] {
                if (facebook) facebook->Disconnect();
            },
    };

    // A sign-in dialog the platform draws speaks the game's language.
    if (Platform::Services::IsInstalled())
        if (auto* fb = Platform::Services::Get().Facebook.get())
            fb->SetTextSource([](const std::string& key) { return Ui::Tr(key); });
    // The lookup runs when the store asks for a text, not while the game is being built.
    if (Platform::Services::IsInstalled())
        if (auto* store = Platform::Services::Get().Store.get())
            store->SetTextSource([](const std::string& key) { return Ui::Tr(key); });

    // Screens, bottom to top.
    CreateScreen<DialogGame>(root, "DialogGame", ScreenId::Table);
    // Dereferences the table screen's static reference, so it has to follow that screen's
    // creation.
    ButtonHelp1::Attach(*DialogGame::reference);
    // Creation order is stacking order: moving one of these lines changes which screens it covers
    // and which cover it.
    CreateScreen<PanelPlayerInfo>(root, "PanelPlayerInfo", ScreenId::PlayerInfo);
    CreateScreen<DialogLogoGame>(root, "DialogLogoGame", ScreenId::SignIn);
    CreateScreen<DialogTopBar>(root, "DialogTopBar", ScreenId::TopBar);
    CreateScreen<DialogRoom>(root, "DialogRoom", ScreenId::RoomList);
    CreateScreen<DialogProfile>(root, "DialogProfile", ScreenId::Profile);
    CreateScreen<DialogShop>(root, "DialogShop", ScreenId::Shop);
    CreateScreen<DialogRanking>(root, "DialogRanking", ScreenId::Ranking);
    CreateScreen<DialogDocument>(root, "DialogDocument", ScreenId::Document);
    CreateScreen<DialogAngPoa>(root, "DialogAngPoa", ScreenId::AngPoa);
    // Needs the profile screen created above. The name before the arrow is that screen's member,
    // the one in the template argument is the component type; a profile without the button is left
    // alone.
    if (auto* button = DialogProfile::reference->ButtonAngPoa) button->AddComponent<ButtonAngPoa>();
    // Created in its place among the screens, but its Attach call waits until the last of them
    // exists.
    CreateScreen<DialogAds>(root, "DialogAds", ScreenId::Ads);
    CreateScreen<DialogFreeMoney>(root, "DialogFreeMoney", ScreenId::FreeMoney);
    CreateScreen<DialogNeedLogin>(root, "DialogNeedLogin", ScreenId::NeedLogin);
    CreateScreen<DialogFreeBonus>(root, "DialogFreeBonus", ScreenId::FreeBonus);
    CreateScreen<DialogFreeBonusReady>(root, "DialogFreeBonusReady", ScreenId::FreeBonusReady);
    CreateScreen<DialogFreeBonusNo>(root, "DialogFreeBonusNo", ScreenId::FreeBonusNo);
    CreateScreen<PanelWinner>(root, "PanelWinner", ScreenId::Winner);
    CreateScreen<DialogSettings>(root, "DialogSettings", ScreenId::Settings);
    CreateScreen<DialogLinkID>(root, "DialogLinkID", ScreenId::LinkID);
    CreateScreen<DialogLogOut>(root, "DialogLogOut", ScreenId::LogOut);
    CreateScreen<DialogServerShutdown>(root, "DialogServerShutdown", ScreenId::ServerShutdown);
    CreateScreen<DialogExitGame>(root, "DialogExitGame", ScreenId::ExitGame);
    CreateScreen<DialogWaiting>(root, "DialogWaiting", ScreenId::Waiting);
    // Last of the screens, so it lies above the waiting dialog and all the others.
    CreateScreen<DialogReconnecting>(root, "DialogReconnecting", ScreenId::Reconnecting);
    // The operator's artwork lies over the built-in art of every screen.
    DialogAds::reference->Attach(root);
}

// The replay loop calls this at the recording's End record, before the last frame runs, so that
// frame can still act on what the quit changed.
void OnApplicationQuit() {
    TheGame().OnApplicationQuit();
}

} // namespace Game
