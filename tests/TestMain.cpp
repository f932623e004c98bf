#include "Desktop.hpp"
#include "Fixture.hpp"

#include <gtest/gtest.h>

#include <iostream>

int main(int argc, char** argv)
{
    silenceSfml();
    testing::InitGoogleTest(&argc, argv);
    endMessageLines();

    // One connection to the X server for the whole run, as the program holds: SFML closes its own once a scene's
    // last resource has gone, and a server that resets when its last client leaves (as xvfb-run starts it) would
    // then reset between two scenes, and SFML abort the next one as it connects. Listing the tests needs none.
    const Desktop desktop;
    if (!desktop.hasDisplay() && !GTEST_FLAG_GET(list_tests))
    {
        std::cerr << "The tests draw their scenes on an X server, and there is none to reach (is DISPLAY set?)\n";
        return 1;
    }
    return RUN_ALL_TESTS();
}
