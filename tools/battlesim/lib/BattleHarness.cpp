/*
 * Plays a scripted battle on the real battle manager in fixed time steps, without a screen, and
 * writes what happens to a log. StartUp prepares process-wide state (content packages, config
 * tables, skill records) and must succeed before a harness can begin; ShutDown resets it. Begin
 * warms up the models, hooks callbacks into the manager and places the heroes; Step then runs due
 * actions, waves, the battle update and one engine frame until an outcome is set. The callbacks
 * write log lines and decide victory or defeat. End disposes of the battle and compares what is
 * left over with counts taken in Begin.
 */
#include "tools/battlesim/lib/BattleHarness.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <unistd.h>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/ConfigHelper/ConfigManager.h"
#include "BaseLib/ResLoader/BundleResLoader.h"
#include "BaseLib/ResLoader/ResourceInfo.h"
#include "BaseLib/ResLoader/ResPathUtils.h"
#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/Utils/ClassPoolsManager.h"
#include "BaseLib/Utils/Logger.h"
#include "Game/Buff/BuffData.h"
#include "Game/Bullet/BulletData.h"
#include "Game/Bullet/BulletKinds.h"
#include "Game/Config/BuffConfig.h"
#include "Game/Config/SkillConfig.h"
#include "Game/Common/GameResPathUtils.h"
#include "Game/Data/DamageEntry.h"
#include "Game/Data/DamageReport.h"
#include "Game/Data/HeroData.h"
#include "Game/Data/MonsterData.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Manager/ModelResPool.h"
#include "Game/Manager/SkillAttributesManager.h"
#include "Game/Manager/SkillResConfigPool.h"
#include "Game/Skill/SkillData.h"
#include "Game/Skill/SkillFactory.h"
#include "Game/Behaviour/Action/MonsterDeathAnimation.h"
#include "Game/Behaviour/BattleTasks.h"
#include "Game/Unit/BattleComponents.h"
#include "Game/Unit/Hero.h"
#include "Game/Unit/Monster.h"
#include "engine/Content/AssetLoaders.h"
#include "engine/Core/Time.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/Tweens.h"

