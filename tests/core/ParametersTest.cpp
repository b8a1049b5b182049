#include <gtest/gtest.h>

#include "core/Parameters.h"

TEST (Parameters, Placeholder) { EXPECT_EQ (trakvel::parameterIndexOf ("tone"), trakvel::kTone); }
