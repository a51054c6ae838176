/*
 * Reads a client settings file, lays "key=value" overrides over it and hands the result to the
 * parts that use it. Load parses and type-checks, and gives nothing on failure; ApplyTo then fills
 * the start-up object, while ApplyServices passes time-outs, server address, signing key and
 * archive password to process-wide services and may still refuse a value. The tests write a
 * temporary file, run this path and check the receivers and the log, where secret values must not
 * appear. TearDown resets the services because their state outlives a test.
 */
#include "BaseLib/Module/ClientSettings.h"

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "BaseLib/Download/DownloadMgr.h"
#include "BaseLib/Module/SetUpConfig.h"
#include "BaseLib/Net/HttpRequestHelper.h"
#include "BaseLib/Net/MD5Util.h"
#include "engine/Net/HttpClient.h"
#include "engine/Platform/Paths.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

namespace {

using BaseLib::ClientSettings;

// The log is searched for this text and the next, so both must stay distinctive enough not to turn
// up in an ordinary message.
const char* const kKey = "0123456789abcdef0123456789abcdef";
const char* const kPassword = "Secret-Archive-Pw";

class ClientSettingsTest : public EngineFixture {
protected:
    void TearDown() override {
        // ApplyServices writes to these shared objects, so each goes back to its default here;
        // otherwise a short time-out or a password would leak into the next test.
        BaseLib::HttpRequestHelper::ResetSettings();
        BaseLib::DownloadMgr::SetVersionFileTimeOut(BaseLib::DownloadMgr::kDefaultVersionFileTimeOut);
        engine::HttpClient::Instance().SetSettings({});
        BaseLib::AssetBundleConst::Reset();
        engine::Paths::ResetToDefaults();
        EngineFixture::TearDown();
    }
    // Each call overwrites the same file, so a returned path holds only the latest text. Load it
    // before writing again.
    std::string Write(const std::string& json) {
        const std::string path = temp / "client.json";
        testfiles::WriteText(path, json);
        return path;
    }
    int Count(engine::LogType type) const {
        int n = 0;
        // The comparison adds 1 for a matching entry and 0 for the others.
        for (const auto& e : log.Entries()) n += e.type == type;
        return n;
    }
    // No secret value reached the log.
    void ExpectNoSecretLogged() {
        for (const auto& e : log.Entries()) {
            EXPECT_EQ(e.text.find(kKey), std::string::npos) << e.text;
            EXPECT_EQ(e.text.find(kPassword), std::string::npos) << e.text;
            // The server's host name is treated as a secret too, not only the key and the
            // password.
            EXPECT_EQ(e.text.find("game.internal.example"), std::string::npos) << e.text;
        }
    }

    testfiles::TempFolder temp;
    testsupport::LogCapture log;
};

TEST_F(ClientSettingsTest, TheFileSetsTheStartUpObjectAndOverridesComeLast) {
    auto s = ClientSettings::Load(Write(R"({"openDebug": false, "showFPS": true, "useRemoteAssetBundle": true,
        "gameAssetRemoteUrl": "https://cdn.example.com/c", "appStoreUpdateUrl": "https://store.example.com/app",
        "version": "1.2.3"})"),
                                  true, {"showFPS=false", "version=2.0", "gameAssetRemoteUrl=http://127.0.0.1:9000"});
    // Load returns an empty result on failure, so this must hold before anything is read through
    // s.
    ASSERT_TRUE(s);
    BaseLib::SetUpConfig config;
    s->ApplyTo(config);
    EXPECT_FALSE(config.openDebug);
    // The file says true and the override says false, so false shows that overrides are applied
    // after the file. The version goes from 1.2.3 to 2.0 in the same way.
    EXPECT_FALSE(config.showFPS);
    EXPECT_TRUE(config.useRemoteAssetBundle);
    EXPECT_EQ(config.gameAssetRemoteUrl, "http://127.0.0.1:9000");
    EXPECT_EQ(config.appStoreUpdateUrl, "https://store.example.com/app");
    EXPECT_EQ(config.version, "2.0");
    // These stay unset unless the file or an override names them, so "not given" can be told from
    // "given but empty".
    EXPECT_FALSE(s->serverUrl || s->signingKey || s->archivePassword);
}

TEST_F(ClientSettingsTest, AMissingDefaultFileGivesTheBuiltInSettings) {
    // The temporary folder holds no client.json, so the default path points to a file that does
    // not exist.
    engine::Paths::SetContentRoot(temp.Path());
    EXPECT_EQ(ClientSettings::DefaultPath(), temp.Path() + "/client.json");
    // The second argument says whether the file is required. With false a missing file costs one
    // warning and the built-in values apply; with true the same path fails.
    auto s = ClientSettings::Load(ClientSettings::DefaultPath(), false);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->openDebug);
    EXPECT_FALSE(s->showFPS);
    EXPECT_FALSE(s->useRemoteAssetBundle);
    EXPECT_EQ(Count(engine::LogType::Warning), 1);
    // Named on the command line, it must be there.
    EXPECT_FALSE(ClientSettings::Load(ClientSettings::DefaultPath(), true));
}

TEST_F(ClientSettingsTest, TheClientsOwnDefaultFileReads) {
    auto s = ClientSettings::Load(std::string(LB_SOURCE_DIR) + "/content/client.json", true);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->useRemoteAssetBundle);
    // A search from the end limited to position 0 is a test for the beginning of the text.
    EXPECT_EQ(s->gameAssetRemoteUrl.rfind("https://", 0), 0u);
    // An unknown key would log a warning and a wrong type an error, so this keeps the delivered
    // file in step with the loader.
    EXPECT_EQ(Count(engine::LogType::Warning) + Count(engine::LogType::Error), 0);
}

