/*
 * Takes keys one by one from a scripted console and checks when its two callbacks run: the refill
 * once a key is wanted and none are left, then the check before each key, which already sees what
 * the refill added.
 */
#include "platform/scripted/scripted_console.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Key;
using platform::ScriptedConsole;

TEST(ScriptedConsole, KeysChosenAsTheRunGoesComeAfterTheScriptAndEndItWhenNoneAreAdded)
{
    ScriptedConsole console("A");
    int refills = 0;
    console.whenKeysRunOut([&] {
        ++refills;
        if (refills == 1) console.addKeys("B{ENTER}");
    });
    EXPECT_EQ(console.waitKey(), Key::character('A'));
    EXPECT_EQ(refills, 0);
    EXPECT_EQ(console.waitKey(), Key::character('B'));
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(console.waitKey(), platform::keys::Enter);
    EXPECT_EQ(console.keysHandedOut(), 3u);
    EXPECT_THROW(console.waitKey(), platform::ScriptExhausted);
    // The refill ran again for this fourth request but added nothing, so waitKey threw and the
    // count of keys stayed at 3.
    EXPECT_EQ(refills, 2);
    EXPECT_EQ(console.keysHandedOut(), 3u);
}

TEST(ScriptedConsole, TheCheckBeforeEachKeySeesTheKeysAddedByTheRefill)
{
    ScriptedConsole console;
    std::string seen;
    console.whenKeysRunOut([&] { console.addKeys("Z"); });
    console.beforeEachKey([&] {
        // The key about to be handed out still counts as left, hence the 1 in "1Z".
        seen += std::to_string(console.keysLeft());
        if (console.nextKey() == Key::character('Z')) seen += "Z";
    });
    EXPECT_EQ(console.waitKey(), Key::character('Z'));
    EXPECT_EQ(seen, "1Z");
    EXPECT_FALSE(console.nextKey().has_value());
}

}  // namespace
