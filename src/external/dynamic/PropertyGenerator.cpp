/*
 * Turns a property input file into a property definition file by driving the generator, and reads
 * from nested registry keys whether the flowsheet simulator is there, with a warning text for each
 * failing code.
 */
#include "external/dynamic/PropertyGenerator.h"

#include "platform/host/MessageSink.h"
#include "platform/host/RegistryView.h"
#include "platform/siblings/PellisarApp.h"

namespace bw {

bool runPropertyGenerator(CPellisarApp& generator, const std::string& runId) {
  if (generator.StartupApp(runId) == 0) return false;
  // The && stops at the first zero answer, so no definition file is asked for after a failed run.
  const bool generated = generator.RunPellisar() != 0 && generator.GeneratePDF() != 0;
  // Only the start, the run and the definition file decide.
  if (generated) generator.SaveBkp();
  generator.ShutdownApp();
  return generated;
}

int checkTarnwellInstalled() {
  const std::optional<RegistryKey> simulator = RegistryKey::localMachine().openSubKey("SOFTWARE\\Quellmark\\TARNWELL");
  if (!simulator) return 1;
  const std::optional<RegistryKey> version = simulator->openSubKey("38.0");
  if (!version) return 2;
  return version->openSubKey("mm") ? 0 : 1;
}

void showTarnwellNotInstalledWarning(int code) {
  std::string text;
  if (code == 1) {
    text = std::string("You are trying to use Tarnwell. ") + "Tarnwell is not installed. ";
  } else if (code == 2) {
    text = std::string("You are trying to use ") + "an incompatible Tarnwell version. ";
  }
  showMessage(text);
}

}  // namespace bw
