/*
 * Loads the store settings from an inline text and from the default file, and applies overrides to
 * settings filled in by hand. No scene or fake service is needed, as each test works on its own
 * Settings value. The checks cover the parsed values, the description's handling of the secret,
 * and how an override rewrites addresses.
 */
#include "platform/Settings.h"

#include <gtest/gtest.h>

// The top-up, carrier-billing and desktop store settings.

namespace {

using Platform::Settings;

TEST(StoreSettings, ReadFromTheirSectionsWithTheKeyKeptOutOfTheLog) {
    std::vector<std::string> warnings;
    const Settings s = Settings::LoadFromString(R"(
[topup]
PaymentPageURL = "https://pay.test/web/index.php"
MerchantID = "777"
MerchantBackURL = "http://shop.test/ppp/Merchant_site_back.aspx"
StatusHost = "https://status.test"
[easy2pay]
PartnerID = "1234"
SecretKey = "00112233445566778899aabbccddeeff"
ProgressMax = 40
Language = "English"
[store]
InitFailure = "AppNotKnown"
)",
                                                &warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(s.PaymentPageURL, "https://pay.test/web/index.php");
    EXPECT_EQ(s.MerchantID, "777");
    EXPECT_EQ(s.MerchantBackURL, "http://shop.test/ppp/Merchant_site_back.aspx");
    EXPECT_EQ(s.TopUpStatusHost, "https://status.test");
    EXPECT_EQ(s.Easy2PayPartnerID, "1234");
    EXPECT_EQ(s.Easy2PaySecretKey, "00112233445566778899aabbccddeeff");
    EXPECT_EQ(s.Easy2PayProgressMax, 40);
    EXPECT_EQ(s.Easy2PayLanguage, "English");
    EXPECT_EQ(s.Store.at("InitFailure"), "AppNotKnown");
    const std::string described = s.Describe();
    // Searches the whole description, so the key may not appear under another name either; the
    // line for it says only that it is set, while the merchant's number is printed in full.
    EXPECT_EQ(described.find("00112233445566778899aabbccddeeff"), std::string::npos);
    EXPECT_NE(described.find("SecretKey=(set)"), std::string::npos);
    EXPECT_NE(described.find("MerchantID=777"), std::string::npos);
}

TEST(StoreSettings, TheTopUpBaseMovesThePagesAndKeepsTheirPaths) {
    Settings s;
    s.PaymentPageURL = "https://pay.test/web/index.php";
    s.MerchantBackURL = "http://shop.test/ppp/Merchant_site_back.aspx";
    s.TopUpStatusHost = "https://status.test";
    Settings::Overrides bad;
    // A path and a query make this base unusable, so the override is ignored and the earlier host
    // stays.
    bad.TopUpBase = "http://127.0.0.1:8080/evil?x=";
    s.ApplyOverrides(bad);
    EXPECT_EQ(s.TopUpStatusHost, "https://status.test") << "only a scheme, host and port";
    Settings::Overrides o;
    // The closing slash is dropped before the paths are joined; kept, it would give
    // "8080//web/index.php". The status host has no path, so it becomes the bare base.
    o.TopUpBase = "http://127.0.0.1:8080/";
    s.ApplyOverrides(o);
    EXPECT_EQ(s.PaymentPageURL, "http://127.0.0.1:8080/web/index.php");
    EXPECT_EQ(s.MerchantBackURL, "http://127.0.0.1:8080/ppp/Merchant_site_back.aspx");
    EXPECT_EQ(s.TopUpStatusHost, "http://127.0.0.1:8080");
}

TEST(StoreSettings, TheShippedFileNamesTheDevelopmentPages) {
    std::vector<std::string> warnings;
    const Settings s = Settings::LoadDefault();
    // Only the endings are compared, so the file may name another host without breaking the test.
    EXPECT_TRUE(s.PaymentPageURL.ends_with("/web/index.php")) << s.PaymentPageURL;
    EXPECT_TRUE(s.MerchantBackURL.ends_with("/ppp/Merchant_site_back.aspx")) << s.MerchantBackURL;
    // Checks the length alone, which leaves the number itself free to change.
    EXPECT_EQ(s.Easy2PayPartnerID.size(), 4u);
    EXPECT_TRUE(s.Store.count("InitFailure"));
}

} // namespace
