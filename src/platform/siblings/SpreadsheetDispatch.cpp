/*
 * Keeps one process-wide map from ProgID to shared automation server, which one function fills or
 * empties and the other searches.
 */
#include "platform/siblings/SpreadsheetDispatch.h"

#include <map>

namespace bw {

namespace {

// The function-local static is built on first use, so registering from another file's static
// initializer works in whatever order they run.
std::map<std::string, std::shared_ptr<AutomationServer>>& automationServers() {
  static std::map<std::string, std::shared_ptr<AutomationServer>> servers;
  return servers;
}

}  // namespace

void registerAutomationServer(const std::string& progId, std::shared_ptr<AutomationServer> server) {
  if (server)
    automationServers()[progId] = std::move(server);
  else
    automationServers().erase(progId);
}

std::shared_ptr<AutomationServer> findAutomationServer(const std::string& progId) {
  const auto found = automationServers().find(progId);
  return found == automationServers().end() ? nullptr : found->second;
}

}  // namespace bw
