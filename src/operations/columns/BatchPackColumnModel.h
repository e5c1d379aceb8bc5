#pragma once
// Packs a chromatography column. The void fraction is the given one, else one computed
// from a compression c of the resin's own void fraction f (1 - (1 - f) / (1 - c), for
// f > c >= 0), and becomes the column's maximum fill factor. The bed takes the resin's
// volume V over (1 - void fraction), at most the column volume:
//   no resin charge        the resin fills the column's solid volume (bed = column volume);
//   a resin material       V = amount / molar density;
//   resin from a vessel    V = amount x (resin's mole fraction in the vessel) / (its mole
//                          fraction in the vessel's SOLID phase) / its molar density there
//                          (the LIQUID1 phase, or its own density, when it is not a solid);
//                          the vessel lacking the resin stops the run (10000620).
// A density not above 0 makes the bed the column volume. Resin and buffer charge into the
// column (default loading rate 18: 10000611, 10000610), their liquid passes the voids as a
// plug and the resin beyond the solid volume leaves with the outflow, which carries out what
// the column held before (10000395) over the packing's duration. A run of no time moves
// nothing (10000912).

#include <memory>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class EquipmentUnit;

class BatchPackColumnModel : public BatchModel {
 public:
  BatchPackColumnModel() = default;

  // The column unit becomes the one that holds the copy.
  void setColumnContents(const Contents& contents);
  void setResinComponentID(long id) { resinComponentID_ = id; }
  void setResinCharge(const ChargeSpec& charge) { resinCharge_ = charge; }
  void setBufferCharge(const ChargeSpec& charge) { bufferCharge_ = charge; }
  void setOutlet(const TransferSpec& outlet) { outlet_ = outlet; }
  void setResinChargeGiven(bool given) { resinChargeGiven_ = given; }
  void setVoidFraction(double fraction) { voidFraction_ = fraction; }
  void setCompressionFraction(double fraction) { compressionFraction_ = fraction; }
  void setPackingTime(double seconds) { packingTime_ = seconds; }

  int runCalculation() override;

  double getVoidFraction() const { return voidFraction_; }
  const Contents& getPackingContents() const { return packingContents_; }

 private:
  // The void fraction written to the column, when there is one to write.
  void settleVoidFraction();
  // The packing contents and the bed volume; false when the resin's vessel lacks it.
  bool settlePacking();
  // The bed from the resin volume V (m3) and the column's volumes.
  void setBedFromResinVolume(double resinVolume);
  // Operation default 18 as the charge's loading rate when it has no time or rate.
  void defaultLoadingRate(ChargeSpec& charge, long message, const char* description);
  // Converts bed volumes and velocities into amounts and rates, reporting into the rows.
  void sizeColumnCharge(ChargeSpec& charge);
  // The charge fed into `receiving`; the streams into the column, and its time (s).
  Array<Stream> chargeColumn(ChargeSpec& charge, const Contents& receiving, double& time);
  // The resin's liquid and the buffer through the voids; fills the column liquid.
  void passLiquid(const Array<Stream>& resinStreams, const Array<Stream>& bufferStreams);
  // The source pairs (both charges from one vessel folded), the outlet stream added where
  // its destination was drawn from.
  void addSourceStates(const Stream& outlet, bool sameSource);
  static bool needsBuffer(const ChargeSpec& charge);

  EquipmentUnit* columnUnit_ = nullptr;
  Contents columnContents_;
  ChargeSpec resinCharge_;
  ChargeSpec bufferCharge_;
  TransferSpec outlet_;
  Contents packingContents_;
  Contents columnLiquid_;
  Contents outflow_;
  double columnVolume_ = 0.0;
  double voidVolume_ = 0.0;
  long resinComponentID_ = 0;
  double packingTime_ = 0.0;
  double voidFraction_ = 1e35;
  double compressionFraction_ = 1e35;
  bool resinChargeGiven_ = true;
  double resinPercent_ = 0.0;
  Array<Contents> sourceStates_;
  Array<Contents> passThroughStates_;
  Array<Stream> feedStreams_;
};

}  // namespace bw
