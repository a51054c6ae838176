// The text of a caught exception, for log lines.
#pragma once

#include <exception>
#include <string>

namespace engine {

inline std::string ExceptionMessage(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace engine
