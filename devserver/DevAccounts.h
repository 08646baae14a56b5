#pragma once

#include "DevAccount.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// Result of a sign-in: the account and the chips granted by this sign-in.
struct DevSignIn {
    DevAccount* Account = nullptr;
    std::int64_t FreeChips = 0;
};

// In-memory account store keyed by the client's identity.
class DevAccounts {
  public:
    DevAccounts(std::int64_t startingChips, std::int64_t welcomeChips);

    // Finds or creates the account for `id`. A new account starts at the starting level with
    // the starting chips plus the welcome grant; the grant is reported once. The
    // stored name follows the latest sign-in. Returns a null account for an id
    // that cannot be used as a record field.
    DevSignIn SignIn(std::string_view id, std::string_view name);
    // The level of accounts made from now on (1 unless set).
    void SetStartingLevel(int level) { mStartingLevel = level; }

    DevAccount* Find(std::string_view id);
    // Every account by identity.
    const std::map<std::string, DevAccount, std::less<>>& All() const { return mAccounts; }
    std::size_t Count() const { return mAccounts.size(); }

    // An identity is usable when it is non-empty and holds no field or record
    // separator and no control character.
    static bool IsValidId(std::string_view id);
    // Replaces record separators and control characters so the name can travel
    // inside "&" and "$" records.
    static std::string CleanName(std::string_view name);

  private:
    std::int64_t mStartingChips;
    std::int64_t mWelcomeChips;
    std::int64_t mNextPlayerId = 100001;
    int mStartingLevel = 1;
    std::map<std::string, DevAccount, std::less<>> mAccounts;
};
