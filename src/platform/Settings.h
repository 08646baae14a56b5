#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#ifndef HP_VERSION
#define HP_VERSION "0.0.0"
#endif

namespace Platform {

// The application's configuration, read once at start-up from
// assets/settings.toml (see AssetPath). Unknown keys are ignored; a missing
// file, a parse error or a value of the wrong type keeps the default for what
// could not be read and logs a warning.
//
// The instance in use is Settings::reference(): main loads it and applies the
// command-line overrides before the game starts; tests may assign to it.
struct Settings {
    // [build]. The version texts are the build's own version unless the file
    // names others.
    std::string GameVersion = HP_VERSION;
    std::string GameVersionForLabel = HP_VERSION;
    bool IsGameServerTest = false;
    bool IsWebServerTest = false;
    bool IsEditor = false;
    bool IsGM = false;
    bool IsPictureFromURL = false;
    bool IsInter = false;
    int AppStoreType = 0;

    // [servers]
    std::string IpGameServer = "127.0.0.1";
    std::string IpGameServerTest = "127.0.0.1";
    int GamePort = 5003;
    // The web service is a host of its own; its default is not the first
    // game server's address.
    std::string IpWebServer = "127.0.0.2";
    std::string IpWebServerTest = "127.0.0.2";
    int WebPort = 5003;
    int WebPortTest = 5009;
    std::string AngPoaHost = "127.0.0.1";
    int AngPoaPort = 5002;
    // Seconds without a word from the game server after which a player at the
    // table, in the room list or in the ranking is sent back to the sign-in screen.
    int SilenceLimit = 90;

    // [outside]
    std::string GraphHost = "graph.facebook.com";
    std::string GraphScheme = "https";
    std::string FanPageURL = "https://example.com/harlowpine/fanpage";
    std::string CarPromotionURL = "https://example.com/harlowpine/promotions";
    std::string StoreURL = "https://example.com/harlowpine/store";
    std::string StoreURLInter = "https://example.com/harlowpine/store-inter";
    std::string TopUpURL = "https://example.com/harlowpine/topup";
    std::string PrivacyURL = "https://example.com/harlowpine/privacy";
    std::string TermsURL = "https://example.com/harlowpine/terms";
    // Store pages of the two sibling games offered on the server notices.
    std::string SiblingStoreURL0 = "https://example.com/harlowpine/sibling-0";
    std::string SiblingStoreURL1 = "https://example.com/harlowpine/sibling-1";

    // [topup] the payment provider's web page and the channel status checks:
    // the payment page (path "/web/index.php"), the merchant's id on it, the
    // merchant's return page (path "/ppp/Merchant_site_back.aspx") and the
    // scheme and host that answer "/onetocall.php" and "/truemoney.php".
    std::string PaymentPageURL = "https://pay.example.com/web/index.php";
    std::string MerchantID = "000000";
    std::string MerchantBackURL = "http://pay.example.com/ppp/Merchant_site_back.aspx";
    std::string TopUpStatusHost = "https://status.example.com";

    // [easy2pay] the carrier-billing SDK: the partner's id (4 digits), its
    // secret key (32 hex digits; never logged), the progress maximum and the
    // language's name.
    std::string Easy2PayPartnerID = "0000";
    std::string Easy2PaySecretKey;
    int Easy2PayProgressMax = 100;
    std::string Easy2PayLanguage = "Thai";

    // [store] the desktop stand-in of the phone store (InitFailure,
    // PurchaseFailure, DeferSeconds; see DesktopStore).
    std::map<std::string, std::string> Store;

    // [facebook], [apple]: the desktop stand-ins of the phone sign-in
    // providers (Name, UserId, Error, ...).
    std::map<std::string, std::string> Facebook;
    std::map<std::string, std::string> Apple;

    // [cipher] the bonus-code request, agreed with the web service: its
    // command word, the pass phrase of its key and the cipher's 16-character
    // initialisation vector. Secrets: never logged (Describe shows only
    // "(set)" or "(empty)").
    std::string strGetBonus;
    std::string strPassword;
    std::string initVector;

    // [events] analytics / attribution tokens by event name.
    std::map<std::string, std::string> Events;

    // [desktop]
    int Width = 1280;
    int Height = 720;
    std::string Language = "th";
    bool LanguageFromCommandLine = false; // --lang was given: it wins over the saved choice
    bool Headless = false;

    // The game-server and web-service addresses for the chosen build flags.
    const std::string& GameServerHost() const { return IsGameServerTest ? IpGameServerTest : IpGameServer; }
    const std::string& WebServerHost() const { return IsWebServerTest ? IpWebServerTest : IpWebServer; }
    int WebServerPort() const { return IsWebServerTest ? WebPortTest : WebPort; }

    // The token of an analytics event; "" (and a warning) for an unknown name.
    std::string EventToken(const std::string& name) const;

    // One line per section for the log; secrets are shown as "(set)" or "(empty)".
    std::string Describe() const;

    // Command-line overrides; only the fields that are set change.
    struct Overrides {
        std::optional<std::string> GameHost; // both the live and the test address
        std::optional<int> GamePort;
        std::optional<std::string> WebHost;
        std::optional<int> WebPort;
        std::optional<std::string> AngPoaHost;
        std::optional<int> AngPoaPort;
        std::optional<int> SilenceLimit;
        std::optional<std::string> Language;
        std::optional<bool> Headless;
        std::optional<std::string> GraphBase; // "scheme://host[:port]" of the picture and profile service
        // "scheme://host[:port]" of the payment page, its return page and the
        // status checks (their paths stay).
        std::optional<std::string> TopUpBase;
    };
    void ApplyOverrides(const Overrides& overrides);

    // Reads a settings file; warnings (also logged) go to *warnings when given.
    static Settings Load(const std::string& path, std::vector<std::string>* warnings = nullptr);
    static Settings LoadFromString(const std::string& text, std::vector<std::string>* warnings = nullptr);
    // Load(AssetPath("settings.toml")).
    static Settings LoadDefault();

    static Settings& reference();
};

// The path of a file in the assets folder.
std::string AssetPath(const std::string& relative);
// The asset folder: share/harlowpine/assets beside the installed program's
// bin/ folder; the checkout's assets/ for a program of the build tree; else
// assets/ in the current folder.
std::string AssetDir();

} // namespace Platform
