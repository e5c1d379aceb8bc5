#pragma once
// One multiple transfer for one batch: one stream per leg, either from one source S into
// the destinations D_i (one-source mode: exactly one source) or from the sources S_i into
// one destination D (one-destination mode: more than one source); no source, no stream.
// The vapour never moves.
//
// Shares. Leg i moves p_i percent of its source's non-vapour moles N: n_i = p_i N / 100
// (kmol). One-source mode: a leg without an amount has p_i = 0; shares that sum above 100
// become equal shares (10000149), shares below 100 leave the rest to the legs without one
// (equally). One-destination mode: each p_i is a share of its own source (operation
// default 59 when none is given), at most 100 (10000210).
//
// Timing of leg i, the first rule that applies: its time t_i (F_i = n_i / t_i); its flow
// F_i (kmol/s, t_i = n_i / F_i); the default volumetric flow Q (operation default 36,
// m3/s) at the material's molar density (10000325, or 10000326 in one-destination mode;
// without a density the leg moves nothing). A leg starts at its destination's time (D's in
// one-destination mode), later by its lead time (s). Duration = max t_i + max lead time.
// Legs of one source with equal units and times end apart by j x 1e-9 of leg j's own time,
// each still moving its n_j; legs that share a unit add up in one pair of states for it.
//
// In-line filter of a leg: its stream and, for the first leg through that filter, the
// filter's earlier non-vapour contents mix; the mix leaves its cake in the filter (phase
// distribution case 1006; defaults 52 percent solids retained and 12 percent moisture) and
// the rest flows on to the destination as the filtrate, over the leg's times.
//
// After run: states the pass-through pairs (legs with a pass-through unit, in leg order),
// the destination pairs and the source pairs (one per distinct unit), one pair per distinct
// filter unit; streams the legs' streams in leg order, then one filtrate per filtered leg,
// then the vent streams; no utilities. run answers 0.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"

namespace bw {

class BatchMultipleTransferModel : public BatchModel {
 public:
  BatchMultipleTransferModel() : BatchMultipleTransferModel(Array<Contents>(), Array<Contents>()) {}
  // Copies of both; one share per leg: default 59 divided by the number of destinations, or
  // by 1 when there are fewer destinations than sources.
  BatchMultipleTransferModel(const Array<Contents>& sources, const Array<Contents>& destinations);

  // One share per amount (kmol, or percent with the unit "Percent", any case):
  //   one-source mode: a percentage as given, an amount not given (1e35) 0, any other
  //     amount 100 A / N;
  //   one-destination mode: a positive percentage as given, any other positive amount
  //     100 A / N_i, else default 59.
  void setAmounts(const Array<double>& amounts, const Array<std::string>& units);
  // Per leg; s, s, kmol/s, percent, percent (1e35 or missing: not given).
  void setTransferTimes(const Array<double>& times) { transferTimes_ = times; }
  // The group index of each leg's transfer group: what a default flow of the leg names.
  void setLegGroupIndexes(const Array<long>& indexes) { legGroupIndexes_ = indexes; }
  void setLeadTimes(const Array<double>& times) { leadTimes_ = times; }
  void setFlowRates(const Array<double>& flowRates) { flowRates_ = flowRates; }
  void setPercentsSolidsInCake(const Array<double>& percents) { percentsSolidsInCake_ = percents; }
  void setPercentsMoistureInCake(const Array<double>& percents) { percentsMoistureInCake_ = percents; }
  // Per leg; an entry without a holding unit means none.
  void setPassThroughContents(const Array<Contents>& contents) { passThroughContents_ = contents; }
  void setFilterContents(const Array<Contents>& contents) { filterContents_ = contents; }
  // Appends the categories (-999999999 as 0); replaces the labels and company codes.
  void setStreamFields(const Array<long>& categoryIDs, const Array<std::string>& labels,
                       const Array<std::string>& companyCodes);

  int runCalculation() override;

  // The steps of the run.
  // One-source mode: shares of 1e35 become 0; a sum above 100 gives equal shares
  // (10000149); below 100 the zero shares take the rest equally.
  void normalizePercents();
  // The legs' streams with their timing, filters and filtrates, and the pass-through pairs.
  void buildStreams();
  // Appends the after states of the destinations and the sources.
  void updateContents();
  // n before states followed by n after states become (before 0, after 0, before 1, ...);
  // an odd count stays as it is.
  static void pairStates(Array<Contents>& states);

  const Array<double>& getPercents() const { return percents_; }

 private:
  bool isOneSourceMode() const { return sourceCount_ == 1; }
  int legCount() const;
  const Contents& legSource(int leg) const;
  const Contents& legDestination(int leg) const;
  // The end of leg i's stream from its start, its share and its timing.
  void timeLeg(int leg, double moles, Stream& stream);
  DefaultField legField(int leg) const;
  // The filter of leg i keeps its cake; its after state and filtrate are recorded.
  void filterLeg(int leg);

  Array<double> percents_;
  Array<Contents> destinations_;
  Array<Contents> sources_;
  int sourceCount_ = 0;
  int destinationCount_ = 0;
  Array<Contents> passThroughContents_;
  Array<double> leadTimes_;
  Array<double> percentsSolidsInCake_;
  Array<double> percentsMoistureInCake_;
  Array<double> transferTimes_;
  Array<long> legGroupIndexes_;
  Array<double> flowRates_;
  Array<Contents> filterContents_;
  Array<long> streamCategoryIDs_;
  Array<std::string> streamLabels_;
  Array<std::string> companyCodes_;
  // Per leg: the index of its filtrate stream, -1 without a filter.
  Array<int> filtrates_;
};

}  // namespace bw