namespace battlesim {

using Game::AttributeType;
using Game::BattleManager;
using engine::Vector3;

namespace {

// One per process, because the managers it stands for are singletons.
struct HarnessState {
    bool up = false;
    std::shared_ptr<FixedLatencyLoader> loader;
    // Temporary folder made by StartUp and deleted by ShutDown; empty means there is nothing to
    // delete.
    std::filesystem::path writable;
};

HarnessState& State() {
    static HarnessState state;
    return state;
}

// Frames of one step each until the task ends; the start-up loads read files on worker threads,
// which each frame waits for, so the number of frames does not depend on the disk.
template <class T>
bool RunToEnd(engine::Task<T>& task, double seconds) {
    // The limit counts simulated time, not wall time, so a slow disk cannot use it up.
    const int64_t frames = static_cast<int64_t>(seconds / BattleHarness::kStep);
    for (int64_t i = 0; i < frames && !task.IsDone(); ++i) {
        engine::Routines::WaitForWorkers();
        engine::Application::RunFrame(BattleHarness::kStep);
    }
    // False covers both a task that ran out of frames and one that failed. A task that finished
    // with the result false still gives true, so callers check Result() as well.
    return task.IsDone() && !task.HasFailed();
}

// Fixed to two decimals: (1.234, 0, -5.5) is logged as (1.23,0.00,-5.50).
std::string Pos(Vector3 p) { return fmt::format("({:.2f},{:.2f},{:.2f})", p.x, p.y, p.z); }

const char* ReportTypeName(Game::DamageReport::ReportType t) {
    switch (t) {
        case Game::DamageReport::ReportType::Normal: return "Normal";
        case Game::DamageReport::ReportType::Critical: return "Critical";
        case Game::DamageReport::ReportType::RecoverHp: return "RecoverHp";
        case Game::DamageReport::ReportType::RecoverShield: return "RecoverShield";
        case Game::DamageReport::ReportType::WallHit: return "WallHit";
    }
    return "Unknown";
}

}  // namespace

// ---- start-up

bool BattleHarness::StartUp(const std::string& contentFolder, std::string& error) {
    HarnessState& s = State();
    // A second call succeeds at once and does not look at its folder argument.
    if (s.up) return true;
    namespace fs = std::filesystem;
    const fs::path content = fs::path(contentFolder).lexically_normal();
    // Checked before any global state is touched, so this failure can return without ShutDown.
    if (!fs::exists(content / "Android" / "Ver.dis")) {
        error = "no built content at " + content.string() + " (build the target \"content\")";
        return false;
    }
    Game::RegisterBattleComponents();
    Game::RegisterBattleTasks();
    static int counter = 0;
    std::error_code ec;
    // The process id and the counter keep folders apart between parallel processes and between
    // repeated starts in one: battlesim-4242-1, then battlesim-4242-2.
    s.writable = fs::temp_directory_path(ec) / fmt::format("battlesim-{}-{}", ::getpid(), ++counter);
    fs::create_directories(s.writable, ec);
    BaseLib::AssetBundleConst::SetBuiltInFolder(content.string());
    BaseLib::AssetBundleConst::SetWritableFolder(s.writable.string());
    // The same wrapped loader goes to the resource manager and stays in the state, so Loader() can
    // hand out the one really in use.
    s.loader = std::make_shared<FixedLatencyLoader>(std::make_shared<BaseLib::BundleResLoader>());
    BaseLib::ResourceManager::SetLoader(s.loader);

    auto init = BaseLib::AssetBundleMgr::Instance().Init(false);
    // From here on a failure has to call ShutDown, because the singletons have already been
    // changed. It works although up is still false.
    if (!RunToEnd(init, 30) || !init.Result()) {
        error = "the content packages at " + content.string() + " do not open";
        ShutDown();
        return false;
    }
    auto& configs = BaseLib::ConfigManager::Instance();
    configs.AddConfig(std::make_shared<Game::SkillConfig>());
    configs.AddConfig(std::make_shared<Game::BuffConfig>());
    auto load = configs.LoadConfig();
    // A load that succeeds but leaves the skill table empty counts as a failure too.
    if (!RunToEnd(load, 30) || !load.Result() || Game::SkillConfig::GetDefDic().Empty()) {
        error = "the Skill and Buff tables do not load";
        ShutDown();
        return false;
    }
    auto records = Game::SkillResConfigPool::Init();
    if (!RunToEnd(records, 30)) {
        error = "the skill resource records do not load";
        ShutDown();
        return false;
    }
    // Set last, so a start that failed halfway is not taken for a finished one.
    s.up = true;
    return true;
}

// Does not check up, since StartUp also calls it to undo a partial start. The battle goes first,
// while the pools, tables and resources it was built on are still there; those are reset
// afterwards.
void BattleHarness::ShutDown() {
    HarnessState& s = State();
    BattleManager::Instance().Dispose();
    BattleManager::Instance().SetHost(nullptr);
    BattleManager::ResetForTests();
    Game::SkillAttributesManager::ResetForTests();
    Game::SkillResConfigPool::ResetForTests();
    Game::SkillConfig::ClearForTests();
    Game::BuffConfig::ClearForTests();
    Game::DamageReport::Dispose();
    Game::HeroData::ReleasePool();
    Game::MonsterData::ReleasePool();
    Game::BulletData::ReleasePool();
    Game::BuffData::ReleasePool();
    BaseLib::ResourceManager::ResetForTests();
    BaseLib::ConfigManager::ResetForTests();
    BaseLib::AssetBundleMgr::ResetForTests();
    BaseLib::ClassPoolsManager<BaseLib::ResourceInfo>::ResetForTests();
    BaseLib::AssetBundleConst::Reset();
    engine::AssetLoaders::ResetForTests();
    std::error_code ec;
    if (!s.writable.empty()) std::filesystem::remove_all(s.writable, ec);
    // Drops the loader reference and clears up, which lets StartUp run again from the beginning.
    s = HarnessState();
}

bool BattleHarness::IsStartedUp() { return State().up; }

// The pointer is not owned by the caller. It is null before StartUp and becomes invalid to use
// after ShutDown drops the state.
FixedLatencyLoader* BattleHarness::Loader() { return State().loader.get(); }

// ---- the run

BattleHarness::BattleHarness(Scenario scenario) : m_scenario(std::move(scenario)) {
    // Runs parallel to the scenario's actions, index by index; RunActions moves the times on while
    // the scenario itself stays unchanged.
    for (const auto& a : m_scenario.actions) m_nextActionAt.push_back(a.at);
}

BattleHarness::~BattleHarness() {
    // Lets go of the host role only if this harness still has it, so a later harness is not
    // unhooked. The battle itself is not disposed of here; that is the work of End.
    if (BattleManager::Instance().HostIs(this)) BattleManager::Instance().SetHost(nullptr);
}

const char* BattleHarness::OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Running: return "running";
        case Outcome::Victory: return "victory";
        case Outcome::Defeat: return "defeat";
        case Outcome::Disposed: return "disposed";
        case Outcome::TimedOut: return "timed out";
        case Outcome::Failed: return "failed";
    }
    return "unknown";
}

BattleHarness::Outcome BattleHarness::Run() {
    if (!Begin()) return m_outcome;
    while (!Finished()) Step();
    // Runs after the outcome is known, so the Dispose inside it does not replace a victory or
    // defeat.
    End();
    return m_outcome;
}

