/*
 * Answers the web service's requests: rankings, store flags, purchases and bonus codes. Text lines
 * enter through OnLine, which picks the answer by the first field; binary frames enter through
 * OnBinary and are taken as enciphered bonus requests. Accounts and bots are read from the game,
 * and chips are credited through its SetMoney, so both servers see the same balances. The service
 * itself remembers which bonuses were taken and which purchases were credited, so that a repeated
 * request does not pay twice.
 */
#include "DevWebService.h"

#include "DevGame.h"
#include "DevLog.h"

#include <openssl/evp.h>
#include <toml++/toml.h>

#include <algorithm>
#include <memory>

namespace {

// Returns the 20 raw digest bytes, not hex text; DeriveKey hashes and joins them as they are.
std::string Sha1(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha1(), nullptr);
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::optional<std::string> Base64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    // Checked here because EVP_DecodeBlock itself tolerates white space around the text.
    for (char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '+' || c == '/' || c == '=';
        if (!ok) return std::nullopt;
    }
    std::string out(text.size() / 4 * 3, '\0');
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as decoded zero bytes, so they are cut off by hand. "QQ=="
    // decodes to 3 bytes, 2 of them padding, which leaves 1.
    const size_t pad = text.back() == '=' ? (text[text.size() - 2] == '=' ? 2 : 1) : 0;
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

// AES-256 in CBC mode: a 32-byte key, a 16-byte initial vector and whole 16-byte blocks. Anything
// else gives nullopt before OpenSSL is called.
std::optional<std::string> Decrypt(const std::string& cipher, const std::string& key, const std::string& iv) {
    if (cipher.empty() || cipher.size() % 16 != 0 || key.size() != 32 || iv.size() != 16) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v) != 1) return std::nullopt;
    // One block more than the input, the room OpenSSL asks for when decrypting; the resize at the
    // end trims it to what was written.
    std::string out(cipher.size() + 16, '\0');
    int written = 0, last = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_DecryptUpdate(ctx.get(), dst, &written, reinterpret_cast<const unsigned char*>(cipher.data()),
                          static_cast<int>(cipher.size())) != 1)
        return std::nullopt;
    // The final step checks the padding, so a wrong key mostly fails here and does not come back
    // as garbage text.
    if (EVP_DecryptFinal_ex(ctx.get(), dst + written, &last) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
    return out;
}

// The two capitals count anywhere in the id, not just at its start. Guests are left out of the
// rankings and get no bonus.
bool IsGuest(std::string_view id) {
    return id.find("AD") != std::string_view::npos;
}

// A field missing from a short request reads as empty, so callers can index without checking the
// count.
std::string_view WebField(const std::vector<std::string_view>& fields, size_t i) {
    return i < fields.size() ? fields[i] : std::string_view{};
}

} // namespace

bool DevWebSettings::ReadCipher(const std::string& path, std::string* error) {
    toml::table root;
    try {
        root = toml::parse_file(path);
    } catch (const toml::parse_error& e) {
        if (error) *error = "cannot read " + path + ": " + std::string(e.description());
        return false;
    }
    // A missing table or key, or a value that is not a string, ends up as an empty optional, so
    // the one check below covers them all.
    const auto cipher = root["cipher"];
    const auto command = cipher["strGetBonus"].value<std::string>();
    const auto password = cipher["strPassword"].value<std::string>();
    const auto iv = cipher["initVector"].value<std::string>();
    if (!command || !password || !iv) {
        if (error) *error = path + " has no [cipher] strGetBonus, strPassword and initVector";
        return false;
    }
    // Decrypt refuses any other length, so a bad vector is reported at load time and not as bonus
    // requests that never decipher.
    if (iv->size() != 16) {
        if (error) *error = path + ": initVector must be 16 characters";
        return false;
    }
    // Assigned only after every check has passed; a failed read leaves the earlier settings
    // untouched.
    BonusCommand = *command;
    BonusPassword = *password;
    BonusIV = *iv;
    return true;
}

DevWebService::DevWebService(DevWebSettings settings, DevGame& game)
    : mSettings(std::move(settings)), mGame(game) {}

// The loop brings the count to 99 nested hashes. The key is the hash of that result (20 bytes)
// followed by the first 12 bytes of the hash of "1" and that result, which makes the 32 bytes
// Decrypt requires.
std::string DevWebService::DeriveKey(const std::string& passPhrase) {
    std::string b = Sha1(passPhrase);
    for (int i = 1; i < 99; ++i)
        b = Sha1(b);
    return Sha1(b) + Sha1("1" + b).substr(0, 12);
}

