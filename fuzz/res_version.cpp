// Version files of the content update ("Ver.dis", built-in, persistent and remote): the input is the
// file's text, read as DownloadMgr reads the remote one; the record then goes through the checks the
// update makes of it (version texts, application age, the archive name and its declared size). A
// record must write back into text that reads as the same record.
#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/AssetBundle/AssetBundleUtils.h"
#include "BaseLib/Download/DownloadMgr.h"
#include "FuzzSupport.h"
#include "engine/Net/Utf8.h"

namespace {

bool AllValid(const BaseLib::ResVersion& r) {
    using engine::Utf8;
    if (!Utf8::IsValid(r.AppVer) || !Utf8::IsValid(r.ResVer)) return false;
    for (const auto& z : r.Zips)
        if (!Utf8::IsValid(z.Name)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    using BaseLib::DownloadMgr;
    auto record = BaseLib::AssetBundleUtils::GetResVersion(fuzzsupport::Text(data, size));
    if (!record) return 0;
    DownloadMgr::IsAppOlder("1.0.0", record->AppVer);
    if (DownloadMgr::IsVersionText(record->ResVer)) {
        BaseLib::AssetBundleMgr::LoadPersistentVersion(record->ResVer, "1.0.0");
        const std::string zip = BaseLib::AssetBundleUtils::GetBundleZipName("Android", "1.0.0", record->ResVer);
        record->GetZipSize(zip);
    }
    const std::string text = record->SerializeObject();
    auto again = BaseLib::ResVersion::DeserializeObject(text);
    if (!again) fuzzsupport::Broken("a version record does not read back");
    if (AllValid(*record) && again->SerializeObject() != text) fuzzsupport::Broken("a version record reads back changed");
    return 0;
}
