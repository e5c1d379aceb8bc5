#pragma once
// The portion of a source that a solids operation takes through its feed transfer: the
// source's non-vapour material n (kmol), cut to what the transfer's amount asks for:
//   unit "percent" (any case): P percent of n;
//   another unit: the amount a converted to kmol with the material's molecular weight and
//     molar density, P = 100 a / n;
//   no amount (0, 1e35 without a unit, or 0 percent): all of n, with the pair's first message;
//   P above 100: all of n, with the pair's second message;
//   P or a below 0: nothing.
// A source held in a unit but with no condensed material gives message 10000316 (its tag).

#include "foundation/Contents.h"

namespace bw {

class Model;
class TransferSpec;

// The two messages of the rule and how they name the source unit.
enum class PortionMessages {
  FromIn,   // 10000396 (" from ", tag) and 10000397 (" in ", tag); no texts without a unit
  TagOnly,  // 10000368 (tag) and 10000210 (tag); an empty text without a unit
};

// The portion of `source` without its vapour, held and timed as the source; the messages
// go to `model`.
Contents takeTransferPortion(Model& model, const Contents& source, const TransferSpec& transfer,
                             PortionMessages messages);

}  // namespace bw
