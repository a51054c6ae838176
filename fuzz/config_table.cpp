// Table files: the first byte picks a table (the client's registered tables in load order, then
// the text tables and the others the client reads on its own), the rest is the table file that
// the table's Deserialize reads, as ConfigManager::LoadConfig hands it over.
#include <memory>
#include <vector>

#include "BaseLib/ConfigHelper/ConfigManager.h"
#include "FuzzSupport.h"
#include "Hotfix/Config/BoxShopConfig.h"
#include "Hotfix/Config/ConfigGenerator.h"
#include "Hotfix/Config/HeroMergeConfig.h"
#include "Hotfix/Config/HeroRandomConfig.h"
#include "Hotfix/Config/HeroViewConfig.h"
#include "Hotfix/Config/Lang_CNConfig.h"
#include "Hotfix/Config/Lang_ENConfig.h"
#include "Hotfix/Config/Lang_HKConfig.h"
#include "Hotfix/Config/Lang_HNConfig.h"
#include "Hotfix/Config/Lang_JPNConfig.h"

namespace {

std::vector<BaseLib::BaseConfig*> Tables() {
    auto& m = BaseLib::ConfigManager::Instance();
    Hotfix::ConfigGenerator::AddAllConfigs();
    m.AddConfig(std::make_shared<Hotfix::Lang_CNConfig>());
    m.AddConfig(std::make_shared<Hotfix::Lang_ENConfig>());
    m.AddConfig(std::make_shared<Hotfix::Lang_HKConfig>());
    m.AddConfig(std::make_shared<Hotfix::Lang_HNConfig>());
    m.AddConfig(std::make_shared<Hotfix::Lang_JPNConfig>());
    m.AddConfig(std::make_shared<Hotfix::BoxShopConfig>());
    m.AddConfig(std::make_shared<Hotfix::HeroMergeConfig>());
    m.AddConfig(std::make_shared<Hotfix::HeroRandomConfig>());
    m.AddConfig(std::make_shared<Hotfix::HeroViewConfig>());
    std::vector<BaseLib::BaseConfig*> tables;
    for (const auto& name : m.ConfigNames()) tables.push_back(m.GetConfig(name));
    return tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    static const std::vector<BaseLib::BaseConfig*> tables = Tables();
    fuzzsupport::Input in(data, size);
    BaseLib::BaseConfig* table = tables[in.Byte() % tables.size()];
    const bool ok = table->Deserialize(in.Rest());
    if (!ok && table->LastError().empty()) fuzzsupport::Broken("a table failed without saying why");
    return 0;
}
