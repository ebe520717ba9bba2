// The main() of every test program: it gives the tests the folders they need
// (the source tree and the folder of the built libraries) and Qt's offscreen
// platform, unless the environment already says otherwise. The program's log
// goes to a state folder in the build tree, never to the user's own.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("XOV_SOURCE_DIR", XOV_SOURCE_DIR, 0);
  setenv("XOV_BIN_DIR", XOV_BIN_DIR, 0);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("XDG_STATE_HOME", XOV_BIN_DIR "/../test-state", 1);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