bool BattleHarness::Begin() {
    if (m_begun) return true;
    if (!IsStartedUp()) {
        m_outcome = Outcome::Failed;
        return false;
    }
    // Comes before the base counts, so whatever the warm-up leaves running is not held against the
    // battle.
    WarmUp();
    // CheckClean reports only what exceeds these three counts, as the process may have had
    // routines, waits and tweens running already.
    m_baseFired = engine::Routines::FiredCount();
    m_baseWaits = engine::Routines::PendingWaitCount();
    m_baseTweens = engine::Tweens::ActiveCount();
    BattleManager& bm = BattleManager::Instance();
    bm.SetHost(this);
    bm.Init();
    // Uids go on counting over the battles of a process. The log subtracts this base, so with a
    // last uid of 57 the unit 58 is logged as 1 and logs of equal runs can be compared.
    m_uidBase = bm.LastUid();
    InstallSlots();
    // Set before the installs below, because End does nothing while it is false and could not undo
    // them.
    m_begun = true;
    InstallSkillActions();
    InstallBulletKinds();
    // A refused hero is logged and does not stop the battle, so the return value is not used.
    AddHeroes();
    LayOutColumn();
    if (m_scenario.attackDoor) bm.AddAttackDoor();
    if (m_scenario.doubleDoor) bm.AddDoubleDoor();
    // Comes last, when the column and the doors are in place.
    bm.EnableBehaviour();
    return true;
}

// The scenario's volley choices, over the built-in one for every other skill.
void BattleHarness::InstallSkillActions() {
    if (m_scenario.skillActions.empty()) return;
    std::vector<std::pair<int32_t, Game::SkillFactory::BulletAction>> kinds;
    for (const auto& [id, name] : m_scenario.skillActions) {
        Game::SkillFactory::BulletAction kind;
        // A name that cannot be parsed is skipped, and its skill keeps the built-in action.
        if (Game::SkillFactory::ParseBulletAction(name, kind)) kinds.emplace_back(id, kind);
    }
    // The factory is process-wide and outlives this function, so it takes its own copy of the
    // list. The first entry with a matching id wins.
    Game::SkillFactory::SetFactory([kinds](const std::shared_ptr<Game::SkillData>& skill) {
        for (const auto& [id, kind] : kinds)
            if (skill->Id() == id) return Game::SkillFactory::CreateBulletAction(kind, skill);
        return Game::SkillFactory::CreateBuiltIn(skill);
    });
    // Tells End to put the default factory back; otherwise the choice would carry over into the
    // next battle.
    m_installedSkillActions = true;
}

// The scenario's bullet choices, over the bullet types' for every other skill.
void BattleHarness::InstallBulletKinds() {
    if (m_scenario.bulletKinds.empty()) return;
    Game::BulletKinds::SetSkillKinds(m_scenario.bulletKinds);
    // End clears the process-wide choice again when this is set.
    m_installedBulletKinds = true;
}

// The resource manager keeps a template from its first construction on, after which a model comes
// at once: building each model of the scenario once beforehand gives the first battle of a process
// the model timing of every later one.
void BattleHarness::WarmUp() {
    std::vector<std::string> paths{Game::GameResPathUtils::GetModelPath("skillCd"),
                                   Game::GameResPathUtils::GetModelPath("attackDoor"),
                                   Game::GameResPathUtils::GetModelPath("doubleDoor")};
    for (const auto& h : m_scenario.heroes) {
        paths.push_back(Game::GameResPathUtils::GetHeroPrefab(h.model));
        // Every record a skill may swap to: its bullets and effects.
        for (const auto& [skillId, resIdx] : h.skills) {
            const Game::SkillDef* def = Game::SkillConfig::Get(skillId);
            // An unknown skill, or one without resource records, counts as zero records and adds
            // no paths.
            const size_t records = def && def->SkillConfigRes ? def->SkillConfigRes->size() : 0;
            for (size_t i = 0; i < records; ++i) {
                auto record = Game::SkillData::ResConfigOf(def, static_cast<int32_t>(i));
                if (!record) continue;
                for (const std::string* name : {&record->bulletRes, &record->bulletFireRes, &record->bulletHitRes,
                                                &record->bulletDestroyRes, &record->skillEffectRes, &record->skillHitRes})
                    if (!name->empty()) paths.push_back(BaseLib::ResPathUtils::GetEffectPrefab(*name));
            }
        }
    }
    for (const auto& m : m_scenario.monsters) paths.push_back(Game::GameResPathUtils::GetMonsterPrefab(m.model));
    for (const auto& path : paths) {
        // A scenario may name models the content does not have. Paths that occur twice are simply
        // built twice.
        if (path.empty() || !BaseLib::ResourceManager::AssetExists(path)) continue;
        engine::Task<engine::GameObject*> build = BaseLib::ResourceManager::ConstructObjAsync(path);
        // The built object is given back at once, since only the template kept behind it is
        // wanted.
        if (RunToEnd(build, 1) && build.Result()) BaseLib::ResourceManager::CollectObj(build.Result(), false);
    }
}

