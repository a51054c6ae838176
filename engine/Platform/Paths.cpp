#include "engine/Platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

namespace engine {

namespace {

struct Roots {
    std::mutex mu;
    std::optional<std::string> content;
    std::optional<std::string> data;
};

Roots& R() {
    static Roots r;
    return r;
}

std::string WithoutTrailingSlash(std::string_view p) {
    std::string s(p);
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string HomeDirectory() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* out = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &out) == 0 && out && out->pw_dir)
        return out->pw_dir;
    return {};
}

std::string DefaultContentRoot() {
    std::string env = Env("LB_CONTENT_DIR");
    if (!env.empty()) return WithoutTrailingSlash(env);
    return Paths::ExecutableDirectory() + "/content";
}

std::string DefaultDataRoot() {
    std::string env = Env("LB_DATA_DIR");
    if (!env.empty()) return WithoutTrailingSlash(env);
    // XDG base directories are absolute; a relative XDG_DATA_HOME is ignored.
    std::string xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return WithoutTrailingSlash(xdg) + "/lanebattle";
    std::string home = HomeDirectory();
    if (!home.empty()) return WithoutTrailingSlash(home) + "/.local/share/lanebattle";
    return Paths::ExecutableDirectory() + "/data";
}

}  // namespace

std::string Paths::ContentRoot() {
    std::lock_guard lk(R().mu);
    if (!R().content) R().content = DefaultContentRoot();
    return *R().content;
}

void Paths::SetContentRoot(std::string_view path) {
    std::lock_guard lk(R().mu);
    R().content = WithoutTrailingSlash(path);
}

std::string Paths::DataRoot() {
    std::lock_guard lk(R().mu);
    if (!R().data) R().data = DefaultDataRoot();
    return *R().data;
}

void Paths::SetDataRoot(std::string_view path) {
    std::lock_guard lk(R().mu);
    R().data = WithoutTrailingSlash(path);
}

std::string Paths::PersistentDataPath() { return DataRoot(); }

std::string Paths::ExecutableDirectory() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        std::filesystem::path cwd = std::filesystem::current_path(ec);
        return ec ? std::string(".") : WithoutTrailingSlash(cwd.string());
    }
    return WithoutTrailingSlash(exe.parent_path().string());
}

void Paths::ResetToDefaults() {
    std::lock_guard lk(R().mu);
    R().content.reset();
    R().data.reset();
}

}  // namespace engine
