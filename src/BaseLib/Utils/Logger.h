// The log front end of the whole program: all code writes its messages through it, and it passes
// them on to the engine's log at the engine's levels (information, warning, error).
//
// EnableLog (on at start) silences everything but errors while off. The coloured variants and the
// three-argument Log write the message exactly as Log does: they add no colour markup and no
// timestamp, whatever their colour and timestamp arguments say; call sites use the colour names only
// to mark a category (LogMagenta marks refused or failed operations).
//
// Messages may be anything with a text form: strings as they are, otherwise whatever fmt can
// format, then whatever has operator<<, then whatever std::to_string takes; anything else is written
// as its type name. Nothing is formatted while the message would be dropped. Callable from any
// thread.
#pragma once

#include <atomic>
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include <fmt/format.h>

namespace BaseLib {

class Logger {
public:
    Logger() = delete;

    static inline std::atomic<bool> EnableLog{true};

    static void Log(std::string_view info);
    static void LogWarning(std::string_view info);
    static void LogError(std::string_view info);
    static void LogBlue(std::string_view info, bool withTimestamp = false);
    static void LogGreen(std::string_view info, bool withTimestamp = false);
    static void LogYellow(std::string_view info, bool withTimestamp = false);
    static void LogPurple(std::string_view info, bool withTimestamp = false);
    static void LogMagenta(std::string_view info, bool withTimestamp = false);
    static void Log(std::string_view colorHex, std::string_view info, bool withTimestamp);

    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    static void Log(const T& info) {
        if (EnableLog) Log(std::string_view(ToText(info)));
    }
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    static void LogWarning(const T& info) {
        if (EnableLog) LogWarning(std::string_view(ToText(info)));
    }
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    static void LogError(const T& info) {
        LogError(std::string_view(ToText(info)));
    }
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    static void LogBlue(const T& info, bool withTimestamp = false) {
        if (EnableLog) LogBlue(std::string_view(ToText(info)), withTimestamp);
    }
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    static void LogGreen(const T& info, bool withTimestamp = false) {
        if (EnableLog) LogGreen(std::string_view(ToText(info)), withTimestamp);
    }
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    static void LogYellow(const T& info, bool withTimestamp = false) {
        if (EnableLog) LogYellow(std::string_view(ToText(info)), withTimestamp);
    }
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    static void LogPurple(const T& info, bool withTimestamp = false) {
        if (EnableLog) LogPurple(std::string_view(ToText(info)), withTimestamp);
    }
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    static void LogMagenta(const T& info, bool withTimestamp = false) {
        if (EnableLog) LogMagenta(std::string_view(ToText(info)), withTimestamp);
    }
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    static void Log(std::string_view colorHex, const T& info, bool withTimestamp) {
        if (EnableLog) Log(colorHex, std::string_view(ToText(info)), withTimestamp);
    }

    // The text form of a value (see the file comment).
    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (fmt::is_formattable<T, char>::value) {
            return fmt::format("{}", value);
        } else if constexpr (requires(std::ostream& os) { os << value; }) {
            std::ostringstream os;
            os << value;
            return os.str();
        } else if constexpr (requires { std::to_string(value); }) {
            return std::to_string(value);
        } else {
            return TypeName(typeid(value));
        }
    }

    // The readable (demangled) name of a type, with its namespaces.
    static std::string TypeName(const std::type_info& type);
};

}  // namespace BaseLib
