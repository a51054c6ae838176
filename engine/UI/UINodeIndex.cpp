/*
 * Keeps one record per GameObject of its UI-related components, so they can be looked up by object
 * without searching its component list. Components enter through Add and leave through Remove,
 * with the same kind and pointer; a record exists only while it holds something.
 */
#include "engine/UI/UINodeIndex.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Core/Component.h"
#include "engine/Platform/Log.h"

namespace engine {

namespace {
std::unordered_map<const GameObject*, UINodeInfo>& Map() {
    // Created on first use, so it is ready even for a call during static initialisation.
    static std::unordered_map<const GameObject*, UINodeInfo> m;
    return m;
}
}  // namespace

// The pointer survives additions for other objects, as unordered_map does not move its elements,
// but not the Remove that empties this record.
const UINodeInfo* UINodeIndex::Find(const GameObject* go) {
    auto& m = Map();
    auto it = m.find(go);
    return it == m.end() ? nullptr : &it->second;
}

// typed must already be converted to the kind's own type, such as ILayoutElement*: a cast from
// void* adjusts no address, and a base subobject can lie at another address than the component.
void UINodeIndex::Add(Component* c, Kind kind, void* typed) {
    if (!c || !c->gameObject()) return;
    UINodeInfo& info = Map()[c->gameObject()];
    switch (kind) {
        case Kind::Graphic:
            // The first one registered keeps the slot.
            if (!info.graphic) info.graphic = static_cast<Graphic*>(typed);
            break;
        case Kind::Group:
            if (!info.group) info.group = static_cast<CanvasGroup*>(typed);
            break;
        case Kind::Clipper:
            if (!info.clipper) info.clipper = c;
            break;
        case Kind::LayoutElementOverride:
            if (!info.layoutElement) info.layoutElement = static_cast<LayoutElement*>(typed);
            break;
        case Kind::HiddenCanvas:
            info.hiddenCanvas = true;
            break;
        case Kind::LayoutSource: {
            auto* e = static_cast<ILayoutElement*>(typed);
            auto end = info.layout.begin() + info.layoutCount;
            if (std::find(info.layout.begin(), end, e) != end) break;
            if (info.layoutCount < UINodeInfo::kMaxLayoutElements)
                info.layout[static_cast<size_t>(info.layoutCount++)] = e;
            else
                Log::Warning("UI: more than six layout elements on one object; the extra ones are not read");
            break;
        }
    }
}

void UINodeIndex::Remove(Component* c, Kind kind, void* typed) {
    if (!c || !c->gameObject()) return;
    auto& m = Map();
    auto it = m.find(c->gameObject());
    if (it == m.end()) return;
    UINodeInfo& info = it->second;
    switch (kind) {
        case Kind::Graphic:
            // A component that never got the slot must not clear it for the holder.
            if (info.graphic == typed) info.graphic = nullptr;
            break;
        case Kind::Group:
            if (info.group == typed) info.group = nullptr;
            break;
        case Kind::Clipper:
            if (info.clipper == c) info.clipper = nullptr;
            break;
        case Kind::LayoutElementOverride:
            if (info.layoutElement == typed) info.layoutElement = nullptr;
            break;
        case Kind::HiddenCanvas:
            info.hiddenCanvas = false;
            break;
        case Kind::LayoutSource: {
            auto end = info.layout.begin() + info.layoutCount;
            auto pos = std::find(info.layout.begin(), end, static_cast<ILayoutElement*>(typed));
            if (pos != end) {
                // Closes the gap and keeps the order: removing A from [A, B, C] leaves [B, C,
                // null] with a count of 2.
                std::copy(pos + 1, end, pos);
                --info.layoutCount;
                info.layout[static_cast<size_t>(info.layoutCount)] = nullptr;
            }
            break;
        }
    }
    if (info.Empty()) m.erase(it);
}

}  // namespace engine
