// Request bodies of the local game server: the first byte picks the route (download, upload,
// clear, log push), the rest is the body, signed as the client signs it and posted to a real server
// on the loopback address over its own record file. The server must answer every body, with the
// envelope or a refusal; a record it took must come back byte for byte from the next download.
#include <memory>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "BaseLib/Net/HttpRequestHelper.h"
#include "FuzzSupport.h"
#include "tools/gameserver/lib/GameServer.h"

namespace {

using gameserver::GameServer;

struct Served {
    fuzzsupport::Scratch scratch;
    std::unique_ptr<GameServer> server;
    std::unique_ptr<httplib::Client> client;
    Served() {
        GameServer::Options o;
        o.databasePath = (scratch.Path() / "records.db").string();
        server = std::make_unique<GameServer>(o);
        std::string error;
        if (!server->Start(&error)) fuzzsupport::Broken("the game server does not start: " + error);
        client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
        client->set_keep_alive(true);
        client->set_tcp_nodelay(true);  // no wait for a delayed acknowledgement per request
    }
    ~Served() {
        client.reset();
        server->Stop();
    }
    httplib::Result Post(const std::string& path, const std::string& body) {
        const httplib::Headers headers{{"md5", BaseLib::HttpRequestHelper::Signature(body)}};
        return client->Post(path, headers, body, "application/json");
    }
};

// The envelope of an answer with status 200; its "data", or nullptr when it is no envelope.
const nlohmann::json* DataOf(const nlohmann::json& reply) {
    if (!reply.is_object() || reply.value("status", "") != "ok" || !reply.contains("time") ||
        !reply["time"].is_number_integer() || !reply.contains("data") || !reply["data"].is_string())
        return nullptr;
    return &reply["data"];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    static Served served;
    fuzzsupport::Input in(data, size);
    static const std::string paths[] = {GameServer::kDownloadPath, GameServer::kUploadPath, GameServer::kClearPath,
                                        std::string("/") + GameServer::kLogPushPath};
    const size_t route = in.Byte() % 4;
    const std::string body(in.RestText());
    httplib::Result res = served.Post(paths[route], body);
    if (!res) fuzzsupport::Broken("the game server did not answer");
    if (res->status != 200) {
        if (res->status != 400 && res->status != 413) fuzzsupport::Broken("a request was answered " + std::to_string(res->status));
        return 0;
    }
    const nlohmann::json reply = nlohmann::json::parse(res->body, nullptr, false);
    if (!DataOf(reply)) fuzzsupport::Broken("an answer is not the envelope");
    if (route != 1) return 0;
    // The upload was taken: the record comes back as it was sent.
    const nlohmann::json request = nlohmann::json::parse(body);
    const std::string mac = request["mac"].get<std::string>();
    httplib::Result down = served.Post(paths[0], nlohmann::json::object({{"mac", mac}}).dump());
    if (!down || down->status != 200) fuzzsupport::Broken("a taken record cannot be downloaded");
    const nlohmann::json got = nlohmann::json::parse(down->body, nullptr, false);
    const nlohmann::json* record = DataOf(got);
    if (!record || *record != request["data"]) fuzzsupport::Broken("a record came back changed");
    return 0;
}
