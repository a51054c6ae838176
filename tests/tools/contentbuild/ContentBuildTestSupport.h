// A small content source folder for the content build tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "engine/Content/ContentTestSupport.h"
#include "tools/contentbuild/lib/BuildReport.h"
#include "tools/contentbuild/lib/ContentBuilder.h"

namespace contenttest {

// One content build of `source` into `output` with the default options; its messages go to `report`
// (emptied first).
inline bool BuildContent(const std::filesystem::path& source, const std::filesystem::path& output,
                         contentbuild::BuildReport& report) {
    report = contentbuild::BuildReport();
    contentbuild::ContentBuilder::Options o;
    o.source = source;
    o.output = output;
    return contentbuild::ContentBuilder::Build(o, report);
}

// The build's errors, one a line, for a failure message.
inline std::string ErrorText(const contentbuild::BuildReport& report) {
    std::string s;
    for (const auto& e : report.Errors()) s += e + "\n";
    return s;
}

inline void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// content.json with packages "base" (a text asset and a folder of layouts) and "tables" (the
// tables, depending on "base"), one table "Item".
inline void WriteSampleContent(const std::filesystem::path& src, const std::string& version, const std::string& hello) {
    WriteText(src / "content.json", R"({"resVersion": ")" + version + R"(",
      "tables": {"package": "tables", "path": "Config/Config0"},
      "packages": [
        {"name": "base", "assets": [
          {"path": "Text/Hello", "kind": "text", "file": "text/hello.txt"},
          {"folder": "layouts", "path": "ui", "kind": "layout"}]},
        {"name": "tables", "dependencies": ["base"]}]})");
    WriteText(src / "text" / "hello.txt", hello);
    WriteText(src / "layouts" / "main" / "AddDialog.json", R"({"root":{"name":"AddDialog"}})");
    WriteText(src / "layouts" / "shop.json", R"({"root":{"name":"Shop"}})");
    WriteText(src / "layouts" / ".hidden", "not content");
    WriteText(src / "tables" / "schema" / "Item.json",
              R"({"name":"Item","fields":[{"name":"ID","type":"int"},{"name":"Name","type":"string"},)"
              R"({"name":"Rewards","type":"map","fields":"Id,Num","types":"int,int"}]})");
    WriteText(src / "tables" / "Item.csv", "ID,Name,Rewards\n1,Coin,\"1001,5|1002,1\"\n2,Gem,\n");
}

// A test over a content source folder `src` that the test writes, built into dir/"out".
class SourceBuildTest : public ::testing::Test {
protected:
    void TearDown() override { BaseLib::AssetBundleConst::Reset(); }
    bool Build() { return BuildContent(src, dir / "out", report); }
    std::string Errors() const { return ErrorText(report); }

    TempDir dir;
    std::filesystem::path src = dir / "src";
    contentbuild::BuildReport report;
};

}  // namespace contenttest
