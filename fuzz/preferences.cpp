// The player's preferences file ("prefs.json" in the data root): the input is the file, loaded as
// on the first read after start-up; what loads is then saved and loaded again, and must come back
// the same for the keys read.
#include <string>

#include "FuzzSupport.h"
#include "engine/Platform/Paths.h"
#include "engine/Platform/Preferences.h"

namespace {

struct Seen {
    bool has;
    int32_t i;
    float f;
    std::string s;
    bool operator==(const Seen&) const = default;
};

// The keys of the seeds, and one the file will rarely hold.
constexpr const char* kKeys[] = {"volume", "name", "level", "", "music"};

Seen Read(const char* key) {
    using engine::Preferences;
    return {Preferences::HasKey(key), Preferences::GetInt(key, -7), Preferences::GetFloat(key, -7.5f),
            Preferences::GetString(key, "none")};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    using engine::Preferences;
    static const fuzzsupport::Scratch scratch;
    static const bool rooted = [] {
        engine::Paths::SetDataRoot(scratch.Path().string());
        return true;
    }();
    (void)rooted;
    scratch.Clear();
    fuzzsupport::WriteFile(scratch.Path() / Preferences::kFileName, std::span<const uint8_t>(data, size));
    Preferences::ReloadForTests();
    Seen before[std::size(kKeys)];
    for (size_t i = 0; i < std::size(kKeys); ++i) before[i] = Read(kKeys[i]);
    if (!Preferences::Save()) fuzzsupport::Broken("the preferences cannot be saved");
    Preferences::ReloadForTests();
    for (size_t i = 0; i < std::size(kKeys); ++i)
        if (!(Read(kKeys[i]) == before[i])) fuzzsupport::Broken("a preference changed when it was saved and loaded");
    return 0;
}