// The callbacks capture this, so the harness must stay alive and in place while the battle can
// still call them.
void BattleHarness::InstallSlots() {
    BattleManager& bm = BattleManager::Instance();
    bm.AddDamageNotifyAction([this](Game::DamageReport* report, Vector3 pos) { OnDamage(report, pos.x, pos.y, pos.z); });
    bm.AddHeroDeathAction([this](int64_t uid) {
        m_log.Add(BattleManager::Instance().GetBattleTime(), fmt::format("hero-death {}", uid - m_uidBase));
        // The dead hero has to leave the list before the layout, so that those behind move up one
        // row.
        std::erase(m_column, uid);
        LayOutColumn();
        // The first outcome stands: a column that empties after a victory or a dispose changes
        // nothing.
        if (m_column.empty() && !Finished()) {
            m_log.Add(BattleManager::Instance().GetBattleTime(), "defeat");
            m_outcome = Outcome::Defeat;
        }
    });
    bm.AddMonsterDeadAction([this](int32_t cfgId, Vector3 pos, bool isHitDeath) {
        m_log.Add(BattleManager::Instance().GetBattleTime(),
                  fmt::format("monster-dead {} {} hit={}", cfgId, Pos(pos), isHitDeath));
        PlaySound("battle/enemy_death", false, false);
    });
    bm.AddAllMonsterDeathAction([this] {
        m_log.Add(BattleManager::Instance().GetBattleTime(), "all-dead");
        // m_nextWave counts the waves already spawned. With three waves, an empty field after the
        // second gives 2 >= 3, which is false, so the battle goes on. A scenario without waves is
        // won as soon as the manager reports all monsters dead.
        if (m_nextWave >= m_scenario.waves.size() && !Finished()) {
            m_log.Add(BattleManager::Instance().GetBattleTime(), "victory");
            m_outcome = Outcome::Victory;
        }
    });
    bm.AddSummonMonsterAction([this](float hpRate, float posX) { SummonMonster(hpRate, posX); });
    bm.AddPlaySoundAction([this](const std::string& name, bool, bool) {
        // Logged under another word than the host's PlaySound, which shows by which way a sound
        // was asked for. Both draw ids from the same counter, so the ids do not collide.
        m_log.Add(BattleManager::Instance().GetBattleTime(), "sound-slot " + name);
        return ++m_soundIds;
    });
    bm.AddStopSoundAction([this](int64_t id, bool) {
        m_log.Add(BattleManager::Instance().GetBattleTime(), fmt::format("stop-sound {}", id));
    });
}

bool BattleHarness::AddHeroes() {
    BattleManager& bm = BattleManager::Instance();
    bool all = true;
    for (const auto& h : m_scenario.heroes) {
        // Every hero starts at the front of the column; LayOutColumn moves them to their rows once
        // all are added.
        std::shared_ptr<Game::HeroData> data = Game::HeroData::Create(bm.GenUid(), h.cfgId, Vector3(kColumnX, 0, 0));
        Game::HeroData::ConfigArgs args;
        args.ModelRes = h.model;
        args.BehaviourRes = h.behaviour;
        args.Scale = 1;
        args.Attrs = h.attrs;
        args.SkillList = h.skills;
        args.HeroSKin = h.skin;
        args.Invincible = h.invincible;
        data->InitConfig(args);
        // A negative search type in the scenario means not set: the role hero then gets 1 and
        // other heroes get 0.
        data->SearchType = h.searchType >= 0 ? h.searchType : (h.cfgId == Game::FighterDataBase::kRoleHeroCfgId ? 1 : 0);
        data->RangeType = static_cast<Game::RangeType>(h.rangeType);
        data->NeedRot = h.needRot;
        data->MergeLevel = h.mergeLevel;
        engine::Task<bool> add = bm.AddHero(data);
        // Waits for each hero before adding the next, so the column has the scenario's order
        // whatever the load times. Engine frames run meanwhile, but the battle clock is not
        // updated from here.
        const bool listed = RunToEnd(add, 5) && add.Result();
        m_log.Add(bm.GetBattleTime(), fmt::format("hero {} cfg={} {}", data->UnitUid - m_uidBase, h.cfgId, listed ? "listed" : "refused"));
        if (listed)
            m_column.push_back(data->UnitUid);
        else
            all = false;
    }
    return all;
}

