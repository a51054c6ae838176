// The analytics sink of the desktop build: every event becomes one JSON line appended to
// "analytics.jsonl" in the data root (engine::Paths::DataRoot() at the time of writing, unless a
// file is given):
//
//     {"name":"RV_click","properties":{"param":"3","placement":"shop"},"time":1700000000000}
//
// "time" is the device's UTC clock in milliseconds. Property values: texts (invalid UTF-8 replaced),
// booleans, integers, floats (not-finite ones as null), nested AnalyticsProperties and engine::Args
// lists; a value of any other type is written as null and logged as a warning. An event without a
// name, or a line that cannot be written, is logged as an error and dropped. Main thread only.
#pragma once

#include <any>
#include <nlohmann/json.hpp>
#include <string>

#include "BaseLib/SDK/IAnalyticsProvider.h"

namespace BaseLib {

class FileAnalyticsProvider final : public IAnalyticsProvider {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // `filePath` empty: the data root's "analytics.jsonl".
    explicit FileAnalyticsProvider(std::string filePath = {});

    // Creates the folder of the file; succeeds when it exists afterwards. Answers at once, with empty
    // A/B testing ids.
    void Initialize(std::function<void(const AnalyticsInitResult&)> onInitialized) override;
    void TrackDesignEvent(const std::string& name, const AnalyticsProperties& customFields,
                          bool mergeWithGlobalFields) override;

    std::string FilePath() const;
    // The JSON form of a property value; false (and null) for a type it has no form for.
    static bool ToJson(const std::any& value, nlohmann::json& out);

private:
    std::string m_filePath;
};

}  // namespace BaseLib
