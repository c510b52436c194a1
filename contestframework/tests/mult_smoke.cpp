/*
 * Checks that a multiplier model can be constructed and starts closed.
 */
#include "contestframework/MultModel.h"
#include <gtest/gtest.h>
TEST(MultSmoke, Builds) { cfw::TMultModel m; EXPECT_FALSE(m.IsOpen()); }
