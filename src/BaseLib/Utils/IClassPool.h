// A type kept in ClassPools implements this: Reset returns the object to its freshly built state
// before it goes back into the pool.
#pragma once

namespace BaseLib {

class IClassPool {
public:
    virtual ~IClassPool() = default;
    virtual void Reset() = 0;
};

}  // namespace BaseLib
