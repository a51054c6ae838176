// The outcome of one HTTP request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Net/HttpRequest.h"

namespace engine {

struct HttpResponse {
    int64_t status = 0;          // status code of the final reply; 0 when no reply arrived
    HttpHeaders headers;         // headers of the final reply
    std::vector<uint8_t> body;   // empty when the body went to a file
    std::string error;           // empty on success: a reply arrived with a status below 400
    bool Succeeded() const { return error.empty(); }
};

}  // namespace engine
