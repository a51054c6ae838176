/*
 * Builds a string from parts whose sizes are known beforehand. The Concat overloads only collect
 * the addresses of their arguments and leave the work to Join, which adds up the sizes, reserves
 * once and appends in order. Format scans its pattern by itself, from left to right.
 */
#include "BaseLib/Utils/ZString.h"

namespace BaseLib {

std::string ZString::Join(const Arg* const* parts, size_t count) {
    size_t total = 0;
    for (size_t i = 0; i < count; ++i) total += parts[i]->Size();
    std::string out;
    out.reserve(total);
    for (size_t i = 0; i < count; ++i) out.append(parts[i]->View());
    return out;
}

std::string ZString::Concat(const Arg& a, const Arg& b) {
    // Plain addresses are enough: the arguments, temporaries included, live until Concat has
    // returned.
    const Arg* p[] = {&a, &b};
    return Join(p, 2);
}

std::string ZString::Concat(const Arg& a, const Arg& b, const Arg& c) {
    const Arg* p[] = {&a, &b, &c};
    return Join(p, 3);
}

std::string ZString::Concat(const Arg& a, const Arg& b, const Arg& c, const Arg& d) {
    const Arg* p[] = {&a, &b, &c, &d};
    return Join(p, 4);
}

std::string ZString::Concat(const Arg& a, const Arg& b, const Arg& c, const Arg& d, const Arg& e) {
    const Arg* p[] = {&a, &b, &c, &d, &e};
    return Join(p, 5);
}

std::string ZString::Concat(const Arg& a, const Arg& b, const Arg& c, const Arg& d, const Arg& e,
                            const Arg& f) {
    const Arg* p[] = {&a, &b, &c, &d, &e, &f};
    return Join(p, 6);
}

std::string ZString::Format(std::string_view format, const Arg& arg) {
    constexpr std::string_view kPlaceholder = "{0}";
    const std::string_view value = arg.View();
    std::string out;
    // Room for one placeholder; a pattern that repeats it may make the string grow.
    out.reserve(format.size() + value.size());
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // Doubled braces are consumed as pairs, so "{{0}}" gives the text "{0}", while "{{{0}}}"
        // with 7 gives "{7}". Near the end substr returns a shorter piece, which cannot match.
        if (c == '{' && format.substr(i, kPlaceholder.size()) == kPlaceholder) {
            out.append(value);
            i += kPlaceholder.size();
        } else if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out.push_back(c);
            i += 2;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

}  // namespace BaseLib
