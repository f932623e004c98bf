#include "Fixture.hpp"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    silenceSfml();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
