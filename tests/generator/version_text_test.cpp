/*
 * Checks the version text, in which no dot separates minor from revision, so 2.1.11 and 2.11.1
 * would both read "2.111".
 */
#include "build_version.h"
#include "generator/version_text.h"

#include <gtest/gtest.h>

namespace honomitsu {
namespace {

TEST(VersionText, MinorAndRevisionRunTogether) {
    EXPECT_EQ(MakeVersionText(1, 4, 1), u"1.41");
    EXPECT_EQ(MakeVersionText(2, 10, 0), u"2.100");
    EXPECT_EQ(MakeVersionText(0, 0, 0), u"0.00");
}

TEST(VersionText, ThisBuildShowsTheVersionItWasConfiguredWith) {
    EXPECT_EQ(ProgramVersionText(), testing::BuildVersionText16());
}

} // namespace
} // namespace honomitsu
