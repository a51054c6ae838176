/*
 * Builds skeleton assets and looks up their animations by name. Parse turns JSON text into a new
 * asset through AddAnimation, giving up on the whole asset at the first malformed animation. Load
 * instead hands the name to one process-wide source function, held in a function-local static, and
 * keeps no cache of its own, so each call asks the source again. Lookups are linear scans, which
 * rely on AddAnimation keeping names unique.
 */
#include "engine/Animation/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Platform/Log.h"

namespace engine {

namespace {
SkeletonData::Source& TheSource() {
    static SkeletonData::Source s;
    return s;
}
}  // namespace

void SkeletonData::AddAnimation(std::string name, float duration, std::vector<AnimationEventData> events) {
    // The sort is stable, so events at the same time keep the order they were given in: times 0.5,
    // 0.2, 0.5 become 0.2, 0.5, 0.5 with the first 0.5 still ahead of the second.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEventData& a, const AnimationEventData& b) { return a.time < b.time; });
    for (auto& a : m_animations)
        if (a.name == name) {
            a.duration = duration;
            a.events = std::move(events);
            return;
        }
    m_animations.push_back({std::move(name), duration, std::move(events)});
}

// The result points into m_animations, so it holds only until an AddAnimation call that makes the
// vector grow.
const AnimationInfo* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : m_animations)
        if (a.name == name) return &a;
    return nullptr;
}

float SkeletonData::Duration(std::string_view name) const {
    const AnimationInfo* a = FindAnimation(name);
    return a ? a->duration : 0.0f;
}

std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view text) {
    // With exceptions turned off, bad text yields a discarded value, which the next check turns
    // into a logged null.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("SkeletonData.Parse: not a JSON object");
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>(j.value("name", std::string()));
    auto anims = j.find("animations");
    if (anims == j.end() || !anims->is_object()) {
        Log::Error("SkeletonData.Parse: '" + data->m_name + "' has no \"animations\" object");
        return nullptr;
    }
    for (auto it = anims->begin(); it != anims->end(); ++it) {
        const nlohmann::json& v = it.value();
        // Stays negative unless a valid duration is read; malformed events set it back to -1, so
        // the single check after the branches refuses both cases.
        float duration = -1;
        std::vector<AnimationEventData> events;
        if (v.is_number()) {
            duration = v.get<float>();
        } else if (v.is_object() && v.contains("duration") && v["duration"].is_number()) {
            duration = v["duration"].get<float>();
            if (auto ev = v.find("events"); ev != v.end()) {
                if (!ev->is_array()) duration = -1;
                for (const auto& e : ev->is_array() ? *ev : nlohmann::json::array()) {
                    if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("name") ||
                        !e["name"].is_string()) {
                        duration = -1;
                        break;
                    }
                    AnimationEventData d;
                    d.time = e["time"].get<float>();
                    d.name = e["name"].get<std::string>();
                    // The payload fields are optional: one that is missing or of another type
                    // keeps its default and does not refuse the event.
                    if (e.contains("int") && e["int"].is_number_integer()) d.intValue = e["int"].get<int32_t>();
                    if (e.contains("float") && e["float"].is_number()) d.floatValue = e["float"].get<float>();
                    if (e.contains("string") && e["string"].is_string()) d.stringValue = e["string"].get<std::string>();
                    events.push_back(std::move(d));
                }
            }
        }
        // Written as a negated comparison so that NaN is refused too; a duration of 0 passes.
        if (!(duration >= 0) || !std::isfinite(duration)) {
            Log::Error("SkeletonData.Parse: animation '" + it.key() + "' of '" + data->m_name +
                       "' needs a duration of 0 or more and well-formed events");
            return nullptr;
        }
        data->AddAnimation(it.key(), duration, std::move(events));
    }
    return data;
}

void SkeletonData::SetSource(Source source) { TheSource() = std::move(source); }

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& name) {
    if (!TheSource()) {
        Log::Error("SkeletonData.Load: no source for skeleton data '" + name + "'");
        return nullptr;
    }
    auto data = TheSource()(name);
    if (!data) Log::Error("SkeletonData.Load: no skeleton data '" + name + "'");
    return data;
}

}  // namespace engine