void BattleHarness::LayOutColumn() {
    BattleManager& bm = BattleManager::Instance();
    for (size_t i = 0; i < m_column.size(); ++i) {
        Game::Hero* hero = bm.GetHeroByUid(m_column[i]);
        if (!hero) continue;
        // Row 0 stands at z = 0 and the hero at index 2 at twice kRowSpacing. When the front hero
        // goes, a second call moves that one to a single spacing.
        const Vector3 pos(kColumnX, 0, static_cast<float>(i) * kRowSpacing);
        // The data record and the unit each keep a position, so both are set.
        if (Game::FighterDataBase* data = hero->FighterData()) data->Pos = pos;
        hero->SetPos(pos);
    }
}

void BattleHarness::Step() {
    if (Finished() || !m_begun) return;
    ++m_steps;
    // Worked out from the step count in double precision, since adding up float steps would let
    // rounding errors grow over a long run.
    m_runTime = static_cast<float>(static_cast<double>(m_steps) * kStep);
    // Runs while paused as well; otherwise a "resume" action could never be reached.
    RunActions();
    // An action may have disposed of the battle, which must not be updated after that.
    if (Finished()) return;
    BattleManager& bm = BattleManager::Instance();
    if (!m_paused) {
        const float t = bm.GetBattleTime();
        // The small tolerance catches a time that rounding left just short: with a wave due at 5,
        // a battle time of 4.99995 is enough.
        if (m_nextWave < m_scenario.waves.size() && t + 1e-4f >= m_nextWaveAt) {
            SpawnWave();
            // Added to the due time and not to the current time, so a wave that comes a little
            // late does not shift the ones after it.
            m_nextWaveAt += kWaveInterval;
        }
        // A negative value means no rapid fire is running.
        if (m_rapidFireUntil >= 0 && t + 1e-4f >= m_rapidFireUntil) {
            bm.HeroRapidFire = 1;
            m_rapidFireUntil = -1;
            m_log.Add(t, "rapid-fire-end");
        }
        bm.Update(kStep);
        if (m_scenario.removeDead && !Finished()) RemoveDead();
    }
    // The engine frame runs even while the battle is paused, because only the battle update and
    // the waves are held back.
    engine::Application::RunFrame(kStep);
    // Measured in run time, which goes on during a pause, so a scenario that never resumes still
    // ends.
    if (!Finished() && m_runTime + 1e-4f >= m_scenario.maxSeconds) {
        m_log.Add(bm.GetBattleTime(), "timed-out");
        m_outcome = Outcome::TimedOut;
    }
}

void BattleHarness::StepFor(float seconds) {
    // Rounded instead of cut off: a quotient of 29.9999 must give 30 steps, not 29.
    const int64_t steps = static_cast<int64_t>(std::lround(seconds / kStep));
    for (int64_t i = 0; i < steps && !Finished(); ++i) Step();
}

void BattleHarness::RunActions() {
    // Actions due in the same step run in scenario order, and the rest are skipped once one of
    // them ends the battle.
    for (size_t i = 0; i < m_scenario.actions.size() && !Finished(); ++i) {
        const auto& a = m_scenario.actions[i];
        if (m_nextActionAt[i] < 0 || m_runTime + 1e-4f < m_nextActionAt[i]) continue;
        // Moved on before the action runs. An action at 2 repeating every 3 is due at 2, 5 and 8;
        // a single one gets -1 and is not run again.
        m_nextActionAt[i] = a.every > 0 ? m_nextActionAt[i] + a.every : -1;
        RunAction(a);
    }
}

// A word that matches none of the branches does nothing.
void BattleHarness::RunAction(const Scenario::Action& a) {
    BattleManager& bm = BattleManager::Instance();
    if (a.what == "pause") {
        Pause();
    } else if (a.what == "resume") {
        ResumeRun();
    } else if (a.what == "freeze") {
        Freeze(a.seconds);
    } else if (a.what == "rapidFire") {
        RapidFire();
    } else if (a.what == "dispose") {
        Dispose();
    } else if (a.what == "attack") {
        Attack(a);
    } else if (a.what == "removeHero") {
        if (Game::Hero* hero = ColumnHero(a.hero)) hero->RemoveByDeath();
    } else if (a.what == "spawn") {
        const int64_t uid = AddMonster(a.monster, 1, a.x, a.z);
        // The id is negative when the scenario has no such monster kind; then neither a log line
        // nor a group is made.
        if (uid >= 0) {
            m_log.Add(bm.GetBattleTime(), fmt::format("spawn {} {}", uid - m_uidBase, a.monster));
            bm.AddMonsterGroup({uid});
        }
    } else if (a.what == "damageHero") {
        if (Game::Hero* hero = ColumnHero(a.hero)) {
            Game::DamageReport* report =
                Game::DamageReport::GetDamageReport(a.damage, Game::DamageReport::ReportType::Normal, "");
            hero->DoDamage(report, nullptr);
            // Written after the damage is dealt, so it shows the hit points that remain.
            m_log.Add(bm.GetBattleTime(), fmt::format("hero-hit {} {} hp={}", hero->FighterData()->UnitUid - m_uidBase, a.damage,
                                                      hero->FighterData()->CurHp));
        }
    }
}

