// The JSON form of the saved player record.
//
// Writing emits every field of every record in declared order (each record's Fields), nulls
// included (an absent optional record is null); floats in their shortest exact form; texts as valid
// UTF-8 (ill-formed bytes replaced).
//
// Reading starts from records made by their constructors and sets only the fields whose keys are
// present, so an absent key keeps its default, and a list that is present replaces the default list
// whole. Keys that no record declares are skipped. The text comes from the server and is not
// trusted; what does not fit is repaired field by field, each repair logged as an error with the
// field's path and the problem, and never fails the whole read:
//   - a value of the wrong type, or a number out of the field's range: the field keeps its default,
//     a list element is left out;
//   - null for a list: an empty list; null for a record that cannot be null: the default record;
//     null for a text: the empty text; null for an optional record (racingData, royalPass,
//     stageShop, gameData): no record, as the format has it (not a repair);
//   - a fixed array (the four equipment slots) of another length: the given values over the
//     defaults, extra values dropped;
//   - the day counters of the clip advertisements (by quality) shorter than the qualities: padded
//     with 0 (only a list in use is padded; an empty one stays empty);
//   - a number outside its range is set to the nearest sound value: the top chapter (maxLevel) at
//     least 1, the selected chapter (curLevel) at least 1, the win streak 0 to 3, the
//     race levels 0 to 5, the pass cycle at least 1 and its keys at least 0, equipment slot levels
//     at least 1, item and equipment counts at least 0.
// Only a text that is not a JSON object at all makes the read fail (Outcome::readable false).
//
// Speed: one parse of the text into a DOM and one walk over it; writing appends to one string.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Hotfix {

class ServerData;

class RecordJson {
public:
    struct Outcome {
        bool readable = false;  // the text was a JSON object
        int repairs = 0;        // fields repaired
    };

    // Reads the document into `doc` (made by its constructor) and checks what the models index.
    static Outcome ReadDocument(std::string_view text, ServerData& doc);
    static std::string WriteDocument(ServerData& doc);

    // One record (or any type with Fields) from or to JSON text; `name` starts the paths logged.
    template <class T>
    static Outcome Read(std::string_view text, T& record, const char* name);
    template <class T>
    static std::string Write(T& record);

    // Where a value sits in the document, for the repair log: built into text only on a repair.
    struct Path {
        const Path* parent = nullptr;
        const char* key = nullptr;  // nullptr: an element at `index`
        size_t index = 0;
        std::string Text() const;
    };
    // Counts the repairs of one read and logs them (a bounded number of lines).
    class Repairs {
    public:
        explicit Repairs(int* count) : m_count(count) {}
        ~Repairs();
        void Add(const Path& at, std::string_view why);

    private:
        int* m_count;
    };

    static void AppendString(std::string& out, std::string_view text);

private:
    template <class T>
    static bool ReadValue(const nlohmann::json& v, T& out, const Path& at, Repairs& repairs);
    template <class T>
    static void WriteValue(std::string& out, T& value);
    static void Validate(ServerData& doc, Repairs& repairs);

    class Reader;
    class Writer;
    struct Probe {
        template <class T>
        void operator()(const char*, T&) {}
    };
    template <class T>
    static constexpr bool kIsRecord = requires(T& t, Probe& p) { t.Fields(p); };
    template <class T>
    struct IsVector : std::false_type {};
    template <class T>
    struct IsVector<std::vector<T>> : std::true_type {};
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};
    template <class T>
    struct IsArray : std::false_type {};
    template <class T, size_t N>
    struct IsArray<std::array<T, N>> : std::true_type {};

    template <class I>
    static std::optional<I> Integer(const nlohmann::json& v);
};

class RecordJson::Reader {
public:
    Reader(const nlohmann::json& object, const Path* at, Repairs& repairs)
        : m_object(object), m_at(at), m_repairs(repairs) {}
    template <class T>
    void operator()(const char* key, T& field) {
        auto it = m_object.find(key);
        if (it == m_object.end()) return;  // absent: the constructor's value stays
        const Path at{m_at, key, 0};
        ReadValue(*it, field, at, m_repairs);
    }

private:
    const nlohmann::json& m_object;
    const Path* m_at;
    Repairs& m_repairs;
};

class RecordJson::Writer {
public:
    explicit Writer(std::string& out) : m_out(out) {}
    template <class T>
    void operator()(const char* key, T& field) {
        if (!m_first) m_out += ',';
        m_first = false;
        m_out += '"';
        m_out += key;
        m_out += "\":";
        WriteValue(m_out, field);
    }

private:
    std::string& m_out;
    bool m_first = true;
};

