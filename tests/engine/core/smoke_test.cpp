/*
 * Checks that an App can be built and that its first step is frame 1.
 */
#include <gtest/gtest.h>
#include "engine/app/App.h"
TEST(Smoke, Builds) { eng::App app; app.Step(); EXPECT_EQ(app.frame(), 1u); }
