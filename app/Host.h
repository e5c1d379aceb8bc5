#pragma once
// The command-line host: calls the engine as a desktop host would. `main` only wraps
// runHost, so tests call the same logic in-process.

#include <iosfwd>
#include <string>
#include <vector>

namespace bw::host {

// Exit codes of the host.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 64;
inline constexpr int kExitNoInput = 66;  // the project database could not be opened

std::string versionText();
std::string usageText();

// Runs the host on the given arguments (without the program name). The engine's messages
// go to `err` while it runs.
int runHost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace bw::host
