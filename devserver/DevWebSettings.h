#pragma once

#include <cstdint>
#include <map>
#include <string>

// What the development web service answers. The three cipher values are the
// client's deployment settings ([cipher] of assets/settings.toml), read from
// the same file so both ends agree.
struct DevWebSettings {
    std::string BonusCommand;  // strGetBonus
    std::string BonusPassword; // strPassword
    std::string BonusIV;       // initVector, 16 characters
    // Bonus codes and the chips each credits, once per account.
    std::map<std::string, std::int64_t, std::less<>> Bonuses;
    // "GOOGLEPLAY": the store switch and the four carrier flags.
    int GooglePlayEnable = 0;
    bool Easy2PayReady = false;
    bool Easy2PayAIS = false;
    bool Easy2PayTRUE = false;
    bool Easy2PayDTAC = false;
    // "APPSTORE".
    int AppStoreEnable = 0;

    // Reads [cipher] strGetBonus, strPassword and initVector from a settings
    // file; false and a reason (never a value) when they cannot be read.
    bool ReadCipher(const std::string& path, std::string* error);
};
