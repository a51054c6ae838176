// Replies of the game server: the input is a reply body, read as HttpManager reads every reply (the
// envelope, and the online-time log push's reply, which adds the days taken); a readable reply
// moves the server clock, which the daily limits then read.
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "Hotfix/Data/Login/LoginModel.h"
#include "Hotfix/Net/Http/HttpManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    fuzzsupport::Input in(data, size);
    const bool logPush = in.Byte() & 1;
    const std::optional<std::string> body{std::string(in.RestText())};
    Hotfix::HttpManager& http = Hotfix::HttpManager::Instance();
    const bool readable = logPush ? http.ParseServerData<Hotfix::LoginModel::LogPushResponse>(body).has_value()
                                  : http.ParseServerData<Hotfix::HttpResponseData>(body).has_value();
    if (readable) {
        http.GetServerTime();
        http.GetServerSec();
        http.GetServerDay();
        http.ServerDayLocal();
    }
    return 0;
}
