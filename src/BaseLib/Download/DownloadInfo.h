// One file of a download queue: where it comes from (url + fileName), where it goes (dir +
// fileName) and what its version record declares about it.
#pragma once

#include <cstdint>
#include <string>

namespace BaseLib {

struct DownloadInfo {
    std::string url;       // ends with "/"
    std::string dir;       // ends with "/"
    std::string fileName;  // a plain file name, no folders
    int64_t fileSize = 0;  // declared size in bytes; 0 when unknown
    std::string fileMD5;
    std::string fileVer;
};

}  // namespace BaseLib
