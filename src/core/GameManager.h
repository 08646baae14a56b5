#pragma once
#include "core/Money.h"
#include "core/Screen.h"
#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// How a session ends. Every road out of a session (log-out, back home, exit,
// update, the server's throw-outs, the silent link, payment pages) goes
// through GameManager::EndSession with one of these.
struct SessionEnd {
    // The timed sequence that runs the delayed part, on the GameManager's node.
    std::string Name = "OnQuitGame";
    // "QUITGAME#" goes to the game server first.
    bool SayGoodbye = false;
    // Seconds between the goodbye (and the lobby panels closing) and the rest.
    float Delay = 0;
    // False when the server ends the connection itself.
    bool CloseGameLink = true;
    bool SignOut = true;
    // Shown on the sign-in screen.
    SessionNotice Notice = SessionNotice::None;
    // Opened in the system browser a second after the sign-in screen shows
    // (at once when the application quits).
    std::string OpenUrl;
    // End the application instead of returning to the sign-in screen.
    bool Quit = false;
};

// What the session's end asks of the links and the sign-in providers, which
// sit above this layer; the composition root fills it in.
struct SessionLinks {
    std::function<void()> SayGoodbye;      // "QUITGAME#"
    std::function<void()> CloseGameLink;   // closed, both reconnect counters cleared
    std::function<void()> CloseWebService; // "goodbye"
    std::function<bool()> GameLinkOpen;
    std::function<void()> SignOut; // Facebook
};

// The one global record of the running client: build settings, the signed-in
// player, the room being played, the store flags. Also owns start-up, the
// Back key, quitting and logging out.
class GameManager : public Engine::Component {
  public:
    static GameManager* reference;
    GameManager();
    ~GameManager() override;

    // Build and deployment settings
    std::string GameVersion;
    std::string GameVersionForLabel;
    bool IsGameServerTest = false;
    bool IsWebServerTest = false;
    std::string IpGameServer;
    std::string IpWebServer;
    std::string IpGameServerTest;
    std::string IpWebServerTest;
    bool IsEditor = false;
    bool IsGM = false;
    bool IsPictureFromURL = false;
    bool IsInter = false;
    int32_t AppStoreType = 0;

    // Identity and profile
    std::string ID;
    std::string FacebookID;
    std::string FacebookName;
    std::string IDGame;
    std::string PassWordGame;
    int32_t Level = 0;
    int64_t Money = 0;
    int64_t MoneyMax = 0;
    int32_t Exp = 0;
    int32_t ExpMax = 0;
    int32_t GamesCount = 0;
    int32_t GamesWin = 0;
    int32_t GamesLose = 0;
    int32_t IsLoginState = 0;

    // Room and table
    int32_t RoomClass = -1;
    int32_t RoomID = -1;
    int32_t ServerID = -1;
    int32_t MyPlayerID = -1;
    int64_t MyBet = 0;
    int32_t GameType = 1;
    bool RequestExitRoom = false;
    bool WaitForRotate = false;
    bool IsDialogMoving = false;

    // Store and top-up
    int32_t GooglePlayEnable = 0;
    int32_t AppStoreEnable = 0;
    bool AppStoreReady = false;
    float AppStoreClickTime = 0;
    bool Easy2PayReady = false;
    bool Easy2PayAIS = false;
    bool Easy2PayTRUE = false;
    bool Easy2PayDTAC = false;
    std::string Ads2URL;

    // Timers and diagnostics
    float ShareFBTimer = 0;
    std::string LogDebug;
    std::string LogString;
    std::string LogDeck;
    std::string LogRoom;

    // Reads the deployment settings; called once before Start.
    void LoadSettings();
    void Start() override;
    void Update() override;

    // Back key steps (also the lobby's exit controls).
    void BackKey();
    // The desktop's Escape: closes the topmost dialog, pad or panel that is
    // showing; with none, the Back key.
    void EscapeKey();
    // A session end is waiting for its delay: the lobby takes no more requests.
    bool IsSessionEnding() const { return mSessionEnding; }
    // Panels that the Back key closes before it does anything else (a chat
    // panel over the table): each returns true when it took the key.
    int AddBackTaker(std::function<bool()> take);
    void RemoveBackTaker(int id);
    // Hides the lobby panels that are showing, in the fixed order.
    static void HideLobbyPanels();
    void QuitGame();
    void OnLogOut();
    // The one road out of a session.
    void EndSession(const SessionEnd& how);
    SessionLinks Links;
    void OnApplicationQuit();
    void ShareFB();

    static bool IsGuest(const std::string& facebookId) { return facebookId.find("AD") != std::string::npos; }

    // The stand-in of TheGame(), which holds no session.
    bool IsIdle() const { return mIdle; }

  private:
    friend GameManager& TheGame();
    struct IdleTag {};
    // The stand-in: never the reference; what is written to it is kept
    // nowhere else, and its session operations do nothing.
    explicit GameManager(IdleTag) : mIdle(true) {}
    bool mIdle = false;
    void FinishSession(const SessionEnd& how);
    bool mSessionEnding = false;
    std::vector<std::pair<int, std::function<bool()>>> mBackTakers;
    int mNextBackTaker = 1;
};

// The global record, or a stand-in while there is none (before the scene is
// built, in tests without it), on which the Back key, quitting and the end of
// a session do nothing: TheGame().EndSession(...).
GameManager& TheGame();
