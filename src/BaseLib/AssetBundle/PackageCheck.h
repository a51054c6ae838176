// Checks content-package files against the lines of their package index: the size and, where
// asked, the MD5. A content copy is checked this way before it is used: the built-in copy by size
// at start-up (cheap: one look at each file), a staged update copy by size and MD5 before it is
// swapped in (the archive and its index are outside input).
//
// Every fault is logged at error level with the file it concerns. Any thread.
#pragma once

#include <optional>
#include <string>

#include "BaseLib/AssetBundle/GameAbInfo.h"
#include "BaseLib/AssetBundle/GameAbInfoDic.h"

namespace BaseLib {

class PackageCheck {
public:
    // nullopt when the file matches its line; else what is wrong, naming the file (not logged).
    static std::optional<std::string> CheckFile(const std::string& file, const GameAbInfo& line, bool withMd5);

    // A staged content copy at `root` (root + "ABAssetsInfo.dis", root + "GameRes/<package>"):
    // every package that its index lists with another MD5 than the built-in index `builtIn` gives
    // (those are the files the copy will be read from) is in the copy with the size and MD5 of its
    // line. An index that cannot be read or lists nothing fails too. False on any fault.
    static bool CheckStagedCopy(const std::string& root, const GameAbInfoDic& builtIn);
};

}  // namespace BaseLib
