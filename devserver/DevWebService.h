#pragma once

#include "DevPeer.h"
#include "DevWebSettings.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

class DevGame;

// The development stand-in for the web service: rankings of the accounts and
// bots the game servers know, the bonus button's flag, bonus codes (the one
// enciphered request) credited to the account, and the store flags and
// purchases. Runs on the server's network thread beside DevGame, whose
// accounts it reads and credits.
class DevWebService {
  public:
    static constexpr int RankRows = 30;

    DevWebService(DevWebSettings settings, DevGame& game);

    void OnLine(DevPeer& peer, std::string_view line);
    // A binary frame: the bonus request.
    void OnBinary(DevPeer& peer, std::string_view bytes);

    // "WEBSERVICE-TOPMONEY#..." and "WEBSERVICE-TOPLEVEL#...": 30 rows (fewer
    // when fewer players are known) "place&id&level&chips&name".
    std::string TopMoney() const;
    std::string TopLevel() const;
    // The answer to a bonus request frame.
    std::string Bonus(std::string_view frame);

    // The client's key: SHA-1 99 times over the pass phrase gives B; the key
    // is SHA-1(B) and the first 12 bytes of SHA-1("1" + B).
    static std::string DeriveKey(const std::string& passPhrase);
    // The plain text of a bonus frame (UTF-32 little-endian Base64 of the
    // AES-256-CBC cipher text), or nothing when it does not decipher.
    static std::optional<std::string> Decipher(std::string_view frame, const std::string& passPhrase,
                                               const std::string& iv);
    // Chips of a store pack by its canonical product id; 0 for an unknown one.
    static std::int64_t PackChips(std::string_view productId);

  private:
    struct Entry {
        std::string Id, Name;
        int Level = 1;
        std::int64_t Money = 0;
    };
    std::vector<Entry> Everyone() const;
    std::string Ranking(const char* word, bool byLevel) const;
    std::string Purchase(const std::vector<std::string_view>& fields);

    DevWebSettings mSettings;
    DevGame& mGame;
    std::set<std::pair<std::string, std::string>, std::less<>> mTaken; // account, code
    // Purchases credited: account, canonical product id, the client's date and
    // time. A client sends a confirmation again until it hears the answer, so
    // one it has sent before is answered again and not credited again.
    std::set<std::tuple<std::string, std::string, std::string>, std::less<>> mCredited;
};
