// The settings file ("client.json") and the command-line overrides applied after it: the input is
// the file's text, then, after a zero byte, "key=value" overrides one a line, applied as the client
// applies its --set arguments.
#include "BaseLib/Module/ClientSettings.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    fuzzsupport::Input in(data, size);
    const std::string_view json = in.Until('\0');
    auto settings = BaseLib::ClientSettings::Parse(json, "fuzz");
    if (!settings) return 0;
    while (!in.Rest().empty()) settings->ApplyOverride(in.Until('\n'));
    return 0;
}
