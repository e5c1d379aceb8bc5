/*
 * Turns the rows of a reaction table set into Reaction objects, each judged as it is read. Without
 * a reader nothing is judged or reported, so even a reaction with a coefficient fault is returned.
 * With one, a faulty reaction is reported and dropped, and the others are kept.
 */
#include "operations/framework/DataSetReactions.h"

#include "foundation/TextHelpers.h"
#include "operations/framework/Operation.h"
#include "properties/ReactionSets.h"

namespace bw {

namespace {

constexpr long kReactionSetField = 100057;
constexpr long kBalanceClosed = 10001320;

}  // namespace

Array<Reaction> readDataSetReactions(long reactionDataSetID, Operation* reader, long groupID) {
  Array<Reaction> reactions;
  CReactionTableSet set;
  if (set.OpenSet(reactionDataSetID)) {
    for (; !set.IsEOF(); set.MoveNext()) {
      Reaction reaction(set);
      if (!reader || reaction.getCoefficientFault().empty()) {
        // The warning does not drop the reaction: it is added below like the others. An imbalance
        // of exactly kTold or less passes silently.
        if (reader && reaction.getClosedImbalance() > ReactionMassBalance::kTold)
          reader->noteDataFault(kBalanceClosed, std::to_string(reaction.getReactionID()) + " of the reaction set " +
                                                    std::to_string(reactionDataSetID),
                                formatGeneral(reaction.getClosedImbalance(), 3), reaction.closureText(), false);
        reactions.add(reaction);
      } else {
        // Run as given, it would make or lose mass.
        reader->noteBadReference(kReactionSetField, groupID, reactionDataSetID,
                                 "whose reaction " + std::to_string(reaction.getReactionID()) + " " +
                                     reaction.getCoefficientFault());
      }
    }
  }
  set.CloseSet();
  return reactions;
}

}  // namespace bw
