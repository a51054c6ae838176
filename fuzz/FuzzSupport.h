// Shared pieces of the fuzz targets (one target per reader of outside bytes, each a
// LLVMFuzzerTestOneInput that calls the real reader as the client does).
//
// A target runs under libFuzzer (scripts/fuzz) and under FuzzReplayMain, which feeds it every file of
// its corpus as a ctest. A target aborts on a broken promise of the reader (a result that cannot be
// written back and read again, a file outside its folder); the sanitizers catch the rest.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Platform/Log.h"

namespace fuzzsupport {

// The readers log every refusal; echoing them would slow the fuzzer down to the speed of the
// terminal. FUZZ_LOG=1 keeps the echo (for looking at one input).
inline void Quiet() {
    static const bool once = [] {
        const char* keep = std::getenv("FUZZ_LOG");
        if (!keep || std::string_view(keep) != "1") engine::Log::SetEcho(false);
        return true;
    }();
    (void)once;
}

// Stops the run with a message: the reader broke a promise that the sanitizers cannot see.
[[noreturn]] inline void Broken(std::string_view what) {
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Takes leading bytes of the input as choices; what is left is the reader's input.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_rest(data, size) {}
    // The next byte (0 when the input is used up).
    uint8_t Byte() {
        if (m_rest.empty()) return 0;
        uint8_t b = m_rest.front();
        m_rest = m_rest.subspan(1);
        return b;
    }
    // Text up to the next `sep` (or the end); the separator is dropped.
    std::string_view Until(char sep) {
        std::string_view all = Text(m_rest.data(), m_rest.size());
        size_t p = all.find(sep);
        std::string_view piece = all.substr(0, p);
        m_rest = m_rest.subspan(p == std::string_view::npos ? m_rest.size() : p + 1);
        return piece;
    }
    std::span<const uint8_t> Rest() const { return m_rest; }
    std::string_view RestText() const { return Text(m_rest.data(), m_rest.size()); }

private:
    std::span<const uint8_t> m_rest;
};

// A folder of its own for a target that needs files, on a memory file system where there is one;
// emptied by Clear and removed at exit.
class Scratch {
public:
    Scratch() {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "lbfuzz-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) Broken("cannot make a scratch folder");
        m_path = buf.data();
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Removes everything inside the folder.
    void Clear() const {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(m_path, ec)) std::filesystem::remove_all(e.path(), ec);
    }

private:
    std::filesystem::path m_path;
};

// Writes the bytes to the file (replacing it).
void WriteFile(const std::filesystem::path& file, std::span<const uint8_t> bytes);

}  // namespace fuzzsupport
