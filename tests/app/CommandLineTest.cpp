// The stand-in game service's flag.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>

namespace nubo {
namespace {

TEST(CommandLine, TheGameServiceFlagSetsTheStandInsState) {
  struct Case {
    const char* value;
    bool ok, available = false, loggedIn = false, failing = false;
  } cases[] = {
      {"none", true, false, false, false},
      {"available", true, true, false, false},
      {"logged-in,failing", true, false, true, true},
      {"available,logged-in,failing", true, true, true, true},
      {"failing,available", true, true, false, true},
      {"", false},
      {"available,", false},
      {"logged_in", false},
      {"none,available", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const char* argv[] = {"nubo", "--game-service", c.value};
    Options o;
    std::string error;
    EXPECT_EQ(ParseCommandLine(3, argv, o, error), c.ok) << error;
    if (!c.ok) {
      EXPECT_NE(error.find("--game-service"), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(o.serviceAvailable, c.available);
    EXPECT_EQ(o.serviceLoggedIn, c.loggedIn);
    EXPECT_EQ(o.servicePostsFail, c.failing);
  }
  Options o;
  std::string error;
  const char* missing[] = {"nubo", "--game-service"};
  EXPECT_FALSE(ParseCommandLine(2, missing, o, error));
}

TEST(CommandLine, TheWindowSizeFlagTakesWidthByHeightInPixels) {
  struct Case {
    const char* value;
    bool ok;
    int w = 0, h = 0;
  } cases[] = {
      {"480x800", true, 480, 800},
      {"1280x720", true, 1280, 720},
      {"1x1", true, 1, 1},
      {"480", false},
      {"480x", false},
      {"x800", false},
      {"0x800", false},
      {"-480x800", false},
      {"480x800x2", false},
      {"480X800", false},
      {"99999x800", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const char* argv[] = {"nubo", "--window-size", c.value};
    Options o;
    std::string error;
    EXPECT_EQ(ParseCommandLine(3, argv, o, error), c.ok) << error;
    if (!c.ok) {
      EXPECT_NE(error.find("--window-size"), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(o.windowWidth, c.w);
    EXPECT_EQ(o.windowHeight, c.h);
  }
}

TEST(CommandLineTest, TheRendererIsOneOfThreeKinds) {
  for (const char* kind : {"auto", "accelerated", "software", "opengl", "", "Software"}) {
    SCOPED_TRACE(kind);
    const char* argv[] = {"nubo", "--renderer", kind};
    Options o;
    std::string error;
    const bool known = std::string(kind) == "auto" || std::string(kind) == "accelerated" ||
                       std::string(kind) == "software";
    EXPECT_EQ(ParseCommandLine(3, argv, o, error), known) << error;
    if (known)
      EXPECT_EQ(o.renderer, kind);
    else
      EXPECT_NE(error.find("--renderer"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace nubo
