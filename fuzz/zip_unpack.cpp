// Update archives: the input is the archive file, unpacked as the update unpacks it into a content
// folder that already holds a file. Whatever the archive says, nothing may appear outside the
// content folder (no file, folder or link beside it, no staging folder left over, no link inside
// it), and an archive that is refused leaves the folder as it was.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BaseLib/Download/ZipHelper.h"
#include "FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Inside(const fs::path& p, const fs::path& folder) {
    const fs::path rel = p.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    static const fuzzsupport::Scratch scratch;
    scratch.Clear();
    const fs::path root = scratch.Path();
    const fs::path archive = root / "update.zip";
    const fs::path content = root / "box" / "content";
    const fs::path kept = content / "GameRes" / "common";
    fs::create_directories(kept.parent_path());
    static const uint8_t before[] = {'o', 'l', 'd'};
    fuzzsupport::WriteFile(kept, before);
    fuzzsupport::WriteFile(archive, std::span<const uint8_t>(data, size));

    const bool ok = BaseLib::ZipHelper::UnZipSync(archive.string(), content.string());

    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (ec) fuzzsupport::Broken("the scratch folder cannot be walked");
        const fs::path& p = it->path();
        const auto type = it->symlink_status(ec).type();
        if (type == fs::file_type::symlink) fuzzsupport::Broken("an unpacked archive made a link");
        if (p == archive || p == root / "box" || p == content) continue;
        if (!Inside(p, content)) fuzzsupport::Broken("an unpacked archive wrote outside the content folder");
    }
    if (!ok && ReadAll(kept) != "old") fuzzsupport::Broken("a refused archive changed the content folder");
    return 0;
}
