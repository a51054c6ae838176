// Hands the running program over to the game side: creates the entry object and the scene object
// "HotFixMono" whose component forwards every engine call to it.
//
// The entry object's class belongs to a higher layer, which installs a factory for it at start-up
// (SetEntryFactory); Load asks that factory.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "BaseLib/HotfixInit/HotfixBaseEntry.h"
#include "engine/Core/ComponentT.h"

namespace BaseLib {

enum class LoadDllType : int32_t { Mono = 0, Direct = 1 };

class HotFixManager {
public:
    using EntryFactory = std::function<std::unique_ptr<HotfixBaseEntry>()>;

    // The forwarding component of "HotFixMono".
    class HotFixBehaviour : public engine::ComponentT<HotFixBehaviour> {
    public:
        std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

    protected:
        void Awake() override;
        void Start() override;
        void Update() override;
        void FixedUpdate() override;
        void LateUpdate() override;
        void OnDestroy() override;
        void OnApplicationPause(bool paused) override;
        void OnApplicationFocus(bool focused) override;
        void OnApplicationQuit() override;
    };

    static void SetEntryFactory(EntryFactory factory);
    // Creates the entry object, then "HotFixMono" with its forwarding component; the entry's
    // OnCreated has run when this returns.
    static void Load();
    // Kept for the other loading form; does nothing.
    static void Load(LoadDllType type, const std::vector<uint8_t>& dll, const std::vector<uint8_t>& pdb,
                     const std::string& hotfixEntryName);

    static HotfixBaseEntry* Entry() { return _hotfixMainEntry.get(); }
    static void ResetForTests();

private:
    static inline std::unique_ptr<HotfixBaseEntry> _hotfixMainEntry;
    static inline EntryFactory _entryFactory;
};

}  // namespace BaseLib
