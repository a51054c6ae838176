/*
 * Holds named, typed variables in a list searched from the front, and recycles the long-named ones
 * between tables. Setters go through Add, which finds or makes the variable; getters go through
 * the typed Find and create nothing. Make asks the locked Stock for a variable of a long name
 * before allocating one, and the destructor hands such variables back, so the allocated name
 * passes from one table to the next.
 */
#include "engine/BehaviourTree/VariableTable.h"

#include <mutex>
#include <string>

#include <fmt/format.h>

#include "engine/Platform/Log.h"
#include "engine/Support/StringHash.h"

namespace engine::bt {

namespace {

// Names longer than this live on the heap.
bool HeapName(std::string_view name) { return name.size() > std::string().capacity(); }

// The variables with heap names of the tables gone, by name. Never destroyed: tables may go in
// code run at exit. Tables are made on the main thread, but the asset parser makes a scratch table
// wherever it runs: the stock has its own lock.
struct Stock {
    // Guards byName in Take and Keep. The tables themselves take no lock for their own lists.
    std::mutex lock;
    StringMap<PoolVector<std::unique_ptr<SharedVariable>>> byName;

    static Stock& Get() {
        static Stock* const stock = new Stock();
        return *stock;
    }
    // Gives the variable kept last under the name, with its old type and value still in it; Make
    // resets them. An emptied list stays in the map, so the next Keep of that name needs no new
    // key.
    std::unique_ptr<SharedVariable> Take(std::string_view name) {
        std::lock_guard<std::mutex> guard(lock);
        auto it = byName.find(name);
        if (it == byName.end() || it->second.empty()) return nullptr;
        std::unique_ptr<SharedVariable> v = std::move(it->second.back());
        it->second.pop_back();
        return v;
    }
    void Keep(std::unique_ptr<SharedVariable> v) {
        std::lock_guard<std::mutex> guard(lock);
        // Looked up first, so that the key string is copied only when the name has no entry yet.
        auto it = byName.find(v->Name());
        if (it == byName.end()) it = byName.emplace(v->Name(), PoolVector<std::unique_ptr<SharedVariable>>()).first;
        it->second.push_back(std::move(v));
    }
};

// The zero value of each type, to reset a variable taken from the stock.
const SharedVariable& Zero(VariableType type) {
    // Indexed by the numeric value of the type, so the order of the entries has to follow
    // VariableType.
    static const SharedVariable zeros[] = {{"", VariableType::Int},     {"", VariableType::Float},
                                           {"", VariableType::Bool},    {"", VariableType::String},
                                           {"", VariableType::Vector3}, {"", VariableType::Object}};
    return zeros[static_cast<size_t>(type)];
}

}  // namespace

VariableTable::~VariableTable() {
    // Variables with short names stay in m_vars and are freed with it after this body. A pointer
    // to a kept variable must not be used from here on, since another table may take the same
    // object over.
    for (auto& v : m_vars)
        if (v && HeapName(v->Name())) Stock::Get().Keep(std::move(v));
}

// Does not look for an existing variable of the name. Add and Put call Find first, which keeps
// names unique within the table.
SharedVariable& VariableTable::Make(std::string_view name, VariableType type) {
    std::unique_ptr<SharedVariable> v = HeapName(name) ? Stock::Get().Take(name) : nullptr;
    if (v)
        v->Assign(Zero(type));
    else
        v = std::make_unique<SharedVariable>(std::string(name), type);
    // The list owns pointers, so growing it moves those and leaves the variables themselves where
    // they are.
    m_vars.push_back(std::move(v));
    return *m_vars.back();
}

SharedVariable* VariableTable::Find(std::string_view name) const {
    for (const auto& v : m_vars)
        if (v->Name() == name) return v.get();
    return nullptr;
}

SharedVariable* VariableTable::Find(std::string_view name, VariableType type) const {
    SharedVariable* v = Find(name);
    return v && v->Type() == type ? v : nullptr;
}

// An existing variable is returned with its value untouched. Asking for "speed" as Int when it
// exists as Float gives nullptr and leaves the Float as it was.
SharedVariable* VariableTable::Add(std::string_view name, VariableType type) {
    if (SharedVariable* v = Find(name)) {
        if (v->Type() == type) return v;
        Log::Error(fmt::format("Behaviour variable \"{}\" is {}, not {}", name, VariableTypeName(v->Type()),
                               VariableTypeName(type)));
        return nullptr;
    }
    return &Make(name, type);
}

// Unlike Add, this does not refuse a clash of types: Assign replaces type and value in place. A
// pointer resolved earlier stays valid but may then see another type.
SharedVariable& VariableTable::Put(const SharedVariable& v) {
    SharedVariable* mine = Find(v.Name());
    if (!mine) mine = &Make(v.Name(), v.Type());
    mine->Assign(v);
    return *mine;
}

bool VariableTable::SetInt(std::string_view name, int32_t value) {
    SharedVariable* v = Add(name, VariableType::Int);
    // False when Add met another type, and also when the variable's own setter answers false.
    return v && v->SetInt(value);
}

bool VariableTable::SetFloat(std::string_view name, float value) {
    SharedVariable* v = Add(name, VariableType::Float);
    return v && v->SetFloat(value);
}

bool VariableTable::SetBool(std::string_view name, bool value) {
    SharedVariable* v = Add(name, VariableType::Bool);
    return v && v->SetBool(value);
}

bool VariableTable::SetString(std::string_view name, std::string value) {
    SharedVariable* v = Add(name, VariableType::String);
    return v && v->SetString(std::move(value));
}

bool VariableTable::SetVector3(std::string_view name, Vector3 value) {
    SharedVariable* v = Add(name, VariableType::Vector3);
    return v && v->SetVector3(value);
}

// A variable of another type gives def without a log line, just like an absent one.
int32_t VariableTable::GetInt(std::string_view name, int32_t def) const {
    SharedVariable* v = Find(name, VariableType::Int);
    return v ? v->GetInt() : def;
}

float VariableTable::GetFloat(std::string_view name, float def) const {
    SharedVariable* v = Find(name, VariableType::Float);
    return v ? v->GetFloat() : def;
}

bool VariableTable::GetBool(std::string_view name, bool def) const {
    SharedVariable* v = Find(name, VariableType::Bool);
    return v ? v->GetBool() : def;
}

std::string VariableTable::GetString(std::string_view name, std::string_view def) const {
    SharedVariable* v = Find(name, VariableType::String);
    return v ? v->GetString() : std::string(def);
}

Vector3 VariableTable::GetVector3(std::string_view name, Vector3 def) const {
    SharedVariable* v = Find(name, VariableType::Vector3);
    return v ? v->GetVector3() : def;
}

}  // namespace engine::bt
