// The hero list the battle's actions share: one list, lent for one call and handed back with its
// room; a lease taken while it is out gets a list of its own and leaves the lent one untouched.
#include "Game/Behaviour/BehaviourActionBase.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

class LeaseProbe : public Game::BehaviourActionBase {
public:
    using Game::BehaviourActionBase::HeroListLease;
};

TEST(BehaviourActionBaseTest, HeroListLeaseSharesOneListAndNestsApart) {
    using Lease = LeaseProbe::HeroListLease;
    const std::vector<Game::FighterUnit*>* shared = nullptr;
    {
        Lease outer;
        shared = &outer.List();
        outer.List().assign(2, nullptr);
        {
            Lease inner;
            EXPECT_NE(&inner.List(), shared);
            inner.List().assign(5, nullptr);
            EXPECT_EQ(outer.List().size(), 2u);
        }
        EXPECT_EQ(outer.List().size(), 2u);
    }
    Lease again;
    EXPECT_EQ(&again.List(), shared);
    EXPECT_GE(again.List().capacity(), 2u);
}

}  // namespace