std::optional<std::string> DevWebService::Decipher(std::string_view frame, const std::string& passPhrase,
                                                   const std::string& iv) {
    // UTF-32 little-endian: the Base64 text is ASCII, so every fourth byte carries it.
    if (frame.empty() || frame.size() % 4 != 0) return std::nullopt;
    std::string text;
    for (size_t i = 0; i < frame.size(); i += 4) {
        const auto c = static_cast<unsigned char>(frame[i]);
        // The letter A arrives as the bytes 41 00 00 00. A high first byte or a nonzero one among
        // the other three means the frame is not such text.
        if (c >= 0x80 || frame[i + 1] != 0 || frame[i + 2] != 0 || frame[i + 3] != 0) return std::nullopt;
        text.push_back(static_cast<char>(c));
    }
    const auto cipher = Base64(text);
    if (!cipher) return std::nullopt;
    return Decrypt(*cipher, DeriveKey(passPhrase), iv);
}

// Each pack gives 10,000 chips per baht in its id, so baht30 gives 300,000. An unknown id gives 0,
// which Purchase takes as a refusal.
std::int64_t DevWebService::PackChips(std::string_view productId) {
    static const std::pair<const char*, std::int64_t> kPacks[] = {
        {"com.brindle.harlowpine.baht30", 300000},   {"com.brindle.harlowpine.baht50", 500000},
        {"com.brindle.harlowpine.baht90", 900000},   {"com.brindle.harlowpine.baht100", 1000000},
        {"com.brindle.harlowpine.baht150", 1500000}, {"com.brindle.harlowpine.baht300", 3000000},
    };
    for (const auto& [id, chips] : kPacks)
        if (productId == id) return chips;
    return 0;
}

std::vector<DevWebService::Entry> DevWebService::Everyone() const {
    std::vector<Entry> out;
    std::set<std::string, std::less<>> seen;
    // Signed-in players with what they hold now; guests are not ranked.
    for (const auto& [id, account] : mGame.Accounts().All()) {
        if (IsGuest(id)) continue;
        out.push_back({id, account.Name, account.Level, account.Money});
        seen.insert(id);
    }
    // Bots are found by their seats. The insert into seen lists a bot once even if it turns up in
    // several seats, and skips one whose id a listed player already has.
    for (int roomClass = 0; roomClass <= 11; ++roomClass)
        for (const DevRoom& room : mGame.Lobby().Rooms(roomClass))
            for (const auto& seat : room.Seats)
                if (seat && seat->IsBot && seen.insert(seat->Id).second)
                    out.push_back({seat->Id, seat->Name, seat->Level, seat->Money});
    return out;
}

std::string DevWebService::Ranking(const char* word, bool byLevel) const {
    auto everyone = Everyone();
    // Level counts only when byLevel is set; equal levels fall back to money, and equal money to
    // the id, so the order does not depend on how the entries were gathered.
    std::stable_sort(everyone.begin(), everyone.end(), [byLevel](const Entry& a, const Entry& b) {
        if (byLevel && a.Level != b.Level) return a.Level > b.Level;
        if (a.Money != b.Money) return a.Money > b.Money;
        return a.Id < b.Id;
    });
    std::vector<std::string> fields{word};
    for (size_t i = 0; i < everyone.size() && i < RankRows; ++i) {
        const Entry& e = everyone[i];
        // Rows count from 0 and join their parts with "&": the leader at level 3 with 70000 chips
        // becomes "0&id&3&70000&name".
        fields.push_back(std::to_string(i) + "&" + e.Id + "&" + std::to_string(e.Level) + "&" +
                         std::to_string(e.Money) + "&" + DevAccounts::CleanName(e.Name));
    }
    return DevGame::Join(fields);
}

std::string DevWebService::TopMoney() const {
    return Ranking("WEBSERVICE-TOPMONEY", false);
}

std::string DevWebService::TopLevel() const {
    return Ranking("WEBSERVICE-TOPLEVEL", true);
}

// The reply's third field tells the outcome: OK with the chips given, READY when this account had
// the code before, NO otherwise. The id is "0" as long as no account has been established.
std::string DevWebService::Bonus(std::string_view frame) {
    const auto no = [] { return std::string("WEBSERVICE-BONUS#0#NO#0#"); };
    const auto plain = Decipher(frame, mSettings.BonusPassword, mSettings.BonusIV);
    if (!plain) {
        DevLog()->info("[web] a bonus request that does not decipher");
        return no();
    }
    // The fields are views into the deciphered text, so plain must outlive them.
    const auto fields = DevGame::Split(*plain);
    // command word # player id # identity # code # local time #
    if (fields.size() < 5 || fields[0] != mSettings.BonusCommand) {
        DevLog()->info("[web] a bonus request with the wrong command word");
        return no();
    }
    DevAccount* account = mGame.Accounts().Find(fields[2]);
    // The identity finds the account, and the player id in the request must belong to that same
    // account.
    if (account == nullptr || account->PlayerId != fields[1] || IsGuest(account->Id)) {
        DevLog()->info("[web] a bonus request for an unknown account");
        return no();
    }
    const std::string id = account->Id;
    const auto bonus = mSettings.Bonuses.find(fields[3]);
    if (bonus == mSettings.Bonuses.end()) {
        DevLog()->info("[web] {} asked for an unknown bonus code", id);
        return "WEBSERVICE-BONUS#" + id + "#NO#0#";
    }
    // The insert is both the test and the mark. The key pairs account and code, so another account
    // can still take the same code.
    if (!mTaken.emplace(id, bonus->first).second) {
        DevLog()->info("[web] {} has taken bonus {} already", id, bonus->first);
        return "WEBSERVICE-BONUS#" + id + "#READY#0#";
    }
    // With 50000 chips and a bonus of 1000 the account is set to 51000, while the reply carries
    // the 1000 and not the new balance.
    mGame.SetMoney(id, account->Money + bonus->second);
    DevLog()->info("[web] {} takes bonus {}: {} chips, now {}", id, bonus->first, bonus->second,
                   account->Money);
    // As the real servers do, the game link hears the new amount at once.
    mGame.SendUserInfo2(id);
    return "WEBSERVICE-BONUS#" + id + "#OK#" + std::to_string(bonus->second) + "#";
}

