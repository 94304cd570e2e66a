// The library's shared colour profiles are made without a lock by the first
// drawing state: render threads that start at once freed one twice (a crash
// of one import in some dozens). They are made before any thread draws.
#include "pages/PopplerLibrarySettings.h"

#include <gtest/gtest.h>

#include <GfxState.h>

TEST(PopplerColourProfiles, AreMadeOnceBeforeAnyThreadDraws)
{
    ASSERT_FALSE(GfxState::sRGBProfile) << "a fresh test process has drawn nothing yet";
    KeepPopplerLibrarySettings();
    EXPECT_TRUE(GfxState::sRGBProfile);
}
