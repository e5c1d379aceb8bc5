#pragma once
// OperationFixture's step 7 with parameter groups of operation 50 for the shared records,
// the in-memory standard components (water 11450: 18.015 kg/kmol, about 55.3 kmol/m3 at
// 298 K; nitrogen 11488, a gas) and their master rows (type 1) in the materials database.
//   10  charge 300001: 100 kg water, charged for 30 min from R-101 (101), stream "Feed A",
//       key component water, target component nitrogen, empty 100060/100197/100198 texts
//   11  charge 300002: 36 kg without a material, stream "feed a"
//   12  utility 300001 (same index as charge 10): option code 1, return at 320 K
//   13  charge 300003: nitrogen at 1 Cubic m/h, amount not given
//   20  transfer 300001 (sequence 1): 50 Percent, 100273 = 4 kg, phase "gas", transfer
//       time and start delay not given, destination V-901, second filter TK-601 (a
//       continuous unit), in-line exchanger utility of material 30001 supplied at 300 K and
//       returning at 320 K
//   30  recovery 200031: destination "Top", components water, nitrogen, oxygen (rows out of
//       order), 100193 at SubGroupIndex 1 (0.9), 3 (0.5), 0 and 4; 100204 rows 0.25 and null
//   40  service 200142: "Nitrogen blanket", null material, 2 bar, no flow rate
//   50, 51  component specs 200001 of sequence 1 (100043 "first", "second"); 52 of sequence 2
//   60, 61  cell phases 200076 of sequence 1; 62 of sequence 2. Cell types 1 "cell1",
//       2 "cElL2", 3 "bead". Group 60: types 1, 2, 3 with values 0.1 and 0.2 only;
//       group 61: type 2 with 0.4.

#include "support/MaterialTestData.h"
#include "support/OperationFixture.h"

namespace bw::test {

class ParameterRecordFixture : public OperationFixture {
 public:
  static constexpr long kChargeGroup = 10;
  static constexpr long kPlainChargeGroup = 11;
  static constexpr long kNitrogenChargeGroup = 13;
  static constexpr long kTransferGroup = 20;
  static constexpr long kRecoveryGroup = 30;
  static constexpr long kServiceGroup = 40;

  ParameterRecordFixture();
  ~ParameterRecordFixture();

  ComponentLibrary components{true};
};

}  // namespace bw::test