template <class I>
std::optional<I> RecordJson::Integer(const nlohmann::json& v) {
    if (v.is_number_unsigned()) {
        const uint64_t n = v.get<uint64_t>();
        if (n <= static_cast<uint64_t>(std::numeric_limits<I>::max())) return static_cast<I>(n);
    } else if (v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        if (n >= std::numeric_limits<I>::min() && n <= std::numeric_limits<I>::max()) return static_cast<I>(n);
    } else if (v.is_number_float()) {
        // A whole number written with a fraction ("3.0") is still that number.
        const double d = v.get<double>();
        if (std::trunc(d) == d && d >= static_cast<double>(std::numeric_limits<I>::min()) &&
            d < static_cast<double>(std::numeric_limits<I>::max()))
            return static_cast<I>(d);
    }
    return std::nullopt;
}

template <class T>
bool RecordJson::ReadValue(const nlohmann::json& v, T& out, const Path& at, Repairs& repairs) {
    if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean()) return out = v.get<bool>(), true;
        repairs.Add(at, "not a boolean");
        return false;
    } else if constexpr (std::is_enum_v<T>) {
        if (auto n = Integer<std::underlying_type_t<T>>(v)) return out = static_cast<T>(*n), true;
        repairs.Add(at, "not a whole number in range");
        return false;
    } else if constexpr (std::is_integral_v<T>) {
        if (auto n = Integer<T>(v)) return out = *n, true;
        repairs.Add(at, "not a whole number in range");
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (v.is_number()) return out = static_cast<T>(v.get<double>()), true;
        repairs.Add(at, "not a number");
        return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_string()) return out = v.get<std::string>(), true;
        if (v.is_null()) return out.clear(), true;
        repairs.Add(at, "not a text");
        return false;
    } else if constexpr (IsVector<T>::value) {
        if (v.is_null()) {
            out.clear();
            repairs.Add(at, "null list, now empty");
            return false;
        }
        if (!v.is_array()) {
            repairs.Add(at, "not a list");
            return false;
        }
        T list;
        list.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            const Path element{&at, nullptr, i};
            typename T::value_type item{};
            if (ReadValue(v[i], item, element, repairs)) list.push_back(std::move(item));
        }
        out = std::move(list);
        return true;
    } else if constexpr (IsArray<T>::value) {
        if (!v.is_array()) {
            repairs.Add(at, v.is_null() ? "null array" : "not a list");
            return false;
        }
        for (size_t i = 0; i < v.size() && i < out.size(); ++i) {
            const Path element{&at, nullptr, i};
            ReadValue(v[i], out[i], element, repairs);
        }
        if (v.size() != out.size()) {
            repairs.Add(at, "holds " + std::to_string(v.size()) + " values instead of " + std::to_string(out.size()));
            return false;
        }
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (v.is_null()) return out.reset(), true;
        if (!v.is_object()) {
            repairs.Add(at, "not an object");
            return false;
        }
        typename T::value_type record{};
        ReadValue(v, record, at, repairs);
        out = std::move(record);
        return true;
    } else {
        static_assert(kIsRecord<T>, "a saved field is a number, a text, a list, an array or a record");
        if (!v.is_object()) {
            repairs.Add(at, v.is_null() ? "null record" : "not an object");
            return false;
        }
        Reader reader(v, &at, repairs);
        out.Fields(reader);
        return true;
    }
}

template <class T>
void RecordJson::WriteValue(std::string& out, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        auto n = static_cast<std::underlying_type_t<T>>(value);
        WriteValue(out, n);
    } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
        char buf[32];
        T n = value;
        if constexpr (std::is_floating_point_v<T>)
            if (!std::isfinite(n)) n = 0;  // JSON has no form for them
        auto r = std::to_chars(buf, buf + sizeof buf, n);
        out.append(buf, r.ptr);
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendString(out, value);
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        out += '[';
        bool first = true;
        for (auto& item : value) {
            if (!first) out += ',';
            first = false;
            WriteValue(out, item);
        }
        out += ']';
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            WriteValue(out, *value);
        else
            out += "null";
    } else {
        static_assert(kIsRecord<T>, "a saved field is a number, a text, a list, an array or a record");
        out += '{';
        Writer writer(out);
        value.Fields(writer);
        out += '}';
    }
}

template <class T>
RecordJson::Outcome RecordJson::Read(std::string_view text, T& record, const char* name) {
    Outcome outcome;
    const nlohmann::json v = nlohmann::json::parse(text, nullptr, false);
    if (v.is_discarded() || !v.is_object()) return outcome;
    outcome.readable = true;
    Repairs repairs(&outcome.repairs);
    const Path at{nullptr, name, 0};
    ReadValue(v, record, at, repairs);
    return outcome;
}

template <class T>
std::string RecordJson::Write(T& record) {
    std::string out;
    WriteValue(out, record);
    return out;
}

}  // namespace Hotfix
