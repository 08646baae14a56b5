/*
 * Assembles the running game under the scene's root. The failure handler and the frame pump are
 * set first, then the application-wide components go on one node, then the screens are created in
 * drawing order. The components find one another through their static references, so the order of
 * creation matters wherever a later line uses an earlier object. Quitting the application is
 * passed on to GameManager when there is one.
 */
#include "core/Game.h"
#include "art/DialogAds.h"
#include "envelope/NetAngPoa.h"
#include "lobby/DialogFreeMoney.h"
#include "lobby/DialogNeedLogin.h"
#include "seat/PanelPlayerInfo.h"
#include "core/DialogDocument.h"
#include "core/DialogExitGame.h"
#include "core/DialogLinkID.h"
#include "core/DialogLogOut.h"
#include "core/DialogServerShutdown.h"
#include "core/DialogWaiting.h"
#include "core/GameLanguage.h"
#include "core/GameManager.h"
#include "engine/Failure.h"
#include "engine/Scene.h"
#include "envelope/DialogAngPoa.h"
#include "lobby/DialogLogoGame.h"
#include "lobby/DialogRanking.h"
#include "lobby/DialogRoom.h"
#include "lobby/DialogTopBar.h"
#include "lobby/GameFacebook.h"
#include "net/TcpWeb.h"
#include "net/WebService.h"
#include "platform/Services.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "seat/DialogProfile.h"
#include "seat/GameSound.h"
#include "seat/PanelWinner.h"
#include "store/DialogShop.h"
#include "table/ButtonHelp1.h"
#include "table/DialogGame.h"

namespace Game {

void Build(Engine::Scene& scene) {
    Engine::Node* root = scene.Root();
    // A failing animation step ends its own sequence and is logged like a handler's failure.
    Engine::Failure::SetHandler([](const std::string& where, const std::string& what) {
        Platform::Log::Write(where + "() " + what);
        // LogDebug keeps the place of the latest failure, without its message; the full text goes
        // to the log.
        if (GameManager::reference) GameManager::reference->LogDebug = where + "()";
    });
    // HTTP completions and the sign-in providers' answers, once per frame.
    scene.AddFramePump([] {
        // Tested in each frame, so the pump does nothing until the services are installed.
        if (Platform::Services::IsInstalled()) Platform::Services::Get().Deliver();
    });

    // Application-wide components live on one controller node that is never drawn.
    auto* game = root->Add<Engine::Node>("Game");
    game->SetSize({0, 0});
    auto* language = game->AddComponent<GameLanguage>();
    // An unreadable or malformed table falls back to Thai. If that fails too, the start-up goes on
    // and captions show their keys, since Text returns the key when it has no entry. Loading comes
    // before the screens are created because they take their captions from the table.
    if (!language->Load(Platform::Settings::reference().Language)) language->Load("th");
    // The settings are copied in as soon as the component exists, so they are in place for
    // whatever is created below.
    game->AddComponent<GameManager>()->LoadSettings();
    game->AddComponent<GameSound>();
    game->AddComponent<GameFacebook>();
    game->AddComponent<TcpWeb>();
    game->AddComponent<WebService>();
    game->AddComponent<NetAngPoa>();

    // Screens, bottom to top.
    CreateScreen<DialogGame>(root, "DialogGame");
    // Dereferences DialogGame::reference, so it must stay after the line that creates DialogGame.
    ButtonHelp1::Attach(*DialogGame::reference);
    CreateScreen<PanelPlayerInfo>(root, "PanelPlayerInfo");
    CreateScreen<DialogLogoGame>(root, "DialogLogoGame");
    CreateScreen<DialogTopBar>(root, "DialogTopBar");
    CreateScreen<DialogRoom>(root, "DialogRoom");
    CreateScreen<DialogProfile>(root, "DialogProfile");
    CreateScreen<DialogShop>(root, "DialogShop");
    CreateScreen<DialogRanking>(root, "DialogRanking");
    CreateScreen<DialogDocument>(root, "DialogDocument");
    CreateScreen<DialogAngPoa>(root, "DialogAngPoa");
    CreateScreen<DialogAds>(root, "DialogAds");
    CreateScreen<DialogFreeMoney>(root, "DialogFreeMoney");
    CreateScreen<DialogNeedLogin>(root, "DialogNeedLogin");
    CreateScreen<PanelWinner>(root, "PanelWinner");
    CreateScreen<DialogLinkID>(root, "DialogLinkID");
    CreateScreen<DialogLogOut>(root, "DialogLogOut");
    CreateScreen<DialogServerShutdown>(root, "DialogServerShutdown");
    CreateScreen<DialogExitGame>(root, "DialogExitGame");
    // Created last, so the waiting indicator lies above the other screens. A new screen's place in
    // this list decides what it covers.
    CreateScreen<DialogWaiting>(root, "DialogWaiting");
}

void OnApplicationQuit() {
    if (GameManager::reference) GameManager::reference->OnApplicationQuit();
}

} // namespace Game
