// The package index ("ABAssetsInfo.dis"): the input is the index file. What it lists must write
// back into an index that reads as the same list; a staged content copy with this index is then
// checked as the update does before it swaps the copy in (the index names the files it checks).
#include <filesystem>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "BaseLib/AssetBundle/AssetBundleUtils.h"
#include "BaseLib/AssetBundle/PackageCheck.h"
#include "FuzzSupport.h"

namespace {

bool Same(const BaseLib::GameAbInfo& a, const BaseLib::GameAbInfo& b) {
    return a.AbName == b.AbName && a.AbMd5 == b.AbMd5 && a.FileSize == b.FileSize && a.FileVer == b.FileVer &&
           a.IncludeFiles() == b.IncludeFiles();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    using BaseLib::AssetBundleUtils;
    static const fuzzsupport::Scratch scratch;
    const std::span<const uint8_t> bytes(data, size);
    const BaseLib::GameAbInfoDic index = AssetBundleUtils::DecodeStringPair(bytes);
    const std::vector<uint8_t> written = AssetBundleUtils::EncodeStringPair(index);
    const BaseLib::GameAbInfoDic again = AssetBundleUtils::DecodeStringPair(written);
    size_t kept = 0;
    for (const auto& info : index) {
        if (info.AbMd5.empty()) continue;  // never written back
        ++kept;
        const BaseLib::GameAbInfo* back = again.Find(info.AbName);
        if (!back || !Same(info, *back)) {
            std::fprintf(stderr, "line of %s: %s|%s|%lld|%s|%s\n", info.AbName.c_str(), info.AbName.c_str(),
                         info.AbMd5.c_str(), static_cast<long long>(info.FileSize), info.FileVer.c_str(),
                         info.IncludeFileToString().c_str());
            fuzzsupport::Broken("an index line does not read back as itself");
        }
    }
    if (kept != again.Size()) fuzzsupport::Broken("an index written back lists other packages");

    // The staged copy: the index and one package file, "common", of 4 bytes.
    const std::filesystem::path& root = scratch.Path();
    fuzzsupport::WriteFile(root / std::string(BaseLib::AssetBundleConst::AbAssetsInfoFile), bytes);
    std::filesystem::create_directories(root / std::string(BaseLib::AssetBundleConst::AssetsDirectory));
    static const uint8_t package[4] = {'P', 'K', 3, 4};
    fuzzsupport::WriteFile(root / std::string(BaseLib::AssetBundleConst::AssetsDirectory) / "common", package);
    BaseLib::PackageCheck::CheckStagedCopy(root.string() + "/", BaseLib::GameAbInfoDic());
    return 0;
}