// Answers 1 for a credited purchase and 0 for an unknown account, an unknown product or a store
// that is switched off. The chips follow from the canonical product id; the store's own id is not
// read.
std::string DevWebService::Purchase(const std::vector<std::string_view>& fields) {
    // identity # store product id # canonical product id # local time #
    DevAccount* account = mGame.Accounts().Find(WebField(fields, 1));
    const std::int64_t chips = PackChips(WebField(fields, 3));
    if (account == nullptr || chips == 0 || mSettings.GooglePlayEnable == 0) return "GOOGLEPLAYBUY#0#";
    // Account, product and local time together identify a purchase. A repeated confirmation is
    // answered with 1 again, so the client gets its success, but adds no chips.
    if (!mCredited.emplace(account->Id, std::string(WebField(fields, 3)), std::string(WebField(fields, 4)))
             .second) {
        DevLog()->info("[web] {} confirmed {} of {} again: credited once already", account->Id,
                       WebField(fields, 3), WebField(fields, 4));
        return "GOOGLEPLAYBUY#1#";
    }
    mGame.SetMoney(account->Id, account->Money + chips);
    DevLog()->info("[web] {} bought {}: {} chips, now {}", account->Id, WebField(fields, 3), chips,
                   account->Money);
    return "GOOGLEPLAYBUY#1#";
}

// Each known word gets one answer through the peer; an unknown word is only logged. Relies on
// Split returning at least one field.
void DevWebService::OnLine(DevPeer& peer, std::string_view line) {
    const auto fields = DevGame::Split(line);
    const std::string_view word = fields.front();
    if (word == "PING") {
        peer.Send("PING");
    } else if (word == "TOPMONEY") {
        peer.Send(TopMoney());
    } else if (word == "TOPLEVEL") {
        peer.Send(TopLevel());
    } else if (word == "OPENBONUS") {
        // The request names nobody: the player signed in last from the same address.
        const DevAccount* account = mGame.LatestAccountAt(peer.Address());
        peer.Send(std::string("OPENBONUS#") + (account && !IsGuest(account->Id) ? "1" : "0") + "#");
    } else if (word == "GOOGLEPLAYENABLE") {
        const auto flag = [](bool on) { return on ? std::string("1") : std::string("0"); };
        // The first value goes out as the number set in the settings, the other four as 1 or 0.
        peer.Send(DevGame::Join({"GOOGLEPLAY", std::to_string(mSettings.GooglePlayEnable),
                                 flag(mSettings.Easy2PayReady), flag(mSettings.Easy2PayAIS),
                                 flag(mSettings.Easy2PayTRUE), flag(mSettings.Easy2PayDTAC)}));
    } else if (word == "APPSTORE") {
        peer.Send("APPSTORE#" + std::to_string(mSettings.AppStoreEnable) + "#");
    } else if (word == "GOOGLEPLAYCANBUY") {
        const std::string_view pack = WebField(fields, 2);
        const bool known = pack == "30" || pack == "50" || pack == "100";
        // Needs the store switched on, a listed pack and a known account. The pack is echoed
        // whatever the outcome: an open request for 50 gives "GOOGLEPLAYCANBUY#1#50#".
        const bool open =
            mSettings.GooglePlayEnable != 0 && known && mGame.Accounts().Find(WebField(fields, 1));
        peer.Send("GOOGLEPLAYCANBUY#" + std::string(open ? "1" : "0") + "#" + std::string(pack) + "#");
    } else if (word == "GOOGLEPLAYPURCHASEOK") {
        peer.Send(Purchase(fields));
    } else {
        DevLog()->warn("[web] ignored unknown request '{}'", word);
    }
}

// A frame that does not decipher is answered too, with the NO reply, so the client is not left
// waiting.
void DevWebService::OnBinary(DevPeer& peer, std::string_view bytes) {
    peer.Send(Bonus(bytes));
}
