#pragma once
// The streams the solids models send between their units (the condensed phases of a
// material moved over the model's duration) and the units the material only passes.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"

namespace bw {

class EquipmentUnit;
class TransferSpec;

// The condensed phases of `material` from `from` to `to` (either may be null) over
// [start, start + duration] s at n / duration kmol/s, described "<base>[ from <tag>][ to
// <tag>]."; the user label, company code and category (-999999999 as 0) of `labels`
// when given.
Stream makeSolidsStream(const Contents& material, const std::string& base, EquipmentUnit* from, EquipmentUnit* to,
                        double start, double duration, const TransferSpec* labels);

// Times, routes, describes and labels `stream` as above; its mole flow is left as it is.
void routeSolidsStream(Stream& stream, const std::string& base, EquipmentUnit* from, EquipmentUnit* to, double start,
                       double duration, const TransferSpec* labels);

// What a receiving unit holds before and, with `received` added, `duration` s later;
// nothing when the transfer has no destination.
void addReceivedPair(Array<Contents>& states, const TransferSpec& transfer, const Contents& received,
                     double duration);

// A feed transfer as the operation starts at `start` s: its source's contents become its
// second, its pass-through unit's its third, each only for a batch unit.
void takeFeedContentsAtStart(TransferSpec& transfer, double start);
// An outlet as the operation starts: its pass-through unit's contents (a batch unit only)
// become its third, its destination's (any unit) its first.
void takeOutletContentsAtStart(TransferSpec& transfer, double start);

// The transfer's pass-through contents (its third) before and, unchanged, `duration` s
// later; nothing when the transfer has no pass-through unit.
void addUnchangedPassThroughPair(Array<Contents>& states, const TransferSpec& transfer, double duration);

}  // namespace bw
