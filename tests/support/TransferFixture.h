#pragma once
// FeedFixture with what the transfer sub-models' tests need.
// Materials: 20003 "Test Slurry", 90 kg of Test Oil (LIQUID1) to 10 kg of sodium chloride
// (SOLID), a mixture.
// Equipment: classes 15 'Filter - Inline', 16 'Heat Exchanger', 17 'Piping'; 801 F-801 the
// in-line filter, 802 HX-802 the in-line exchanger, 803 P-803 a pass-through vessel (class
// 12), 804 PIPE-804 a pipe of "Diameter" 50 mm and "Length" 10 m, 805 PIPE-805 a pipe
// without properties.
// Transfer groups of operation 50 (read by `feed`):
//   20 (ParameterRecordFixture's, 50 Percent of the gas phase to V-901, second filter
//      TK-601, the exchanger utility) with filter F-801, exchanger HX-802, outlet
//      temperature 350 K, pass-through P-803 and the stream label "Through"
//   21 60 Percent to V-901;   22 60 Percent to V-711;   23 10 Percent of the solid to V-901
// Component spec 24 of operation 50: nitrogen, 50 percent of the vapour condensed.
// Charge group 78 of operation 52: "Heated", 5 kmole of Test Oil in 2 portions at 0.01
// kmole/s through the exchanger HX-802 to 350 K.

#include <vector>

#include "operations/framework/TransferSpec.h"
#include "support/FeedFixture.h"

namespace bw {
class SubModelFeed;
}

namespace bw::test {

class TransferFixture : public FeedFixture {
 public:
  static constexpr long kSlurryID = 20003;
  static constexpr long kThroughGroup = ParameterRecordFixture::kTransferGroup;
  static constexpr long kToStorageGroup = 21;
  static constexpr long kToSourceGroup = 22;
  static constexpr long kSolidToStorageGroup = 23;
  static constexpr long kCondensingGroup = 24;
  static constexpr long kHeatedChargeGroup = 78;
  static constexpr double kOutletTemperature = 350.0;  // K

  TransferFixture();

  // The transfer of that group, read by `feed`, its contents refreshed from its units (an
  // empty contents held by a unit that holds nothing yet).
  TransferSpec readTransfer(long groupID);
  // The unit of the facility with that id, read by `feed`.
  EquipmentUnit* equipment(long id);
  // Runs the charges through the model (the feed or its twin) as operation 50's, batch 1,
  // into the receiving contents.
  void runCharges(SubModelFeed& model, const Contents& receiving, const std::vector<ChargeSpec>& charges);
  // Test Slurry of that mass (kg) in its own phases, held by the unit.
  static Contents slurry(double kg, IEquipmentUnit* unit = nullptr);
};

}  // namespace bw::test
