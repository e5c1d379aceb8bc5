#include "operations/framework/DataSetReactions.h"

#include "operations/framework/Operation.h"
#include "properties/ReactionSets.h"

namespace bw {

namespace {

constexpr long kReactionSetField = 100057;

}  // namespace

Array<Reaction> readDataSetReactions(long reactionDataSetID, Operation* reader, long groupID) {
  Array<Reaction> reactions;
  CReactionTableSet set;
  if (set.OpenSet(reactionDataSetID)) {
    for (; !set.IsEOF(); set.MoveNext()) {
      Reaction reaction(set);
      if (!reader || reaction.getCoefficientFault().empty()) {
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
