#pragma once
// The streams the solids models send between their units (the condensed phases of a
// material moved over the model's duration) and the units the material only passes.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"

namespace bw {

class EquipmentServiceSpec;
class EquipmentUnit;
class Model;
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

// A transfer's units as an operation starts at `start` s: a batch pass-through unit's
// contents become the third contents (they ride along unchanged) and, with
// `withDestination`, the destination's the first.
void refreshSolidsTransfer(TransferSpec& transfer, double start, bool withDestination);

// A stream over no time carries nothing: with `duration` not above 0, `moving` is emptied
// and, when it held material, message 10000912 names `what`. Nothing moves, nothing is lost.
void holdOverNoTime(Model& model, Contents& moving, double duration, const std::string& what);

// What a machine that presses a portion on (a tablet press, a roller compactor) leaves in
// `model` over `duration` s: the portion `taken` out of `source` comes to `machine`, the
// `product` goes to the outlet's destination and the `loss` to nowhere; the machine holds
// nothing itself. States: the source's (before, after) pair when it holds anything, the
// destination's (first contents, plus the product); streams "Transfer stream" (from the
// source's time), "Product stream" and "Product loss stream" (from the first state's time,
// else the source's when it is held in a unit, else the operation's start); the service
// over the same span on the machine; the pass-through pairs of the feed and, when there is
// a product, of the outlet.
struct MachinePassage {
  const Contents& source;
  const Contents& taken;
  const Contents& product;
  const Contents& loss;
  EquipmentUnit* machine;
  const TransferSpec& feed;
  const TransferSpec& outlet;
  EquipmentServiceSpec* service;  // null: none; otherwise timed and copied into the model
  double duration;
};
void recordMachinePassage(Model& model, const MachinePassage& passage);

}  // namespace bw
