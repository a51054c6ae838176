/*
 * Checks that an argument list returns a value only for the exact stored type and a valid index,
 * and otherwise falls back to the default or a null pointer.
 */
#include "engine/Support/Args.h"

#include <gtest/gtest.h>

namespace {

using engine::ArgAt;
using engine::ArgIs;
using engine::ArgPtr;
using engine::Args;

TEST(ArgsTest, TypedAccessWithDefaults) {
    Args args = engine::MakeArgs(5, 2.5f, "text", std::string("s"), int64_t{9});
    ASSERT_EQ(args.size(), 5u);
    EXPECT_EQ(ArgAt<int>(args, 0), 5);
    EXPECT_EQ(ArgAt<float>(args, 1), 2.5f);
    EXPECT_EQ(ArgAt<std::string>(args, 2), "text") << "C strings are kept as std::string";
    EXPECT_EQ(ArgAt<std::string>(args, 3), "s");
    EXPECT_EQ(ArgAt<int64_t>(args, 4), 9);

    // Exactly the stored type: no numeric conversions; outside the list: the default.
    EXPECT_EQ(ArgAt<float>(args, 0, -1.0f), -1.0f);
    // Index 4 holds an int64_t, so asking for int gives -1 although 9 would fit; index 5 is one
    // past the end.
    EXPECT_EQ(ArgAt<int>(args, 4, -1), -1);
    EXPECT_EQ(ArgAt<int>(args, 5, -1), -1);
    EXPECT_EQ(ArgPtr<int>(args, 1), nullptr);
    EXPECT_TRUE(ArgIs<float>(args, 1));
    EXPECT_FALSE(ArgIs<float>(args, 9));
    EXPECT_TRUE(engine::MakeArgs().empty());
}

}  // namespace
