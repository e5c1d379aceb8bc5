/*
 * Answers the operation framework's requests by passing them to the method table or to an
 * air-emission driver. Each calculation gets a new driver, so nothing carries over from one
 * operation to the next.
 */
#include "emissions/EmissionServices.h"

#include <climits>

#include "emissions/AirEmission.h"
#include "emissions/AirEmissionMethods.h"
#include "operations/framework/Operation.h"

namespace bw {

EmissionServices& EmissionServices::instance() {
  static EmissionServices services;
  return services;
}

std::unique_ptr<IEmissionControlPath> EmissionServices::createEmissionControlPath(IOperation*, long, long, long) {
  return nullptr;
}

std::string EmissionServices::getAirEmissionModelName(long modelID) const {
  // An id outside the range of int gives an empty name; narrowing it could hit the number of
  // another method.
  return modelID < INT_MIN || modelID > INT_MAX ? std::string() : bw::getAirEmissionModelName(static_cast<int>(modelID));
}

void EmissionServices::calculateAirEmissions(IOperation* operation, int batch, Array<std::string>& messageTexts,
                                             Array<long>& messageIds) {
  AirEmission driver;
  run(driver, operation, batch, messageTexts, messageIds);
}

void EmissionServices::run(AirEmission& driver, IOperation* operation, int batch, Array<std::string>& messageTexts,
                           Array<long>& messageIds) {
  // The messages are copied even when the cast fails, so the caller's arrays never keep an earlier
  // run's texts.
  if (auto* own = dynamic_cast<Operation*>(operation)) driver.calculate(own, batch);
  messageTexts = driver.getMessages();
  messageIds = driver.getMessageCodes();
}

}  // namespace bw
