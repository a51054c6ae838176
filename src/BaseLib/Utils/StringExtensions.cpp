/*
 * Turns separated text into numbers, strings or a vector. Split cuts the text into views, and the
 * two TryParse methods trim each part, drop a plus sign and demand that the whole rest is a
 * number. The list methods replace a bad part with 0, whereas ToVector3 gives up on the first bad
 * part it reads.
 */
#include "BaseLib/Utils/Logger.h"
#include "BaseLib/Utils/StringExtensions.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/Platform/Log.h"

namespace BaseLib {

namespace {

void LogMagenta(std::string_view text) { Logger::LogMagenta(text); }

// The range from tab to carriage return also covers line feed, vertical tab and form feed. Unlike
// std::isspace, the test does not depend on the locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars takes no leading '+'; "+-1" must still fail.
std::string_view WithoutPlus(std::string_view s) {
    // A lone "+" is left in place, so from_chars rejects it rather than seeing an empty range.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

// Gives one part more than there are separators: "1,,2" becomes "1", "" and "2", and an empty text
// becomes one empty part. The parts are views into `s` and must not outlive its characters.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t pos = s.find(sep, start);
        if (pos == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, pos - start));
        start = pos + 1;
    }
}

}  // namespace

std::optional<int32_t> StringExtensions::TryParseInt(std::string_view s) {
    s = WithoutPlus(Trim(s));
    if (s.empty()) return std::nullopt;
    int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 10);
    // from_chars stops at the first character it cannot use and still reports success, so "12a" is
    // caught only by the test on `end`. A number beyond 32 bits is caught by `ec`.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<float> StringExtensions::TryParseFloat(std::string_view s) {
    s = WithoutPlus(Trim(s));
    if (s.empty()) return std::nullopt;
    float v = 0;
    // The general format takes both "1.5" and "1e3". It knows no hex prefix, so "0x10" stops after
    // the first 0 and fails the end test.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

bool StringExtensions::IsValid(std::string_view s) { return !s.empty(); }

std::optional<std::vector<int32_t>> StringExtensions::ToListInt(std::string_view s, char splitChar) {
    if (s.empty()) return std::nullopt;
    std::vector<int32_t> out;
    // A bad part still takes its place in the list, so later values keep their index: "1,x,3"
    // gives 1, 0, 3.
    for (std::string_view part : Split(s, splitChar)) out.push_back(TryParseInt(part).value_or(0));
    return out;
}

std::optional<std::vector<float>> StringExtensions::ToListFloat(std::string_view s, char splitChar) {
    if (s.empty()) return std::nullopt;
    std::vector<float> out;
    for (std::string_view part : Split(s, splitChar)) out.push_back(TryParseFloat(part).value_or(0.0f));
    return out;
}

std::vector<std::string> StringExtensions::ToList(std::string_view s, char splitChar) {
    std::vector<std::string> out;
    for (std::string_view part : Split(s, splitChar)) out.emplace_back(part);
    return out;
}

std::optional<engine::Vector3> StringExtensions::ToVector3(std::string_view s, char splitChar) {
    std::vector<std::string_view> parts = Split(s, splitChar);
    if (parts.size() < 2) return engine::Vector3::Zero();
    float v[3] = {0, 0, 0};
    // Parts after the third are never parsed, so "1,2,3,x" still gives (1, 2, 3).
    size_t n = parts.size() == 2 ? 2 : 3;
    for (size_t i = 0; i < n; ++i) {
        std::optional<float> f = TryParseFloat(parts[i]);
        if (!f) {
            LogMagenta(fmt::format("StringExtensions.ToVector3: '{}' is not a number in '{}'", parts[i], s));
            return std::nullopt;
        }
        v[i] = *f;
    }
    return engine::Vector3(v[0], v[1], v[2]);
}

std::string StringExtensions::CdnFormat(std::string_view url) { return std::string(url); }

}  // namespace BaseLib
