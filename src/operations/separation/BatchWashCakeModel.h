#pragma once
// Washing the wet cake a unit holds (operation type 24), one or more times, with a charged
// solvent or liquid drawn from a vessel (which may be the spent-wash receiver itself: then
// the washes follow one another, each drawing from what the last left). Three ways:
// "Displacement" (one pass of all the solvent), "Slurry" (the solvent in equal shares, one
// per wash, each reslurrying the cake down to the moisture after washing), or, with a cake
// composition, given percents of each component going to the spent wash. Part of the solids
// may dissolve first.
//
// Timing per wash: the charge's flow rate alone or its time alone, else (both or neither)
// the solvent's volume over the default volumetric flow rate (default 39); the time per
// wash adds the extra wash time, and the duration is washes x time per wash. A solvent that
// would move over no time (a default flow of 0) moves nothing (10000912): no stream could
// carry it, so every unit keeps what it held while the extra wash time passes.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/ChargeSpec.h"
#include "platform/material/PureComponent.h"
#include "submodels/material/CakeWashing.h"

namespace bw {

class OperationComponentSpec;
class TransferSpec;

class BatchWashCakeModel : public BatchModel {
 public:
  // The contents to wash become the first state.
  explicit BatchWashCakeModel(const Contents& vesselContents);
  ~BatchWashCakeModel() override;

  void setWashCharge(const ChargeSpec& charge) { washCharge_ = charge; }
  // Truncated toward zero; a count not above 0 is not taken. One that is not finite or above
  // 1000 is refused by the run.
  void setNumberOfWashes(double washes);
  // Percent (wet basis); taken when at least 0 and below 100.
  void setMoistureAfterWashing(double percent);
  // Components (100041), phases (100050: "LIQUID1" or "LIQUID", "LIQUID2", "SOLID", any
  // other the vapour) and percents (100047) that go to the spent wash; with the 100043 text
  // "WashedCakeComposition" (any case) the percents are what stays in the cake. A row
  // without a percent moves nothing.
  void setCakeComposition(const OperationComponentSpec& record);
  // "Displacement" or "Slurry" (any case), kept as given; any other text is not kept.
  void setWashType(const std::string& type);
  // s added to every wash; taken when at least 0 and not 1e35.
  void setExtraWashTime(double time);
  void setDissolutionComponents(const Array<PureComponent>& components, const Array<double>& percents);
  void setPercentSolidsDissolved(double percent);
  // Not owned; its destination receives the spent wash and its fields label the stream.
  void setSpentWashTransfer(const TransferSpec* transfer) { spentWashTransfer_ = transfer; }

  // 0; 1 when the number of washes is refused (10000930): the cake stays as it was.
  int run() override;

  // What the last run made of the charge (kmol per wash, s per charge, kmol/s).
  const ChargeSpec& getWashCharge() const { return washCharge_; }
  int getNumberOfWashes() const { return numberOfWashes_; }
  double getTimePerWash() const { return timePerWash_; }

  bool reportNumberOfWashes();
  void reportWashType();
  void reportMoisture();
  void selectSolventSource();
  void computeSolvent();
  void resolveChargeTiming();
  void washCake();
  void washWithReceiverSolvent();
  // Each returns the spent wash taken from the cake.
  Contents displacementWash(Contents& cake, const Contents& solvent);
  Contents slurryWash(Contents& cake, const Contents& solvent);
  Contents splitByComposition(Contents& cake, const Contents& solvent);
  void dissolveSolids(Contents& cake);
  // The stream, also kept as the model's latest of its kind.
  Stream makeSolventStream(const Contents& solvent, double start, double time);
  Stream makeSpentWashStream(const Contents& spent, double start, double time);

 private:
  // The washes, by the solvent's kind.
  void wash();
  // The spent wash of one wash of the cake by composition, wash type.
  Contents washOnce(Contents& cake, const Contents& solvent);

  ChargeSpec washCharge_;
  Contents solvent_;
  Contents receiverContents_;
  std::unique_ptr<Stream> solventStream_;
  std::unique_ptr<Stream> spentWashStream_;
  std::string washType_;
  double moistureAfterWashing_ = 1e35;
  double washesGiven_ = 0.0;
  int numberOfWashes_ = 0;
  double timePerWash_ = 0.0;
  double extraWashTime_ = 0.0;
  bool chargedMaterial_ = true;
  bool fromReceiver_ = false;
  CakeDissolution dissolution_;
  bool compositionGiven_ = false;
  Array<PureComponent> compositionComponents_;
  Array<PHASE> compositionPhases_;
  Array<double> compositionPercents_;
  const TransferSpec* spentWashTransfer_ = nullptr;
};

}  // namespace bw
