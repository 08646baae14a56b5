/*
 * Finds the asset folder, reads the settings file into a Settings and lays overrides on top. Load
 * reads the text and LoadFromString parses it, then ReadAll copies each known key through a
 * Reader. A missing or unsuitable value leaves its field alone, so the defaults of Settings
 * remain. Problems are gathered as text and end in Finish, which logs them and hands them to the
 * caller. ApplyOverrides changes a Settings that is already filled, and Describe prints one for
 * the log.
 */
#include "platform/Settings.h"

#include "platform/Log.h"

#include <toml++/toml.h>

#include <fstream>
#include <sstream>

#include <filesystem>
#include <system_error>

// Where the installed program finds its assets, from the folder it lies in.
#ifndef HP_ASSETS_FROM_BIN
#define HP_ASSETS_FROM_BIN "../share/harlowpine/assets"
#endif
// Where they are when neither that nor the build tree's applies (the
// browser's page data has them at a fixed place).
#ifndef HP_ASSET_DIR
#define HP_ASSET_DIR "assets"
#endif

namespace Platform {
namespace {

// Copies values out of the parsed table with a check of their type. An absent key is silent and a
// wrong one adds a warning; in both cases the output keeps its value. It stores references, so the
// table and the warnings must outlive it.
class Reader {
  public:
    Reader(const toml::table& root, std::vector<std::string>& warnings) : mRoot(root), mWarnings(warnings) {}

    void Text(const char* section, const char* key, std::string& out) {
        if (const toml::node* n = Find(section, key)) {
            if (auto v = n->value<std::string>(); v && n->is_string()) {
                out = *v;
            } else {
                Bad(section, key, "a string");
            }
        }
    }

    void Flag(const char* section, const char* key, bool& out) {
        if (const toml::node* n = Find(section, key)) {
            // The node's own type is checked too, so a 1 is reported and not taken for true.
            if (auto v = n->value<bool>(); v && n->is_boolean()) {
                out = *v;
            } else {
                Bad(section, key, "true or false");
            }
        }
    }

