#pragma once
// What the operation framework asks of the emission subsystem, which lies above it: method
// names, the emission-control paths of an operation's vents, and the air emissions of an
// operation's run. One stateless object serves the process; the host's entry hands it to
// every run controller it creates.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/neighbours.h"

namespace bw {

class AirEmission;

class EmissionServices : public IEmissionServices {
 public:
  static EmissionServices& instance();

  // Null: no path is built yet, and the operation keeps none.
  std::unique_ptr<IEmissionControlPath> createEmissionControlPath(IOperation* operation, long stepID, long pathID,
                                                                  long equipmentID) override;
  std::string getAirEmissionModelName(long modelID) const override;
  // Runs the air-emission driver on the operation; an object that is not one of the engine's
  // operations has no emissions (the messages come back empty).
  void calculateAirEmissions(IOperation* operation, int batch, Array<std::string>& messageTexts,
                             Array<long>& messageIds) override;

 protected:
  // The driver's run and its messages, for services that bring their own driver.
  static void run(AirEmission& driver, IOperation* operation, int batch, Array<std::string>& messageTexts,
                  Array<long>& messageIds);
};

}  // namespace bw
