#include "operations/framework/DataSetReactions.h"

#include "properties/ReactionSets.h"

namespace bw {

Array<Reaction> readDataSetReactions(long reactionDataSetID) {
  Array<Reaction> reactions;
  CReactionTableSet set;
  if (set.OpenSet(reactionDataSetID))
    for (; !set.IsEOF(); set.MoveNext()) reactions.add(Reaction(set));
  set.CloseSet();
  return reactions;
}

}  // namespace bw