    void Number(const char* section, const char* key, int& out, int64_t min, int64_t max) {
        if (const toml::node* n = Find(section, key)) {
            // Only integer nodes are read: 80.0 or "80" counts as wrong instead of being
            // converted.
            auto v = n->is_integer() ? n->value<int64_t>() : std::nullopt;
            // Both bounds are allowed. The comparison is made in 64 bits before the cast, so
            // 4294967376 is refused and does not wrap round to 80. Callers must pass bounds that
            // fit an int.
            if (v && *v >= min && *v <= max) {
                out = static_cast<int>(*v);
            } else {
                Bad(section, key,
                    "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
            }
        }
    }

    // For sections whose keys are not fixed. Entries are merged into the map: a key in the file
    // replaces the one there, the others stay, and one bad entry does not stop the rest.
    void Table(const char* section, std::map<std::string, std::string>& out) {
        const toml::node* n = mRoot.get(section);
        if (!n) return;
        const toml::table* t = n->as_table();
        if (!t) {
            mWarnings.push_back(std::string("settings: [") + section + "] is not a table");
            return;
        }
        for (const auto& [key, value] : *t) {
            if (const auto* s = value.as_string()) {
                out[std::string(key.str())] = s->get();
            } else {
                Bad(section, std::string(key.str()).c_str(), "a string");
            }
        }
    }

  private:
    // Returns null for a missing section, a missing key or a section that is not a table; only the
    // last adds a warning. The node belongs to the root table.
    const toml::node* Find(const char* section, const char* key) {
        const toml::node* s = mRoot.get(section);
        if (!s) return nullptr;
        const toml::table* t = s->as_table();
        if (!t) {
            mWarnings.push_back(std::string("settings: [") + section + "] is not a table");
            return nullptr;
        }
        return t->get(key);
    }

    void Bad(const char* section, const char* key, const std::string& expected) {
        mWarnings.push_back(std::string("settings: ") + section + "." + key + " must be " + expected +
                            "; keeping the default");
    }

    const toml::table& mRoot;
    std::vector<std::string>& mWarnings;
};

// The section and key names here are the file's format, so renaming one makes existing files fall
// back to the default without a warning. Keys not listed are ignored, except in the sections read
// with Table.
void ReadAll(const toml::table& root, Settings& s, std::vector<std::string>& warnings) {
    Reader r(root, warnings);
    r.Text("build", "GameVersion", s.GameVersion);
    r.Text("build", "GameVersionForLabel", s.GameVersionForLabel);
    r.Flag("build", "IsGameServerTest", s.IsGameServerTest);
    r.Flag("build", "IsWebServerTest", s.IsWebServerTest);
    r.Flag("build", "IsEditor", s.IsEditor);
    r.Flag("build", "IsGM", s.IsGM);
    r.Flag("build", "IsPictureFromURL", s.IsPictureFromURL);
    r.Flag("build", "IsInter", s.IsInter);
    r.Number("build", "AppStoreType", s.AppStoreType, 0, 100);

    r.Text("servers", "IpGameServer", s.IpGameServer);
    r.Text("servers", "IpGameServerTest", s.IpGameServerTest);
    // Ports start at 1, so a 0 is reported and the default kept.
    r.Number("servers", "GamePort", s.GamePort, 1, 65535);
    r.Text("servers", "IpWebServer", s.IpWebServer);
    r.Text("servers", "IpWebServerTest", s.IpWebServerTest);
    r.Number("servers", "WebPort", s.WebPort, 1, 65535);
    r.Number("servers", "WebPortTest", s.WebPortTest, 1, 65535);
    r.Text("servers", "AngPoaHost", s.AngPoaHost);
    r.Number("servers", "AngPoaPort", s.AngPoaPort, 1, 65535);
    r.Number("servers", "SilenceLimit", s.SilenceLimit, 1, 3600);

    r.Text("outside", "GraphHost", s.GraphHost);
    r.Text("outside", "GraphScheme", s.GraphScheme);
    r.Text("outside", "FanPageURL", s.FanPageURL);
    r.Text("outside", "CarPromotionURL", s.CarPromotionURL);
    r.Text("outside", "StoreURL", s.StoreURL);
    r.Text("outside", "StoreURLInter", s.StoreURLInter);
    r.Text("outside", "TopUpURL", s.TopUpURL);
    r.Text("outside", "PrivacyURL", s.PrivacyURL);
    r.Text("outside", "TermsURL", s.TermsURL);
    r.Text("outside", "SiblingStoreURL0", s.SiblingStoreURL0);
    r.Text("outside", "SiblingStoreURL1", s.SiblingStoreURL1);
    // File keys and fields differ in places: topup.StatusHost fills TopUpStatusHost and
    // easy2pay.SecretKey fills Easy2PaySecretKey.
    r.Text("topup", "PaymentPageURL", s.PaymentPageURL);
    r.Text("topup", "MerchantID", s.MerchantID);
    r.Text("topup", "MerchantBackURL", s.MerchantBackURL);
    r.Text("topup", "StatusHost", s.TopUpStatusHost);
    r.Text("easy2pay", "PartnerID", s.Easy2PayPartnerID);
    r.Text("easy2pay", "SecretKey", s.Easy2PaySecretKey);
    r.Number("easy2pay", "ProgressMax", s.Easy2PayProgressMax, 0, 1000000);
    r.Text("easy2pay", "Language", s.Easy2PayLanguage);
    r.Table("store", s.Store);
    r.Table("facebook", s.Facebook);
    r.Table("apple", s.Apple);

    r.Text("cipher", "strGetBonus", s.strGetBonus);
    r.Text("cipher", "strPassword", s.strPassword);
    r.Text("cipher", "initVector", s.initVector);
    // The size is in bytes, so a letter outside ASCII counts more than once. The value stays as
    // read even when the warning is given, and an empty one raises none.
    if (!s.initVector.empty() && s.initVector.size() != 16) {
        // Said without the value: it is a secret.
        warnings.push_back("settings: cipher.initVector must be 16 characters; the bonus request cannot be "
                           "enciphered");
    }

    r.Table("events", s.Events);

    r.Number("desktop", "Width", s.Width, 320, 7680);
    r.Number("desktop", "Height", s.Height, 240, 4320);
    r.Text("desktop", "Language", s.Language);
    r.Flag("desktop", "Headless", s.Headless);
}

// Every load ends here, whether it worked or not. The warnings are appended to the caller's list
// without clearing it, and a null list means they are only logged.
Settings Finish(Settings s, std::vector<std::string>& found, std::vector<std::string>* warnings) {
    for (const auto& w : found)
        Log::Warn(w);
    if (warnings) warnings->insert(warnings->end(), found.begin(), found.end());
    return s;
}

// Tells whether a value is present without showing it.
const char* Secret(const std::string& v) {
    return v.empty() ? "(empty)" : "(set)";
}
const char* YesNo(bool v) {
    return v ? "true" : "false";
}

} // namespace

// Tries the installed folder, then the build tree's source assets where those macros are defined,
// then HP_ASSET_DIR. The search runs on the first call only and its result is kept for the life of
// the process.
std::string AssetDir() {
    static const std::string sDir = [] {
        namespace fs = std::filesystem;
        std::error_code ec;
        // This link leads to the running program on Linux. Where it cannot be read, the fixed
        // folder is the answer.
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (ec) return std::string(HP_ASSET_DIR);
        // Relative to the program's folder, not the working directory: with the default macro,
        // /opt/hp/bin/game leads to /opt/hp/share/harlowpine/assets.
        const fs::path installed = (exe.parent_path() / HP_ASSETS_FROM_BIN).lexically_normal();
        // The folder counts as installed only if it holds settings.toml. An error while looking is
        // the same as not finding it.
        if (fs::is_regular_file(installed / "settings.toml", ec)) return installed.string();
#if defined(HP_BUILD_DIR) && defined(HP_SOURCE_ASSET_DIR)
        // A program of the build tree (the game, a test, a benchmark) reads
        // the checkout's own assets.
        const fs::path build = fs::path(HP_BUILD_DIR).lexically_normal();
        // Compares path parts without touching the disk. A program inside the build folder gives
        // something like "bin/game", one outside starts with "..", and an empty result means the
        // two paths cannot be related.
        const fs::path within = exe.lexically_normal().lexically_relative(build);
        if (!within.empty() && *within.begin() != "..") return std::string(HP_SOURCE_ASSET_DIR);
#endif
        return std::string(HP_ASSET_DIR);
    }();
    return sDir;
}

std::string AssetPath(const std::string& relative) {
    return AssetDir() + "/" + relative;
}

Settings Settings::LoadFromString(const std::string& text, std::vector<std::string>* warnings) {
    Settings s;
    std::vector<std::string> found;
    try {
        // Parsing finishes before ReadAll starts, so a syntax error leaves every field at its
        // default and never a half-read mix.
        toml::table root = toml::parse(text);
        ReadAll(root, s, found);
    } catch (const toml::parse_error& e) {
        std::ostringstream why;
        why << "settings: cannot parse (" << e.description() << " at line " << e.source().begin.line
            << "); using the defaults";
        found.push_back(why.str());
    }
    return Finish(std::move(s), found, warnings);
}

// An unreadable file does not fail the call: the caller gets the defaults and a warning. Code that
// must know the difference has to pass a warnings list.
Settings Settings::Load(const std::string& path, std::vector<std::string>* warnings) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::vector<std::string> found{"settings: cannot read " + path + "; using the defaults"};
        return Finish(Settings{}, found, warnings);
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadFromString(text.str(), warnings);
}

Settings Settings::LoadDefault() {
    return Load(AssetPath("settings.toml"));
}

// One instance shared by the whole process, made on the first call with the defaults and not with
// the file's values. Callers get it by reference, so a change is seen by all who hold it.
Settings& Settings::reference() {
    static Settings sInstance;
    return sInstance;
}

// An unknown name gives an empty string and a warning; a name listed with an empty token gives an
// empty string without one.
std::string Settings::EventToken(const std::string& name) const {
    auto it = Events.find(name);
    if (it == Events.end()) {
        Log::Warn("settings: no event token for " + name);
        return {};
    }
    return it->second;
}

namespace {

// "scheme://host[:port]" with nothing after the port; false otherwise.
bool SplitBase(const std::string& base, std::string* scheme, std::string* host) {
    const size_t sep = base.find("://");
    // The outputs are written only on success, and an empty scheme is refused like a missing one.
    if (sep == std::string::npos || sep == 0) return false;
    std::string h = base.substr(sep + 3);
    // Trailing slashes are dropped before the check, so "h:80/" becomes "h:80" while "h/x" is
    // refused.
    while (!h.empty() && h.back() == '/')
        h.pop_back();
    // Only a host and port: nothing that could add a path or a query.
    if (h.empty() || h.find_first_of("/?#@ ") != std::string::npos) return false;
    *scheme = base.substr(0, sep);
    *host = h;
    return true;
}

// The address with its scheme and host replaced by base's; its path stays.
std::string Rebase(const std::string& url, const std::string& base) {
    const size_t sep = url.find("://");
    // The search starts behind the "://", whose own slashes would otherwise be taken for the path.
    // Without a scheme or a path nothing is kept and the result is just the base.
    const size_t path = sep == std::string::npos ? std::string::npos : url.find('/', sep + 3);
    return base + (path == std::string::npos ? std::string() : url.substr(path));
}

} // namespace

// Fields without an override keep their value. The ranges of ReadAll are not applied here, so the
// caller must pass numbers that are already within them.
void Settings::ApplyOverrides(const Overrides& o) {
    // The normal and the test host are both replaced, so the override holds whichever of them is
    // used; the web host and web port work the same way.
    if (o.GameHost) IpGameServer = IpGameServerTest = *o.GameHost;
    if (o.GamePort) GamePort = *o.GamePort;
    if (o.WebHost) IpWebServer = IpWebServerTest = *o.WebHost;
    if (o.WebPort) WebPort = WebPortTest = *o.WebPort;
    if (o.AngPoaHost) AngPoaHost = *o.AngPoaHost;
    if (o.AngPoaPort) AngPoaPort = *o.AngPoaPort;
    if (o.SilenceLimit) SilenceLimit = *o.SilenceLimit;
    if (o.Language) {
        Language = *o.Language;
        // Records that the language came from an override and not from the file.
        LanguageFromCommandLine = true;
    }
    if (o.Headless) Headless = *o.Headless;
    if (o.TopUpBase) {
        std::string scheme, host;
        // A base that does not split leaves all three top-up addresses as they were.
        if (SplitBase(*o.TopUpBase, &scheme, &host)) {
            const std::string base = scheme + "://" + host;
            // These two keep their own paths and change only scheme and host, while
            // TopUpStatusHost has no path and takes the base whole.
            PaymentPageURL = Rebase(PaymentPageURL, base);
            MerchantBackURL = Rebase(MerchantBackURL, base);
            TopUpStatusHost = base;
        }
    }
    if (o.GraphBase) {
        const std::string& base = *o.GraphBase;
        const size_t sep = base.find("://");
        // Follows the same rules as SplitBase, but the two parts go to separate fields. They are
        // set together or not at all, so scheme and host always belong to each other.
        if (sep != std::string::npos && sep > 0) {
            std::string host = base.substr(sep + 3);
            while (!host.empty() && host.back() == '/')
                host.pop_back();
            // Only a host and port: nothing that could add a path or a query.
            if (!host.empty() && host.find_first_of("/?#@ ") == std::string::npos) {
                GraphScheme = base.substr(0, sep);
                GraphHost = host;
            }
        }
    }
}

// One line per section, with no line break after the last. The fields are listed by hand, so a new
// setting has to be added here as well as in ReadAll; values that must stay out of logs go through
// Secret.
std::string Settings::Describe() const {
    std::ostringstream out;
    out << "[build] GameVersion=" << GameVersion << " GameVersionForLabel=" << GameVersionForLabel
        << " IsGameServerTest=" << YesNo(IsGameServerTest) << " IsWebServerTest=" << YesNo(IsWebServerTest)
        << " IsEditor=" << YesNo(IsEditor) << " IsGM=" << YesNo(IsGM)
        << " IsPictureFromURL=" << YesNo(IsPictureFromURL) << " IsInter=" << YesNo(IsInter)
        << " AppStoreType=" << AppStoreType << "\n";
    out << "[servers] IpGameServer=" << IpGameServer << " IpGameServerTest=" << IpGameServerTest
        << " GamePort=" << GamePort << " IpWebServer=" << IpWebServer
        << " IpWebServerTest=" << IpWebServerTest << " WebPort=" << WebPort << " WebPortTest=" << WebPortTest
        << " AngPoaHost=" << AngPoaHost << " AngPoaPort=" << AngPoaPort << " SilenceLimit=" << SilenceLimit
        << "\n";
    out << "[outside] GraphHost=" << GraphHost << " GraphScheme=" << GraphScheme
        << " FanPageURL=" << FanPageURL << " StoreURL=" << StoreURL << " StoreURLInter=" << StoreURLInter
        << " TopUpURL=" << TopUpURL << "\n";
    out << "[topup] PaymentPageURL=" << PaymentPageURL << " MerchantID=" << MerchantID
        << " MerchantBackURL=" << MerchantBackURL << " StatusHost=" << TopUpStatusHost << "\n";
    out << "[easy2pay] PartnerID=" << Easy2PayPartnerID << " SecretKey=" << Secret(Easy2PaySecretKey)
        << " ProgressMax=" << Easy2PayProgressMax << " Language=" << Easy2PayLanguage << "\n";
    out << "[cipher] strGetBonus=" << Secret(strGetBonus) << " strPassword=" << Secret(strPassword)
        << " initVector=" << Secret(initVector) << "\n";
    // Only the names are printed, in the map's sorted order, without their tokens.
    out << "[events] " << Events.size() << " tokens:";
    for (const auto& [name, token] : Events)
        out << " " << name;
    out << "\n";
    out << "[desktop] Width=" << Width << " Height=" << Height << " Language=" << Language
        << " Headless=" << YesNo(Headless);
    return out.str();
}

} // namespace Platform
