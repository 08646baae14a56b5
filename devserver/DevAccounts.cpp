/*
 * Signs players in against an in-memory map, creating an account the first time an id appears and
 * refreshing its name on every accepted sign-in. Callers get pointers into the map, which stay
 * valid when other accounts are inserted.
 */
#include "DevAccounts.h"

DevAccounts::DevAccounts(std::int64_t startingChips, std::int64_t welcomeChips)
    : mStartingChips(startingChips), mWelcomeChips(welcomeChips) {}

bool DevAccounts::IsValidId(std::string_view id) {
    if (id.empty()) return false;
    // Read as unsigned so that UTF-8 bytes from 0x80 up pass; as a signed char they would be
    // negative and fall under 0x20.
    for (unsigned char c : id) {
        if (c < 0x20 || c == 0x7f || c == '#' || c == '&' || c == '$') return false;
    }
    return true;
}

std::string DevAccounts::CleanName(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '#' || c == '&' || c == '$') c = '_';
    }
    return out;
}

DevSignIn DevAccounts::SignIn(std::string_view id, std::string_view name) {
    if (!IsValidId(id)) return {};
    DevSignIn result;
    auto it = mAccounts.find(id);
    if (it == mAccounts.end()) {
        DevAccount account;
        account.Id = std::string(id);
        account.PlayerId = std::to_string(mNextPlayerId++);
        account.Money = mStartingChips + mWelcomeChips;
        // The peak starts at the full opening balance, welcome grant included.
        account.MoneyMax = account.Money;
        account.Level = mStartingLevel;
        it = mAccounts.emplace(account.Id, std::move(account)).first;
        result.FreeChips = mWelcomeChips;
    }
    it->second.Name = CleanName(name);
    result.Account = &it->second;
    return result;
}

DevAccount* DevAccounts::Find(std::string_view id) {
    auto it = mAccounts.find(id);
    return it == mAccounts.end() ? nullptr : &it->second;
}
