// The skeleton data of the battle's animated models: a model whose "spine" part carries a
// skeletal animation without data gets the data named after the model's resource name, the data
// asset "Spine/<ModelRes>.json" (the JSON form of engine::SkeletonData: animation names with their
// durations, e.g. "idle_1", "attack_1", "attack"). Each is read once and kept until Release (the
// battle's Dispose); a pooled model keeps the data it was given.
//
// A missing or malformed asset answers nullptr, logged once; the model then plays nothing and
// every animation lasts 0 s.
//
// The pool is also the skeleton-data source of every SkeletonAnimation that names its data
// (engine::SkeletonData::Load: a screen's figure template, a layout): InstallSource, called once at
// start-up with the battle's component types, answers those names with Get, so a figure on a screen
// and a model in the battle share one data object per name. Installing again changes nothing.
//
// Main thread only. The data is read synchronously from the content package the model came from.
#pragma once

#include <memory>
#include <string>

#include "Game/Common/OrderedMap.h"
#include "engine/Animation/SkeletonData.h"

namespace Game {

class SkeletonResPool {
public:
    SkeletonResPool() = delete;

    static std::shared_ptr<const engine::SkeletonData> Get(const std::string& modelName);
    static void Release();
    // Makes Get the source of engine::SkeletonData::Load.
    static void InstallSource();

private:
    static OrderedMap<std::string, std::shared_ptr<const engine::SkeletonData>>& Skeletons();
};

}  // namespace Game
