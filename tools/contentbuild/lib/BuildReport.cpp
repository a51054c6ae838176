/*
 * Keeps a build's messages in order of arrival; one error makes Ok() false, warnings do not.
 */
#include "tools/contentbuild/lib/BuildReport.h"

#include "engine/Platform/Log.h"

namespace contentbuild {

void BuildReport::Error(std::string message) {
    // Logged first, because the move below leaves `message` unspecified.
    engine::Log::Error("contentbuild: " + message);
    m_errors.push_back(std::move(message));
}

void BuildReport::Warning(std::string message) {
    engine::Log::Warning("contentbuild: " + message);
    m_warnings.push_back(std::move(message));
}

}  // namespace contentbuild