// Counts along the present column, not the scenario's list: after the front hero dies, index 0
// means the one who stood second. An index out of range gives null.
Game::Hero* BattleHarness::ColumnHero(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_column.size()) return nullptr;
    return BattleManager::Instance().GetHeroByUid(m_column[static_cast<size_t>(index)]);
}

void BattleHarness::Attack(const Scenario::Action& a) {
    BattleManager& bm = BattleManager::Instance();
    Game::Hero* hero = ColumnHero(a.hero);
    if (!hero || hero->IsDeath()) return;
    Game::FighterDataBase* data = hero->FighterData();
    Game::DamageEntry entry;
    // A damage given by the action is used as it is; zero means the hero's first skill decides.
    if (a.damage != 0)
        entry = Game::DamageEntry(a.damage);
    else if (!data->SkillDataList.empty())
        entry = Game::DamageEntry(data->SkillDataList[0].get());
    else
        return;  // a hero without skills deals nothing
    const Vector3 from = hero->GetAttackPoint();
    // Targets are collected before the first hit, so dealing damage does not disturb the search
    // through the manager's monsters.
    std::vector<Game::Monster*> targets;
    if (a.target == "nearest") {
        if (Game::Monster* m = bm.FindNearestMonster(from, a.range, Game::RangeType::Circle)) targets.push_back(m);
    } else if (a.target == "random") {
        if (Game::Monster* m = bm.FindRandomMonster(from, a.range, Game::RangeType::Circle)) targets.push_back(m);
    } else {
        // Any other target word hits everything within range.
        bm.FindRangeMonsters(from, a.range, Game::RangeType::Circle, {}, targets);
    }
    for (Game::Monster* target : targets) hero->CastDamage(target, entry);
}

void BattleHarness::RemoveDead() {
    BattleManager& bm = BattleManager::Instance();
    const auto& monsters = bm.AllMonsters();
    // Walks backwards because RemoveByDeath can shrink the list under the loop. With three
    // monsters it visits 2, 1 and 0, and a removal behind the index does not make it skip one.
    for (size_t i = monsters.size(); i-- > 0;) {
        // A single removal may take more than one entry out, so the index is checked again before
        // use.
        if (i >= monsters.size()) continue;
        Game::Monster* m = monsters[i].get();
        if (!m->IsDeath()) continue;
        const Game::FighterDataBase* data = m->FighterData();
        // Has to come before RemoveByDeath, as it still needs the unit's ids and position.
        bm.StartMonsterDeath(data->UnitUid, data->CfgId, m->Pos(), false);
        m->RemoveByDeath();
    }
    const auto& heroes = bm.AllHeroes();
    for (size_t i = heroes.size(); i-- > 0;) {
        if (i >= heroes.size()) continue;
        if (heroes[i]->IsDeath()) heroes[i]->RemoveByDeath();
    }
}

// Takes over the report: it goes back to the pool at the end, so the pointer must not be used
// afterwards. A report that is not returned would appear in CheckClean as held.
void BattleHarness::OnDamage(Game::DamageReport* report, float x, float y, float z) {
    m_log.Add(BattleManager::Instance().GetBattleTime(),
              fmt::format("damage {} {} {}", report->Damage, ReportTypeName(report->Type), Pos(Vector3(x, y, z))));
    // As the damage panel does once the number is shown.
    Game::DamageReport::CollectReport(report);
}

// ---- the battle-run model's operations

int64_t BattleHarness::AddMonster(int32_t id, float hpRate, float posX, float posY) {
    const Scenario::MonsterKind* kind = m_scenario.FindMonster(id);
    // Callers test for the -1 and leave the monster out of their group.
    if (!kind) {
        BaseLib::Logger::LogMagenta(fmt::format("BattleHarness.AddMonster() => no monster kind {}; nothing spawned", id));
        return -1;
    }
    BattleManager& bm = BattleManager::Instance();
    const int64_t uid = bm.GenUid();
    Game::FighterDataBase::MonsterMoveData move;
    // Walks from the spawn point to x = -6 at an unchanged depth.
    move.MovePosList = {Vector3(posX, 0, posY), Vector3(-6, 0, posY)};
    move.MoveType = kind->moveType;
    move.MoveHeight = kind->moveHeight;
    std::shared_ptr<Game::MonsterData> data = Game::MonsterData::Create(uid, id, std::move(move));
    // A copy, because the rates set below belong to this one monster and must not change the
    // scenario's kind.
    Game::AttributeMap attrs = kind->attrs;
    attrs.Set(AttributeType::AttackRate, m_scenario.chapterAttackRate);
    // The three factors multiply: a base of 100 with a chapter rate of 1.5 and an hpRate of 2
    // gives 300.
    attrs.Set(AttributeType::Hp, m_scenario.chapterHpRate * kind->attrs.Get(AttributeType::Hp) * hpRate);
    data->InitConfig(kind->model, kind->behaviour, 1, attrs, nullptr, kind->bossType, kind->strategyType);
    data->CfgHpRate = hpRate;
    bm.AddMonster(data);
    return uid;
}

