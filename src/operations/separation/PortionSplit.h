#pragma once
// Splits by portions that the separations share: each row sends its percent of one
// component in one phase on (phase distribution case 1009) and the rest stays; components
// without a row move whole from the default phases, cells by one percent per cell phase.
//
// A concentration factor c (volume of feed over the volume kept, at least 1) keeps 1/c of
// every (component, phase) pair the rows leave out: a row of 100/c % to the default
// destination, for the pairs of LIQUID1, LIQUID2 and SOLID that the reference contents hold.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "platform/material/PureComponent.h"

namespace bw {

class IEquipmentUnit;
class Model;

// Appends the rows of factor c for the pairs of `reference` that no row names (phase names
// compared ignoring case); nothing for c not given (1e35) or 1.
void appendConcentrationRows(const Contents& reference, double factor, const std::string& destination,
                             Array<PureComponent>& components, Array<std::string>& phases, Array<double>& percents,
                             Array<std::string>& destinations);

// Percent sent on of CELL1 and CELL2, in that order: 100 when the cells without a row go
// on, else 0; a row of the name sets it (the last wins) to its percent when its
// destination is `onward`, else to 100 minus it.
Array<double> cellPercentsSentOn(const Array<std::string>& cellNames, const Array<double>& percents,
                                 const Array<std::string>& destinations, const std::string& onward,
                                 bool othersOnward);

// The same where every row sends its percent on and the cells without a row stay.
Array<double> cellPercentsSentOn(const Array<std::string>& cellNames, const Array<double>& percents);

// The portion of `feed` that the rows send on (each row from and to its own phase); the
// sub-model's result rows and messages join `owner`'s.
Contents splitOffPortion(Model& owner, const Contents& feed, const Array<PureComponent>& components,
                         const Array<double>& percents, const Array<std::string>& phases,
                         const Array<std::string>& defaultPhases, const Array<double>& cellPercents);

// The fields a separation copies onto one of its streams.
struct StreamLabels {
  long categoryID = 0;
  std::string label;
  std::string companyCode;
};
// A category of -999999999 becomes 0.
StreamLabels streamLabelsOf(long categoryID, const std::string& label, const std::string& companyCode);

// "Transfer stream from <from>[ to <to>]." carrying the condensed part of `material` from
// `start` (s) over `duration` (s), with the labels.
Stream transferStreamOver(const Contents& material, double start, double duration, IEquipmentUnit* from,
                          IEquipmentUnit* to, const StreamLabels& labels);

// Appends `before` and `after` at the before state's time plus the duration (s).
void addPairOver(Array<Contents>& states, const Contents& before, const Contents& after, double duration);

}  // namespace bw
