// Collects the errors and warnings of a content build; each is also written to the engine log.
#pragma once

#include <string>
#include <vector>

namespace contentbuild {

class BuildReport {
public:
    void Error(std::string message);
    void Warning(std::string message);
    bool Ok() const { return m_errors.empty(); }
    const std::vector<std::string>& Errors() const { return m_errors; }
    const std::vector<std::string>& Warnings() const { return m_warnings; }

private:
    std::vector<std::string> m_errors, m_warnings;
};

}  // namespace contentbuild
