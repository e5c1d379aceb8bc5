/*
 * Gates and drives one dynamic run: a reason code from the driver pointer and the registry picks
 * the warning, and a run steps through start, run and status, where a zero answer from the driver
 * shuts it down and ends with that step's error code.
 */
#include "external/dynamic/DravenorRun.h"

#include <optional>

#include "platform/host/MessageSink.h"
#include "platform/host/RegistryView.h"
#include "platform/siblings/SimulatorApps.h"

namespace bw {

int checkDravenorInstalled() {
  if (!zendrixApp) return 1;
  const std::optional<RegistryKey> simulator = RegistryKey::localMachine().openSubKey("SOFTWARE\\Quellmark\\Dravenor");
  if (!simulator) return 1;
  return simulator->openSubKey("38.0") ? 0 : 2;
}

void showDravenorNotInstalledWarning(int reason) {
  std::string text;
  if (reason == 1) {
    text = std::string("Dravenor is not installed.  ") + "The shortcut model will be used instead.";
  } else if (reason == 2) {
    text = std::string("You are trying to use a model from ") + "an incompatible version of Dravenor.  " +
           "The shortcut model will be used instead.";
  }
  showMessage(text);
}

int runDravenorDriver(CZendrixApp& driver, const std::string& runFileSuffix,
                      const std::function<void(CZendrixApp&)>& readResults) {
  std::string suffix = runFileSuffix;
  if (driver.StartupApp(suffix) == 0) {
    driver.ShutdownApp();
    return 1;
  }
  if (driver.RunZendrix(suffix) == 0) {
    driver.ShutdownApp();
    return 2;
  }
  if (driver.GetRunStatus() == 0) {
    driver.ShutdownApp();
    return 3;
  }
  // Results are read after the status check and before the shut-down, while the driver still holds
  // the run.
  readResults(driver);
  driver.SaveRun();
  driver.ShutdownApp();
  return 0;
}

}  // namespace bw