TEST_F(ClientSettingsTest, BadFilesAndOverridesFail) {
    struct Case {
        const char* what;
        std::string json;
        std::vector<std::string> overrides;
    };
    // Each row fails inside Load, before any service is touched. An unknown key is an error when
    // it comes as an override, while in the file it only earns a warning.
    const std::vector<Case> cases = {
        {"not JSON", "{openDebug: true", {}},
        {"not an object", "[true]", {}},
        {"a text for a switch", R"({"showFPS": "yes"})", {}},
        {"a number for a text", R"({"version": 3})", {}},
        {"an override without =", "{}", {"showFPS"}},
        {"an override that is no switch", "{}", {"openDebug=maybe"}},
        {"an override of an unknown key", "{}", {std::string("archivepassword=") + kPassword}},
        {"a text for a number", R"({"downloadTimeOut": "60"})", {}},
        {"a fraction for a number", R"({"downloadTimeOut": 1.5})", {}},
        {"a number out of range", R"({"versionFileTimeOut": 0})", {}},
        {"an override that is no number", "{}", {"downloadLowSpeedTime=-1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each row, so an error logged by an earlier row cannot satisfy the count
        // below.
        log.Clear();
        EXPECT_FALSE(ClientSettings::Load(Write(c.json), true, c.overrides));
        EXPECT_GE(Count(engine::LogType::Error), 1);
        ExpectNoSecretLogged();
    }
}

TEST_F(ClientSettingsTest, TimeOutsApplyToTheDownloadsAndTheRemoteVersionFile) {
    // Two values come from the file and two from overrides, to show that both routes end in the
    // same services. A low speed limit of 0 is accepted, although 0 is out of range for
    // versionFileTimeOut.
    auto s = ClientSettings::Load(Write(R"({"versionFileTimeOut": 3, "downloadTimeOut": 90})"), true,
                                  {"downloadLowSpeedLimit=0", "downloadLowSpeedTime=5"});
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->ApplyServices());
    EXPECT_EQ(BaseLib::DownloadMgr::VersionFileTimeOut(), 3);
    const engine::HttpClient::Settings http = engine::HttpClient::Instance().GetSettings();
    EXPECT_EQ(http.downloadTimeout, std::chrono::seconds(90));
    EXPECT_EQ(http.lowSpeedLimit, 0u);
    EXPECT_EQ(http.lowSpeedTime, std::chrono::seconds(5));
    // Without them: the defaults.
    auto d = ClientSettings::Load(Write("{}"), true);
    // Applying an empty file writes the defaults over the earlier values: the low speed limit goes
    // from 0 back to 1024.
    ASSERT_TRUE(d && d->ApplyServices());
    EXPECT_EQ(BaseLib::DownloadMgr::VersionFileTimeOut(), BaseLib::DownloadMgr::kDefaultVersionFileTimeOut);
    EXPECT_EQ(engine::HttpClient::Instance().GetSettings().lowSpeedLimit, 1024u);
}

TEST_F(ClientSettingsTest, SecretsApplyToTheirOwnersAndAreNeverLogged) {
    // The text is put together from raw pieces so that the two constants can be inserted; the
    // lower-case spellings at the end are unknown keys carrying the same secret values.
    auto s = ClientSettings::Load(Write(std::string(R"({"signingKey": ")") + kKey + R"(", "archivePassword": ")" +
                                        kPassword + R"(", "serverUrl": "https://game.internal.example:8795/",
        "signingkey": ")" + kKey + R"(", "archivepassword": ")" + kPassword + R"("})"),
                                  true);
    ASSERT_TRUE(s);
    EXPECT_EQ(Count(engine::LogType::Warning), 2);  // the two misspelt keys, by name only
    ASSERT_TRUE(s->ApplyServices());
    EXPECT_EQ(BaseLib::AssetBundleConst::ArchivePassword(), kPassword);
    EXPECT_EQ(BaseLib::HttpRequestHelper::GetGateHost(), "https://game.internal.example:8795/");
    // The signature is the MD5 of the key followed by the body, so a match proves that the key
    // arrived unchanged.
    EXPECT_EQ(BaseLib::HttpRequestHelper::Signature("{}"), BaseLib::MD5Util::MD5(std::string(kKey) + "{}"));
    ExpectNoSecretLogged();
}

TEST_F(ClientSettingsTest, RefusedServiceSettingsFailWithoutTheirValues) {
    struct Case {
        const char* what;
        std::vector<std::string> overrides;
    };
    // These values have the right type, so Load accepts them; it is ApplyServices that judges
    // their content and refuses.
    const std::vector<Case> cases = {
        {"plain http to a remote host", {"serverUrl=http://game.internal.example:8795/"}},
        {"no scheme", {"serverUrl=game.internal.example"}},
        {"a malformed key", {std::string("signingKey=") + kPassword}},
        {"an empty password", {"archivePassword="}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        auto s = ClientSettings::Load(Write("{}"), true, c.overrides);
        // Must hold, or the refusal would have come from Load and the next check would read an
        // empty result.
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->ApplyServices());
        EXPECT_GE(Count(engine::LogType::Error), 1);
        ExpectNoSecretLogged();
    }
    // Loopback http is for tests and local play.
    auto local = ClientSettings::Load(Write("{}"), true, {"serverUrl=http://127.0.0.1:8795/"});
    ASSERT_TRUE(local);
    EXPECT_TRUE(local->ApplyServices());
}

}  // namespace
