// The two file roots of the client: the built-in content folder (read only) and the writable data
// folder (preferences, device id, downloaded content, saves). Both are settings; tests point them at
// temporary folders.
//
// Defaults, worked out on first use:
//   content: $LB_CONTENT_DIR, else "<directory of the executable>/content"
//   data:    $LB_DATA_DIR, else $XDG_DATA_HOME/lanebattle, else $HOME/.local/share/lanebattle
// Roots are kept without a trailing slash. Neither folder is created here; writers create what they
// need.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Paths {
public:
    static std::string ContentRoot();
    static void SetContentRoot(std::string_view path);
    static std::string DataRoot();
    static void SetDataRoot(std::string_view path);

    // The writable data folder, without a trailing slash (the same as DataRoot()).
    static std::string PersistentDataPath();

    // The directory of the running executable (no trailing slash).
    static std::string ExecutableDirectory();

    // Forgets both settings; the next read works the defaults out again from the environment.
    static void ResetToDefaults();
};

}  // namespace engine
