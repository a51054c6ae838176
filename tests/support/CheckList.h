// The checks of a driver program run by ctest (the client checks in app/): each failed check is
// printed with what was expected; the driver passes when none failed.
#pragma once

#include <cstdio>
#include <string>
#include <utility>

namespace testsupport {

class CheckList {
public:
    explicit CheckList(std::string name) : m_name(std::move(name)) {}

    void Expect(bool ok, const std::string& what) {
        if (ok) return;
        std::fflush(stdout);  // the failure lands after what the driver printed before it
        std::fprintf(stderr, "%s: FAILED: %s\n", m_name.c_str(), what.c_str());
        ++m_failures;
    }
    int Failures() const { return m_failures; }

private:
    std::string m_name;
    int m_failures = 0;
};

}  // namespace testsupport
