/*
 * Compares package files on disk with their index lines, cheapest test first: the size comes from
 * the file system, and the bytes are hashed only when the size agrees and the caller asks for it.
 * CheckStagedCopy decodes the copy's own index, passes over the lines whose package would be read
 * from the built-in copy, and gives the rest to CheckFile with the MD5 on. CheckFile hands a fault
 * back as text, and CheckStagedCopy logs it.
 */
#include "BaseLib/AssetBundle/PackageCheck.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "BaseLib/AssetBundle/AssetBundleUtils.h"
#include "BaseLib/Net/MD5Util.h"
#include "BaseLib/Utils/Logger.h"
#include "engine/Net/Utf8.h"

namespace BaseLib {

namespace fs = std::filesystem;

namespace {

// The lambda takes unsigned char because std::tolower is undefined for the negative values a plain
// char can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Shown(const std::string& path) { return engine::Utf8::Printable(path, 400); }

}  // namespace

std::optional<std::string> PackageCheck::CheckFile(const std::string& file, const GameAbInfo& line, bool withMd5) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) return "the package " + Shown(file) + " is missing or unreadable";
    if (size != static_cast<uintmax_t>(line.FileSize))
        return fmt::format("the package {} holds {} bytes; its index line gives {}", Shown(file), size, line.FileSize);
    if (!withMd5) return std::nullopt;
    std::optional<std::string> md5 = MD5Util::MD5File(file);
    if (!md5) return "the package " + Shown(file) + " cannot be read";
    // MD5 texts are compared without regard to case, so "AB12" and "ab12" count as equal.
    if (Lower(*md5) != Lower(line.AbMd5))
        return "the package " + Shown(file) + " does not match the MD5 of its index line";
    return std::nullopt;
}

bool PackageCheck::CheckStagedCopy(const std::string& root, const GameAbInfoDic& builtIn) {
    const fs::path dir(root);
    const fs::path indexFile = dir / std::string(AssetBundleConst::AbAssetsInfoFile);
    // A file that cannot be opened raises nothing here: `text` just stays empty, and the Empty()
    // test below has to catch it.
    std::ifstream in(indexFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    const GameAbInfoDic index = AssetBundleUtils::DecodeStringPair(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (index.Empty()) {
        Logger::LogError("PackageCheck => the package index " + Shown(indexFile.string()) + " lists no package");
        return false;
    }
    // The loop goes on after a fault, so one run logs every bad package.
    bool ok = true;
    for (const GameAbInfo& line : index) {
        if (line.AbMd5.empty()) continue;  // never written back, never chosen over the built-in file
        // A package unknown to the built-in index has no fallback and is therefore checked.
        const GameAbInfo* shipped = builtIn.Find(line.AbName);
        if (shipped && Lower(shipped->AbMd5) == Lower(line.AbMd5)) continue;  // the built-in file is used
        const std::string file =
            (dir / std::string(AssetBundleConst::AssetsDirectory) / line.AbName).string();
        if (std::optional<std::string> fault = CheckFile(file, line, true)) {
            Logger::LogError("PackageCheck => " + *fault);
            ok = false;
        }
    }
    return ok;
}

}  // namespace BaseLib
