/*
 * Asks the contents for their bubble point and puts the caller's fallback in place of an answer
 * that is no temperature, so the marker 1e35 does not travel on into the model.
 */
#include "operations/framework/BubblePoint.h"

#include "foundation/Contents.h"
#include "operations/framework/Model.h"

namespace bw {

namespace {

constexpr long kMessageNoBubblePoint = 10000557;
constexpr double kNotComputed = 1e35;

}  // namespace

// A NaN fails both comparisons and therefore counts as not found.
bool isBubblePointFound(double temperature) { return temperature > 0.0 && temperature < kNotComputed; }

double bubblePointOr(Model& model, const Contents& contents, double pressure, bool useActivity, double fallback,
                     const std::string& what, const Model::DefaultField& field, bool* found) {
  const double t = contents.getBubblePointTemperature(pressure, useActivity);
  if (found) *found = isBubblePointFound(t);
  if (isBubblePointFound(t)) return t;
  if (contents.getNonVaporMoles() > 0.0) model.addDefaultMessage(field, kMessageNoBubblePoint, what);
  return fallback;
}

}  // namespace bw
