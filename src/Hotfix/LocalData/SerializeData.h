// The base of the seven top-level records of the saved player record. A model that changed a
// record in place calls Save() on it; that one call is how a change reaches the server (the whole
// document is pushed, see ServerDataManager). Before the log-in has been handled Save does nothing.
#pragma once

namespace Hotfix {

class SerializeData {
public:
    virtual ~SerializeData() = default;
    // The record changed: push the document (LocalDataManager::Serializable).
    void Save();

protected:
    SerializeData() = default;
    SerializeData(const SerializeData&) = default;
    SerializeData& operator=(const SerializeData&) = default;
};

}  // namespace Hotfix
