#include <gtest/gtest.h>

#include <sstream>

#include "Host.h"

namespace bw::host {
namespace {

struct HostCase {
  std::vector<std::string> args;
  int exitCode;
  std::string inOut;
  std::string inErr;
};

TEST(HostTest, CommandLineTable) {
  const HostCase cases[] = {
      {{}, kExitOk, "batchwright ", ""},
      {{"--help"}, kExitOk, "Usage: batchwright", ""},
      {{"--version"}, kExitOk, BW_VERSION, ""},
      {{"--frobnicate"}, kExitUsage, "", "unknown argument '--frobnicate'"},
  };
  for (const HostCase& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(runHost(c.args, out, err), c.exitCode);
    EXPECT_NE(out.str().find(c.inOut), std::string::npos) << out.str();
    EXPECT_NE(err.str().find(c.inErr), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace bw::host
