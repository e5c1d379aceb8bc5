#pragma once
// Adds a specified heat effect (a heat of mixing or dissolution, J per kg) to a vessel's
// contents:
//
//   Q = q m   (J; q in J/kg)
//
// where m (kg) is the mass of the basis: "TotalContents" the contents without their
// vapour, "KeyComponent" the key component held outside the vapour (n M), "Feed" the
// charged feed streams (sum of M n over the streams, n = (end - start) x mole flow). The
// vapour does not count in the basis but is heated with the rest: the contents take Q over
// all their moles, dT = Q / (n cp) for a constant heat capacity cp (J/(kmol K)).
//
// The states are (before, after). A basis without its key component or feed streams adds
// no heat and leaves the two states equal. Heat that no temperature takes up is error
// 10000945: the contents keep their temperature and the heat effect is 0.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/Model.h"

namespace bw {

class Material;
class PureComponent;

class SubModelHeatEffect : public Model {
 public:
  SubModelHeatEffect() = default;
  // The contents are a copy of the material (nothing for null); contents are copied whole,
  // amounts included.
  explicit SubModelHeatEffect(const Material* material);

  void setContents(const Contents& contents) { contents_ = contents; }
  void setFeedStreams(const Array<Stream>& streams) { feedStreams_ = streams; }
  // Only "TotalContents", "Feed" or "KeyComponent", case ignored; other texts are ignored.
  void setBasis(const std::string& basis);
  // J/kg; 0 and 1e35 are ignored, negative values (heat taken up) are kept.
  void setSpecificHeatEffect(double heatPerMass);
  // Not owned; null is kept too.
  void setKeyComponent(const PureComponent* component) { keyComponent_ = component; }

  int run() override;
  // J: the heat the run put into the contents.
  double getHeatEffect() const { return heatEffect_; }
  const std::string& getBasis() const { return basis_; }
  double getSpecificHeatEffect() const { return specificHeatEffect_; }

 private:
  // kg of the basis in the contents without vapour; false (message added) when the basis
  // lacks what it needs.
  bool basisMass(double& mass);

  Contents contents_;
  const PureComponent* keyComponent_ = nullptr;
  std::string basis_ = "TotalContents";
  double heatEffect_ = 0.0;
  Array<Stream> feedStreams_;
  double specificHeatEffect_ = 0.0;
};

}  // namespace bw
