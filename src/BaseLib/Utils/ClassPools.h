// Idle objects of one type kept for reuse. Pop hands out an idle object (the oldest first) or a new
// one; Push resets an object and keeps it. Ownership moves with the std::unique_ptr: the caller owns
// what Pop returned, the pool owns what was pushed, and idle objects are deleted with the pool.
//
// Pushing an object that the pool already holds (an alias of a pooled object, made from its raw
// pointer) is refused with a log line: the object is neither reset nor kept twice, and the alias is
// released, not deleted, because the pool still owns the object. An empty pointer is ignored.
//
// Main thread only; no lock. Both the duplicate test and the removal from the front walk the list.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "BaseLib/Utils/IClassPool.h"
#include "BaseLib/Utils/Logger.h"

namespace BaseLib {

template <class T>
class ClassPools {
    static_assert(std::is_base_of_v<IClassPool, T>, "a pooled type implements IClassPool");
    static_assert(std::is_default_constructible_v<T>, "a pooled type has a constructor without arguments");

public:
    ClassPools() : m_defaultType(typeid(T)) {}
    ClassPools(const ClassPools&) = delete;
    ClassPools& operator=(const ClassPools&) = delete;

    std::type_index DefaultType() const { return m_defaultType; }
    std::size_t Count() const { return list.size(); }

    std::unique_ptr<T> Pop() {
        if (list.empty()) return std::make_unique<T>();
        std::unique_ptr<T> t = std::move(list.front());
        list.erase(list.begin());
        return t;
    }

    void Push(std::unique_ptr<T> t) {
        if (!t) return;
        const T* raw = t.get();
        const bool held = std::any_of(list.begin(), list.end(), [raw](const std::unique_ptr<T>& o) { return o.get() == raw; });
        if (held) {
            (void)t.release();  // the pool owns it already
            Logger::LogMagenta("重复放入对象池：" + ShortTypeName(typeid(*raw)));
            return;
        }
        t->Reset();
        list.push_back(std::move(t));
    }

    // The type's name without its namespaces ("Foo" for "BaseLib::Foo", "Box<int>" for "ns::Box<int>").
    static std::string ShortTypeName(const std::type_info& type) {
        std::string name = Logger::TypeName(type);
        const std::size_t templ = name.find('<');
        const std::size_t head = templ == std::string::npos ? name.size() : templ;
        const std::size_t sep = name.rfind("::", head);
        return sep == std::string::npos ? name : name.substr(sep + 2);
    }

private:
    std::type_index m_defaultType;
    std::vector<std::unique_ptr<T>> list;  // idle objects, oldest first
};

}  // namespace BaseLib