void BattleHarness::SpawnWave() {
    // The caller has checked that a wave is left. The index moves on here, so the log line below
    // numbers the first wave 1.
    const Scenario::Wave& wave = m_scenario.waves[m_nextWave++];
    std::vector<int64_t> uids;
    auto add = [&](int32_t id, float z) {
        if (const int64_t uid = AddMonster(id, wave.hpRate, kSpawnX, z); uid >= 0) uids.push_back(uid);
    };
    for (int32_t id : wave.members) add(id, 0);
    // Zero means the wave has no leader. A leader is placed at the wave's height, while the
    // members stand at depth 0.
    if (wave.leader != 0) add(wave.leader, wave.height);
    // Puts the last one added first: members 11 and 12 with leader 13 become 13, 12, 11, and the
    // group gets them in that order.
    std::reverse(uids.begin(), uids.end());
    std::string list;
    for (int64_t uid : uids) list += (list.empty() ? "" : ",") + std::to_string(uid - m_uidBase);
    m_log.Add(BattleManager::Instance().GetBattleTime(), fmt::format("wave {} [{}]", m_nextWave, list));
    // The list is moved away here, so the log text has to be built before.
    BattleManager::Instance().AddMonsterGroup(std::move(uids));
}

void BattleHarness::SummonMonster(float hpRate, float posX) {
    BattleManager& bm = BattleManager::Instance();
    // Falls back to the first monster kind of the scenario; 0 means there is none, and then nobody
    // is summoned.
    const int32_t kind = m_scenario.summon != 0 ? m_scenario.summon
                                                : (m_scenario.monsters.empty() ? 0 : m_scenario.monsters.front().id);
    // Drawn from the battle's own random source even when no kind is available, so the draw takes
    // place either way.
    const int32_t count = bm.Random().Range(3, 6);
    std::vector<int64_t> uids;
    for (int32_t i = 0; i < count && kind != 0; ++i)
        if (const int64_t uid = AddMonster(kind, hpRate, posX, 0); uid >= 0) uids.push_back(uid);
    m_log.Add(bm.GetBattleTime(), fmt::format("summon {} x={:.2f} hpRate={:.2f}", uids.size(), posX, hpRate));
    bm.AddMonsterGroup(std::move(uids));
}

void BattleHarness::Pause() {
    // A repeated pause is ignored, which keeps the manager's calls and the log lines in pairs. The
    // flag also makes Step hold back waves and the battle update.
    if (m_paused) return;
    m_paused = true;
    BattleManager::Instance().Pasue();
    m_log.Add(BattleManager::Instance().GetBattleTime(), "pause");
}

void BattleHarness::ResumeRun() {
    if (!m_paused) return;
    m_paused = false;
    BattleManager::Instance().Resume();
    m_log.Add(BattleManager::Instance().GetBattleTime(), "resume");
}

void BattleHarness::Freeze(float seconds) {
    const float t = BattleManager::Instance().GetBattleTime();
    // In battle time, and the latest call wins even if it is shorter: a freeze of 5 at time 10
    // lasts until 15, but a freeze of 1 at time 11 then cuts it to 12.
    m_frozenUntil = t + seconds;
    m_log.Add(t, fmt::format("freeze {:.2f}", seconds));
}

bool BattleHarness::HasFrozenMonster() const { return BattleManager::Instance().GetBattleTime() < m_frozenUntil; }

void BattleHarness::RapidFire() {
    // A second call while it runs is ignored and does not extend it.
    if (m_rapidFireUntil >= 0) return;
    BattleManager& bm = BattleManager::Instance();
    bm.AddHeroRapidFire(4);
    bm.HeroRapidFire = 10;
    // Step watches this time and sets the rate back to 1: started at 7, it ends at 11 in battle
    // time, so a pause stretches it.
    m_rapidFireUntil = bm.GetBattleTime() + 4;
    m_log.Add(bm.GetBattleTime(), "rapid-fire");
}

