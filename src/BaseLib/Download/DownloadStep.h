// The try a file download is at: every file gets three, all on the same address.
#pragma once

#include <cstdint>

namespace BaseLib {

enum class DownloadStep : int32_t { CdnUrl = 0, BackupCdnUrl = 1, BackToSource = 2 };

}  // namespace BaseLib
