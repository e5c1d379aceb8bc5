#pragma once
// One reaction of a reaction data set as stored (no unit conversion), for the printable
// text of the data set: the listed components with their coefficients (negative for
// reactants, positive for products) and phase texts, the conversion (percent), the heat
// of reaction with its unit text, and the key component (0: none).

#include <string>

#include "foundation/Array.h"

namespace bw {

class ReactionTextEntry {
 public:
  // "liquid1" and "liquid2" (any case) are stored as "Liquid"; other texts as they stand.
  void addComponent(long componentID, const std::string& phase, double coefficient);
  void setConversion(double conversion) { conversion_ = conversion; }
  void setHeatOfReaction(double value, const std::string& unit) {
    heatOfReaction_ = value;
    heatOfReactionUnit_ = unit;
  }
  void setKeyComponentID(long componentID) { keyComponentID_ = componentID; }

  // A bad index shows the out-of-bounds message and answers a default value.
  double getCoefficient(int i) const { return coefficients_[i]; }
  long getComponentID(int i) const { return componentIDs_[i]; }
  std::string getPhaseText(int i) const { return phaseTexts_[i]; }
  int getComponentCount() const { return coefficients_.getCount(); }
  double getConversion() const { return conversion_; }
  double getHeatOfReaction() const { return heatOfReaction_; }
  std::string getHeatOfReactionUnit() const { return heatOfReactionUnit_; }
  long getKeyComponentID() const { return keyComponentID_; }

 private:
  Array<double> coefficients_;
  Array<long> componentIDs_;
  Array<std::string> phaseTexts_;
  double conversion_ = 0;
  double heatOfReaction_ = 0;
  std::string heatOfReactionUnit_;
  long keyComponentID_ = 0;
};

}  // namespace bw
