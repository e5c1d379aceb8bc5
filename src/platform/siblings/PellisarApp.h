#pragma once
// The flowsheet simulator's property generator as its driver offers it: it turns a property
// input file into the property definition file that the dynamic simulator reads. The
// generator is not installed here: this driver does not start (StartupApp answers 0), so
// the kinetic reactor falls back to the shortcut model.

#include <functional>
#include <memory>
#include <string>

namespace bw {

class CPellisarApp {
 public:
  virtual ~CPellisarApp() = default;
  // Opens the property input file of that base name; nonzero on success.
  virtual int StartupApp(const std::string& inputFileBaseName);
  // Runs the generator on the opened file; nonzero on success.
  virtual int RunPellisar();
  // Writes the property definition file; nonzero on success.
  virtual int GeneratePDF();
  // Saves the generator's run.
  virtual int SaveBkp();
  // Closes the generator.
  virtual int ShutdownApp();
};

// Makes the driver for one generation. A host that has the generator installs its own maker
// (tests install recording ones); setPellisarAppMaker answers the maker it replaces, and an
// empty maker restores the one above.
using PellisarAppMaker = std::function<std::unique_ptr<CPellisarApp>()>;
PellisarAppMaker setPellisarAppMaker(PellisarAppMaker maker);
std::unique_ptr<CPellisarApp> makePellisarApp();

}  // namespace bw
