// The base of every game-server request: a record that names its URL path and writes itself as the
// JSON body, each field a key of the same name, in declared order.
#pragma once

#include <string>

namespace Hotfix {

class HttpRequestData {
public:
    virtual ~HttpRequestData() = default;
    // The path, resolved against the server's base address ("/userdata/..." replaces its path, a
    // path without the leading "/" goes under it).
    virtual std::string Path() const = 0;
    virtual std::string ToJson() const = 0;
};

}  // namespace Hotfix
