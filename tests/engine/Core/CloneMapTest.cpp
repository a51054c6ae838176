#include <gtest/gtest.h>

#include "engine/Core/CloneMap.h"

using engine::CloneMap;
using engine::Object;

// A map answers the copy of what it was given (the last one given for an original), the original
// for anything else, and a map made while another lives (a nested instantiation) keeps its own.
TEST(CloneMap, MapsWhatItWasGivenAndNestedMapsStayApart) {
    Object a, b, c, copyA, copyB, otherCopyA, laterCopyA;
    CloneMap outer;
    outer.Add(&a, &copyA);
    outer.Add(&b, &copyB);
    EXPECT_EQ(outer.Remap(&a), &copyA);
    {
        CloneMap inner;
        inner.Add(&a, &otherCopyA);
        EXPECT_EQ(inner.Remap(&a), &otherCopyA);
        EXPECT_EQ(inner.Remap(&b), &b);
        outer.Add(&c, &c);
    }
    outer.Add(&a, &laterCopyA);
    EXPECT_EQ(outer.Remap(&a), &laterCopyA);
    EXPECT_EQ(outer.Remap(&b), &copyB);
    EXPECT_EQ(outer.Remap(&c), &c);
    Object* none = nullptr;
    EXPECT_EQ(outer.Remap(none), nullptr);
    CloneMap again;
    EXPECT_EQ(again.Remap(&a), &a) << "a new map starts empty";
}
