// The saved player record: the input is the record text the game server keeps (the payload of the
// download reply, or the local copy), read as the record manager reads it at log-in. A readable
// record is written back as the next upload would write it; that text must read again without a
// repair and write back the same.
#include <string>

#include "FuzzSupport.h"
#include "Hotfix/LocalData/Data/ServerData.h"
#include "Hotfix/LocalData/RecordJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    using Hotfix::RecordJson;
    Hotfix::ServerData doc;
    if (!RecordJson::ReadDocument(fuzzsupport::Text(data, size), doc).readable) return 0;
    const std::string written = RecordJson::WriteDocument(doc);
    Hotfix::ServerData again;
    const RecordJson::Outcome outcome = RecordJson::ReadDocument(written, again);
    if (!outcome.readable || outcome.repairs != 0) fuzzsupport::Broken("a written record does not read back cleanly");
    if (RecordJson::WriteDocument(again) != written) fuzzsupport::Broken("a written record reads back changed");
    return 0;
}