void BattleHarness::Dispose() {
    // May be called by a scenario action and again by End; the battle is disposed of once.
    if (m_disposed || !m_begun) return;
    BattleManager& bm = BattleManager::Instance();
    m_log.Add(bm.GetBattleTime(), "dispose");
    // The time scale belongs to the engine, not the battle, so a changed one would carry over into
    // the next run.
    engine::Time::SetTimeScale(1);
    bm.Dispose();
    m_disposed = true;
    // An outcome that was already reached is kept.
    if (!Finished()) m_outcome = Outcome::Disposed;
}

void BattleHarness::End() {
    if (!m_begun) return;
    Dispose();
    if (m_installedSkillActions) {
        Game::SkillFactory::SetFactory({});
        m_installedSkillActions = false;
    }
    if (m_installedBulletKinds) {
        Game::BulletKinds::SetSkillKinds({});
        m_installedBulletKinds = false;
    }
    BattleManager& bm = BattleManager::Instance();
    // Done before the two frames, so that nodes released here are destroyed within them and not
    // counted as left over.
    bm.ReleasePending();
    // The effect loads still on their way end within a frame; destroyed nodes go at its end.
    engine::Application::RunFrames(2, kStep);
    CheckClean();
    // Comes after the check, and spares a host that has been set by someone else in the meantime.
    if (bm.HostIs(this)) bm.SetHost(nullptr);
}

// The battle's own lists and pools must be down to zero, whereas the engine's routines, waits and
// tweens are compared with the counts from Begin because they are shared with the rest of the
// process.
void BattleHarness::CheckClean() {
    BattleManager& bm = BattleManager::Instance();
    std::vector<std::string> left;
    auto expect = [&](size_t n, const char* what) {
        if (n != 0) left.push_back(fmt::format("{} {}", n, what));
    };
    expect(bm.AllMonsters().size(), "monsters listed");
    expect(static_cast<size_t>(bm.GetLoadingMonsterNum()), "monsters loading");
    expect(static_cast<size_t>(bm.GetMonsterQueueNum()), "monsters queued");
    expect(bm.AllHeroes().size(), "heroes listed");
    expect(bm.AllBullets().size(), "bullets listed");
    expect(bm.BulletDataCount(), "bullet records listed");
    expect(bm.EffectCount(), "effects listed");
    expect(bm.Scope().Count(), "battle routines running");
    expect(bm.PendingReleaseCount(), "objects awaiting release");
    expect(Game::ModelResPool::PooledCount(), "pooled models");
    expect(Game::UnitBase::LiveCount(), "unit objects alive");
    expect(bm.BehaviourManager().TreeCount(), "behaviour trees");
    expect(static_cast<size_t>(Game::MonsterDeathAnimation::LiveCopies()), "death copies");
    expect(Game::MonsterDeathAnimation::ParkedCopies(), "parked death copies");
    // Reports ever made less those back in the pool: 12 made and 10 pooled means 2 are still held
    // somewhere.
    expect(Game::DamageReport::TotalCount() - Game::DamageReport::PoolCount(), "damage reports held");
    const size_t fired = engine::Routines::FiredCount();
    // Tested with greater-than before subtracting, since the counts are unsigned and fewer than at
    // the start is no leftover.
    if (fired > m_baseFired) left.push_back(fmt::format("{} routines running", fired - m_baseFired));
    const size_t waits = engine::Routines::PendingWaitCount();
    if (waits > m_baseWaits) left.push_back(fmt::format("{} waits pending", waits - m_baseWaits));
    const int tweens = engine::Tweens::ActiveCount();
    if (tweens > m_baseTweens) left.push_back(fmt::format("{} tweens running", tweens - m_baseTweens));
    m_clean = left.empty();
    m_cleanReport.clear();
    // Joined into one line, for example "2 effects listed, 1 waits pending"; empty when nothing
    // was left.
    for (const auto& l : left) m_cleanReport += (m_cleanReport.empty() ? "" : ", ") + l;
}

// ---- IBattleHost

void BattleHarness::ShowAttackDoubleEffect() {
    m_log.Add(BattleManager::Instance().GetBattleTime(), "attack-double-effect");
}

int64_t BattleHarness::PlaySound(const std::string& name, bool /*isLoop*/, bool /*isMusic*/) {
    m_log.Add(BattleManager::Instance().GetBattleTime(), "sound " + name);
    // Nothing is played; the caller gets a fresh id it can later pass to the stop-sound slot.
    return ++m_soundIds;
}

int32_t BattleHarness::GetMonsterMoveType(int32_t cfgId) const {
    const Scenario::MonsterKind* kind = m_scenario.FindMonster(cfgId);
    // Gives -1 for a monster kind the scenario does not describe.
    return kind ? kind->moveType : -1;
}

}  // namespace battlesim
