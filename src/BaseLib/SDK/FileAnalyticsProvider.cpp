/*
 * Appends each analytics event as one line of JSON to a local file. TrackDesignEvent builds the
 * object, converts the properties through the recursive ToJson and opens the file anew for each
 * event, so no handle is held in between. Values that cannot be converted and failed writes are
 * logged, not reported to the caller.
 */
#include "BaseLib/SDK/FileAnalyticsProvider.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

#include "BaseLib/Utils/Logger.h"
#include "BaseLib/Utils/TimeUtil.h"
#include "engine/Support/Args.h"
#include "engine/Platform/Paths.h"

namespace BaseLib {

namespace {

// The pointer form of any_cast matches the exact type and converts nothing, so ToJson has to try
// each number width in turn.
template <class T>
bool TryNumber(const std::any& v, nlohmann::json& out) {
    if (const T* p = std::any_cast<T>(&v)) {
        if constexpr (std::is_floating_point_v<T>) {
            // JSON has no NaN or infinity. They become null and still count as converted, so no
            // warning follows.
            out = std::isfinite(*p) ? nlohmann::json(*p) : nlohmann::json(nullptr);
        } else {
            out = *p;
        }
        return true;
    }
    return false;
}

}  // namespace

FileAnalyticsProvider::FileAnalyticsProvider(std::string filePath) : m_filePath(std::move(filePath)) {}

std::string FileAnalyticsProvider::FilePath() const {
    return m_filePath.empty() ? engine::Paths::DataRoot() + "/" + kFileName : m_filePath;
}

bool FileAnalyticsProvider::ToJson(const std::any& value, nlohmann::json& out) {
    // Null is the result for an empty value and also what stays in place when the type is not
    // supported; only the latter returns false.
    out = nullptr;
    if (!value.has_value()) return true;
    if (const auto* s = std::any_cast<std::string>(&value)) {
        out = *s;
        return true;
    }
    if (const auto* s = std::any_cast<const char*>(&value)) {
        // Building a std::string from a null pointer is undefined, so the pointer is tested first.
        out = *s ? nlohmann::json(std::string(*s)) : nlohmann::json(nullptr);
        return true;
    }
    if (const auto* s = std::any_cast<std::string_view>(&value)) {
        out = std::string(*s);
        return true;
    }
    if (const auto* b = std::any_cast<bool>(&value)) {
        out = *b;
        return true;
    }
    if (TryNumber<int32_t>(value, out) || TryNumber<int64_t>(value, out) || TryNumber<uint32_t>(value, out) ||
        TryNumber<uint64_t>(value, out) || TryNumber<int16_t>(value, out) || TryNumber<uint16_t>(value, out) ||
        TryNumber<int8_t>(value, out) || TryNumber<uint8_t>(value, out) || TryNumber<float>(value, out) ||
        TryNumber<double>(value, out))
        return true;
    if (const auto* map = std::any_cast<AnalyticsProperties>(&value)) {
        out = nlohmann::json::object();
        bool ok = true;
        // ToJson stands left of && so that entries after a failed one are still converted. With
        // the values 1, an unsupported type and 3, the result holds 1, null and 3, and the call
        // returns false.
        for (const auto& [k, v] : *map) ok = ToJson(v, out[k]) && ok;
        return ok;
    }
    if (const auto* list = std::any_cast<engine::Args>(&value)) {
        out = nlohmann::json::array();
        bool ok = true;
        for (const auto& v : *list) {
            nlohmann::json item;
            ok = ToJson(v, item) && ok;
            out.push_back(std::move(item));
        }
        return ok;
    }
    return false;
}

void FileAnalyticsProvider::Initialize(std::function<void(const AnalyticsInitResult&)> onInitialized) {
    AnalyticsInitResult result;
    const std::filesystem::path folder = std::filesystem::path(FilePath()).parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // The check on the folder itself decides, not the result of creating it, so a folder that
    // already exists is a success. A bare file name has no folder part and passes too.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        result.Success = false;
        result.Error = "cannot create the folder " + folder.string() + (ec ? ": " + ec.message() : std::string());
    } else {
        result.Success = true;
    }
    if (onInitialized) onInitialized(result);
}

void FileAnalyticsProvider::TrackDesignEvent(const std::string& name, const AnalyticsProperties& customFields,
                                             bool /*mergeWithGlobalFields*/) {
    if (name.empty()) {
        Logger::LogError("FileAnalyticsProvider.TrackDesignEvent() => event without a name dropped");
        return;
    }
    nlohmann::json line = nlohmann::json::object();
    line["name"] = name;
    nlohmann::json& props = line["properties"] = nlohmann::json::object();
    for (const auto& [key, value] : customFields) {
        if (!ToJson(value, props[key]))
            Logger::LogWarning("FileAnalyticsProvider.TrackDesignEvent() => event \"" + name + "\", property \"" + key +
                               "\": a value of type " + Logger::TypeName(value.type()) + " is written as null");
    }
    line["time"] = TimeUtil::Now();

    // An indent of -1 keeps the object on one line, and line breaks inside strings are escaped, so
    // one event is one line. Invalid UTF-8 is replaced; the default handler would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const std::string path = FilePath();
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // Repeated for each event, so writing does not depend on an earlier Initialize.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushed before the final check, so that an error in writing out the buffer is logged too.
    if (out) out.flush();
    if (!out) Logger::LogError("FileAnalyticsProvider.TrackDesignEvent() => cannot write to " + path);
}

}  // namespace BaseLib
