// The test program of the app: its tests make the layers' registration calls themselves, in the order they check.
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
