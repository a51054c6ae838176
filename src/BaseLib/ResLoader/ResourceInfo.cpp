/*
 * Keeps the instances of one template in two lists, in use and parked. Pop moves a parked instance
 * to the in-use list or makes a new one; Push takes it back and parks or destroys it. The lists do
 * not keep objects alive, so those destroyed elsewhere are weeded out at the next Pop.
 */
#include "BaseLib/ResLoader/ResourceInfo.h"

#include <exception>

#include "BaseLib/Utils/Logger.h"

namespace BaseLib {

using engine::GameObject;

void ResourceInfo::DropDestroyed(std::vector<engine::Ref<GameObject>>& list) {
    // Runs from the back, so an erase shifts only entries already checked.
    for (size_t i = list.size(); i-- > 0;)
        if (!list[i].Alive() || list[i]->IsBeingDestroyed()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

void ResourceInfo::SetTransform(GameObject* go) {
    go->transform()->SetParent(Parent.Get(), false);
    go->SetActive(false);
}

GameObject* ResourceInfo::Pop() {
    if (!res) return nullptr;
    DropDestroyed(_useList);
    DropDestroyed(_freeList);
    GameObject* go = nullptr;
    if (_freeList.empty()) {
        try {
            go = res->Instantiate();
            if (go)
                SetTransform(go);
            else
                Logger::LogError("ResourceInfo.Pop() => the template " + res->Path() + " is gone; no instance is made");
        } catch (const std::exception& e) {
            Logger::LogError("ResourceInfo.Pop() => instantiating " + res->Path() + " failed: " + e.what());
            go = nullptr;
        }
    } else {
        // Still inactive from being parked. A new copy is inactive too, so activating is left to
        // the caller in both cases.
        go = _freeList.front().Get();
        _freeList.erase(_freeList.begin());
    }
    _useList.emplace_back(go);
    return go;
}

void ResourceInfo::Push(GameObject* go, bool isDestroyImmediate) {
    if (!go) return;
    if (!res) {
        Logger::Log("这个地方有点问题，正常不应该走这个Push:" + go->Name());
        return;
    }
    for (size_t i = 0; i < _useList.size(); ++i) {
        // The address alone is not enough: a new object can get the address of a destroyed one
        // that is still listed.
        if (_useList[i].Raw() == go && _useList[i].Alive()) {
            _useList.erase(_useList.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (isDestroyImmediate) {
        engine::DestroyImmediate(go);
        return;
    }
    _freeList.emplace_back(go);
    SetTransform(go);
}

bool ResourceInfo::InUse(const GameObject* go) const {
    for (const auto& r : _useList)
        if (r.Raw() == go && r.Alive()) return true;
    return false;
}

void ResourceInfo::Reset() {
    // Instances still handed out are destroyed too, not only the parked ones.
    for (auto* list : {&_useList, &_freeList})
        for (auto& r : *list)
            if (GameObject* go = r.Get()) engine::Destroy(go);
    _useList.clear();
    _freeList.clear();
    res.reset();
    path.clear();
    useCount = 0;
}

}  // namespace BaseLib
