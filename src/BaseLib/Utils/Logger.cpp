#include "BaseLib/Utils/Logger.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/Platform/Log.h"

namespace BaseLib {

void Logger::Log(std::string_view info) {
    if (EnableLog) engine::Log::Info(info);
}

void Logger::LogWarning(std::string_view info) {
    if (EnableLog) engine::Log::Warning(info);
}

void Logger::LogError(std::string_view info) { engine::Log::Error(info); }

void Logger::LogBlue(std::string_view info, bool /*withTimestamp*/) { Log(info); }
void Logger::LogGreen(std::string_view info, bool /*withTimestamp*/) { Log(info); }
void Logger::LogYellow(std::string_view info, bool /*withTimestamp*/) { Log(info); }
void Logger::LogPurple(std::string_view info, bool /*withTimestamp*/) { Log(info); }
void Logger::LogMagenta(std::string_view info, bool /*withTimestamp*/) { Log(info); }
void Logger::Log(std::string_view /*colorHex*/, std::string_view info, bool /*withTimestamp*/) { Log(info); }

std::string Logger::TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    if (status == 0 && name) return name.get();
    return type.name();
}

}  // namespace BaseLib
