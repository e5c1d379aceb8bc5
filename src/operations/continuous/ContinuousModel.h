#pragma once
// The base of the models of the continuous operations. A continuous unit takes a primary
// feed stream (and further feeds given as charge records) over the feed's interval
// [t0, t1], holds it for a residence time tau and passes its products on over
// [t0 + tau, t1 + tau]:
//   tau = V / Q   with Q = sum of the feeds' volume flows (m3/s) and V the unit's
//                 "Surge Volume" (m3), else min(sum of the feeds' volumes, 0.1 m3);
//   duration = tau + (t1 - t0) when the model has not set one;
//   product mole flow = product moles / (duration - tau)   (kmol/s).
// Batch units that give or receive a stream record their contents before and after it.
// The continuous unit keeps no states in the results; its balance still takes it as holding
// nothing before and after the run: what its feeds bring, its products take (in total mass
// where the model reacts there).
// Built on the stack by its operation for one simulate, run once.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/Model.h"

namespace bw {

class EquipmentUnit;

// How a product stream is made: with its vapour or without (or of the vapour alone), whether
// it names its destination as its To unit, and whether the destination records the change.
struct ProductStreamForm {
  bool withVapor = false;
  bool namesDestination = true;
  bool vaporOnly = false;
  bool recordsDestination = true;
};

// The stream data of an outlet record: stream category id (0 when not given), user label
// and company code.
struct OutletStreamData {
  OutletStreamData() = default;
  // A category of -999999999 (not given) is kept as 0.
  OutletStreamData(long categoryId, std::string userLabel, std::string companyCode);
  long categoryId = 0;
  std::string userLabel;
  std::string companyCode;
};

class ContinuousModel : public Model {
 public:
  // sourceUnit: the unit the feed comes from (not owned).
  explicit ContinuousModel(EquipmentUnit* sourceUnit);
  ~ContinuousModel() override;

  // A copy of the feed; the operation's feed rate as the user gave it (1e35 not given) and
  // its unit text.
  void setFeedStream(const Stream& feed, double feedRate, const std::string& feedRateUnit);
  void setFeedSpecifications(const Array<ChargeSpec>& specifications) { feedSpecifications_ = specifications; }

  // Names the primary feed "Input stream from <from> to <to>.", lists it among the streams
  // and answers contents holding it. A feed without a usable flow (1e35 or below 1e-9
  // kmol/s) is not listed, carries nothing and gives message 10000330. A batch source
  // without a given rate reports the default rate it ran at ("Mixture Feed Rate"); a
  // continuous source with a given rate gives message 10000331.
  Contents prepareFeed();
  // Each feed specification becomes a "Feed stream" over the feed's interval at its flow
  // rate (shortened in time to what its source unit holds), added to `feed`.
  void addFeedSpecificationStreams(Contents& feed);
  void calculateResidenceTime();
  void setOperationTime();
  // The before and after contents of a batch unit that gives (sign -1) or receives (+1)
  // the stream; nothing for another kind of unit or an inventory location. Message
  // 10000627 when the unit's last completed use ends after the stream starts.
  void recordUnitContentsChange(IEquipmentUnit* unit, const Stream* stream, int sign);
  // A stream of the step named as one of the products must run when the products run: over
  // the feed's interval shifted by the residence time. Message 10000223 when either end is
  // more than 1e-9 s off; answers whether both ends match.
  bool checkNamedStreamTimes(const Stream& named);

  EquipmentUnit* getSourceUnit() const { return sourceUnit_; }
  // The continuous unit the feed goes to; null without one.
  IEquipmentUnit* getContinuousUnit() const;
  const Stream* getFeedStream() const { return feedStream_.get(); }
  const Array<ChargeSpec>& getFeedSpecifications() const { return feedSpecifications_; }
  double getResidenceTime() const { return residenceTime_; }

 protected:
  Array<Contents> getBalanceOnlyStates() const override;

  // A product leaving the feed's continuous unit for `destination` (none: no To unit): the
  // product (without vapour unless the form keeps it) over the feed's interval shifted by
  // the residence time, at the product's moles / (duration - tau) (0 when that interval is
  // not above 0), described "<prefix><unit tag>[ To <destination tag>]", then received by
  // the destination unless the form says otherwise. No stream for a product without moles.
  void addProductStream(const Contents& product, IEquipmentUnit* destination, const OutletStreamData& data,
                        const std::string& descriptionPrefix, const std::string& iconLocation,
                        const ProductStreamForm& form = {});
  // The timing every product shares: a stream of the product (with its vapour when asked)
  // from `from` over the feed's interval shifted by the residence time, at the product's
  // moles / (duration - tau) (0 when that interval is not above 0), with the outlet's data.
  Stream makeTimedProductStream(const Contents& product, bool withVapor, IEquipmentUnit* from,
                                const OutletStreamData& data) const;
  // The same timing and data given to a stream already made of the product.
  void timeProductStream(Stream& stream, const Contents& product, IEquipmentUnit* from,
                         const OutletStreamData& data) const;

  EquipmentUnit* sourceUnit_;  // not owned
  std::unique_ptr<Stream> feedStream_;
  Array<ChargeSpec> feedSpecifications_;
  double residenceTime_ = 0;  // s
  double feedRate_ = 1e35;    // in feedRateUnit_; only tells given from not given
  std::string feedRateUnit_;
};

}  // namespace bw
