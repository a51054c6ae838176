// The shared asset of a skeletal figure: its named animations with their durations and timed
// events. Assets come from a pluggable source (set once by the content loader) or are built in code
// / parsed from JSON:
//   {"name": "hero", "animations": {"idle": 1.0, "attack": {"duration": 0.8,
//                                   "events": [{"time": 0.3, "name": "hit"}]}}}
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationEventData {
    float time = 0;  // seconds from the start of the animation
    std::string name;
    int32_t intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct AnimationInfo {
    std::string name;
    float duration = 0;
    std::vector<AnimationEventData> events;  // in time order
};

class SkeletonData {
public:
    using Source = std::function<std::shared_ptr<const SkeletonData>(const std::string& name)>;

    SkeletonData() = default;
    explicit SkeletonData(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    // Adds or replaces an animation; events are kept in time order.
    void AddAnimation(std::string name, float duration, std::vector<AnimationEventData> events = {});
    const AnimationInfo* FindAnimation(std::string_view name) const;  // nullptr when missing
    float Duration(std::string_view name) const;                      // 0 when missing
    const std::vector<AnimationInfo>& Animations() const { return m_animations; }

    // Parses the JSON form above; nullptr (logged) for malformed text or negative durations.
    static std::shared_ptr<SkeletonData> Parse(std::string_view json);

    // The source that Load asks; unset by default.
    static void SetSource(Source source);
    // The asset named `name` from the source; nullptr (logged) when there is no source or it has
    // no such asset.
    static std::shared_ptr<const SkeletonData> Load(const std::string& name);

private:
    std::string m_name;
    std::vector<AnimationInfo> m_animations;
};

}  // namespace engine
