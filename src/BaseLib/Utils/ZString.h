// Text joining of a fixed number of parts, built with a single allocation. Every resource path of the
// client is built with it.
#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace BaseLib {

class ZString {
public:
    // One part of a joined text: a text (a null const char* counts as missing and adds nothing), a
    // single character or an integer written in decimal. Holds a view, so it lives only for the call.
    class Arg {
    public:
        Arg(std::string_view text) : m_data(text.data()), m_size(text.size()) {}
        Arg(const std::string& text) : m_data(text.data()), m_size(text.size()) {}
        Arg(const char* text) : m_data(text), m_size(text ? std::char_traits<char>::length(text) : 0) {}
        Arg(std::nullptr_t) {}
        Arg(char c) : m_size(1), m_inline(true) { m_buf[0] = c; }
        template <std::integral I>
            requires(!std::same_as<I, bool> && !std::same_as<I, char>)
        Arg(I value) : m_inline(true) {
            auto r = std::to_chars(m_buf, m_buf + sizeof(m_buf), value);
            m_size = static_cast<size_t>(r.ptr - m_buf);
        }
        std::string_view View() const {
            if (m_inline) return {m_buf, m_size};
            return m_data ? std::string_view{m_data, m_size} : std::string_view{};
        }
        size_t Size() const { return m_size; }

    private:
        const char* m_data = nullptr;
        size_t m_size = 0;
        bool m_inline = false;
        char m_buf[24] = {};  // a character or an integer in decimal (no pointer into it, so copies are safe)
    };

    static std::string Concat(const Arg& a, const Arg& b);
    static std::string Concat(const Arg& a, const Arg& b, const Arg& c);
    static std::string Concat(const Arg& a, const Arg& b, const Arg& c, const Arg& d);
    static std::string Concat(const Arg& a, const Arg& b, const Arg& c, const Arg& d, const Arg& e);
    static std::string Concat(const Arg& a, const Arg& b, const Arg& c, const Arg& d, const Arg& e, const Arg& f);

    // Composite formatting with one argument: every "{0}" becomes `arg`; "{{" and "}}" stand for single
    // braces. Any other brace sequence is copied unchanged.
    static std::string Format(std::string_view format, const Arg& arg);

private:
    static std::string Join(const Arg* const* parts, size_t count);
};

}  // namespace BaseLib
