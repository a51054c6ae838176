/*
 * Converts the package index between its text form and GameAbInfoDic, reads the version file, and
 * builds archive names. Decoding cuts the bytes into lines, lets GameAbInfo::Parse read each one,
 * checks the names with StaysInside and adds the record to the dictionary. Encoding writes the
 * same five fields back, so the two must change together. The functions keep no state between
 * calls, and bad input is logged and then skipped or answered with an empty result.
 */
#include "BaseLib/AssetBundle/AssetBundleUtils.h"
#include "BaseLib/Utils/StringUtil.h"
#include "BaseLib/Utils/Logger.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "engine/Content/ContentPath.h"
#include "engine/Net/Utf8.h"
#include "engine/Platform/Log.h"

namespace BaseLib {

namespace {

std::string_view TrimSpace(std::string_view s) { return StringUtil::TrimSpace(s); }

// Both the package name and its asset paths come from the index, so one bad path is enough to
// refuse the whole record.
bool StaysInside(const GameAbInfo& info) {
    if (!engine::ContentPath::IsSafeRelative(info.AbName)) return false;
    for (const auto& f : info.IncludeFiles())
        if (!engine::ContentPath::IsSafeRelative(f)) return false;
    return true;
}

}  // namespace

std::optional<ResVersion> AssetBundleUtils::GetResVersion(std::string_view text) {
    return ResVersion::DeserializeObject(text);
}

std::optional<ResVersion> AssetBundleUtils::GetFileResVersion(const std::filesystem::path& path) {
    // Binary mode hands the parser the bytes as stored, with no line-end conversion.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Logger::LogError(fmt::format("AssetBundleUtils.GetFileResVersion() => cannot read {}", path.string()));
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ResVersion::DeserializeObject(ss.str());
}

std::vector<uint8_t> AssetBundleUtils::EncodeStringPair(const GameAbInfoDic& infos, bool /*security*/) {
    std::string text;
    for (const auto& info : infos) {
        // A record without a hash is left out, so it is gone after a write and a new read.
        if (info.AbMd5.empty()) continue;
        // Gives lines such as "ui|ab12|2048|3|ui/a,ui/b". Nothing is escaped, so a "|" or a line
        // break inside a field, or a comma inside an asset path, would shift the fields when the
        // line is read again.
        text += info.AbName;
        text += '|';
        text += info.AbMd5;
        text += '|';
        text += std::to_string(info.FileSize);
        text += '|';
        text += info.FileVer;
        text += '|';
        text += info.IncludeFileToString();
        text += '\n';
    }
    return std::vector<uint8_t>(text.begin(), text.end());
}

GameAbInfoDic AssetBundleUtils::DecodeStringPair(std::span<const uint8_t> bytes, bool /*security*/) {
    GameAbInfoDic dic;
    if (bytes.empty()) return dic;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    size_t start = 0;
    // A start one past the size marks the end. For "a\n" the starts are 0, 2 and 3: the second
    // pass sees an empty line, which is dropped, and the third does not run.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view raw = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        start = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        std::string_view line = TrimSpace(raw);
        // A byte-order mark is not part of a name, at the start of the file or of any line (files
        // joined together carry theirs along): the index written back starts with that name.
        while (line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            line = TrimSpace(line.substr(kByteOrderMark.size()));
        if (line.empty()) continue;
        GameAbInfo info;
        // The line as it may appear in the log: the index is outside input.
        const std::string shown = engine::Utf8::Printable(line);
        if (!info.Parse(line)) {
            Logger::LogMagenta(fmt::format("[AssetBundleUtil.DecodeStringPair() => 解析GameAbInfo出错，value:{}]", shown));
            continue;
        }
        if (!StaysInside(info)) {
            Logger::LogError(fmt::format(
                "[AssetBundleUtil.DecodeStringPair() => refused a line whose package name or asset path leaves "
                "the content folder, value:{}]",
                shown));
            continue;
        }
        // Copied because the record is moved into Add before the name is needed for the warning.
        std::string name = info.AbName;
        if (!dic.Add(std::move(info)))
            Logger::LogWarning(fmt::format(
                "[AssetBundleUtil.DecodeStringPair() => package {} listed twice; the first line is kept, value:{}]",
                name, shown));
    }
    return dic;
}

std::vector<std::string> AssetBundleUtils::SplitFileList(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Lines are not trimmed here, so a "\r" before the line break stays part of the line and a
    // line of blanks counts as non-empty. "a\n\nb\n" gives "a" and "b".
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!line.empty()) lines.emplace_back(line);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

std::string AssetBundleUtils::GetBundleZipName(std::string_view targetName, std::string_view fromVersion,
                                               std::string_view toVersion) {
    std::string name = fmt::format("{}_{}_App_{}_Res_{}", AssetBundleConst::ProductName(), targetName,
                                   AssetBundleConst::ApplicationVersion(), fromVersion);
    // With product P, target Windows, application 1.0 and versions 5 to 6 the name is
    // "P_Windows_App_1.0_Res_5_6.zip"; from 5 to 5 it ends in "_Res_5.zip".
    if (toVersion != fromVersion) {
        name += '_';
        name += toVersion;
    }
    name += ".zip";
    // The slash is tested on its own because a relative path may stay inside the folder and still
    // name a subfolder, while this must be a plain file name.
    if (name.find('/') != std::string::npos || !engine::ContentPath::IsSafeRelative(name)) {
        Logger::LogError(fmt::format("AssetBundleUtils.GetBundleZipName() => refused archive name \"{}\"",
                                     engine::Utf8::Printable(name)));
        return {};
    }
    return name;
}

}  // namespace BaseLib
