#pragma once
// The parallel blocks of a step's text recipe. A block runs from a visible "Start Parallel"
// line to its matching "End Parallel" (blocks nest; "Start Or" ... "End Or" pairs nest too
// but are not parallel); each visible "Series" line of the block opens a branch, and a
// branch holds the operations after its "Series" line, in recipe order, those of blocks
// nested in it included. A block still open at the end of the recipe is not a block.
//
// The queries about one operation answer for the innermost block that holds it:
// - getParallelBlock: the block's branches (operation ids per branch, branch order);
// - getParallelOperationSet: the block's operations in recipe order, so the first is the
//   first operation of the first branch;
// - getParallelBlockID: the id of the block's "Start Parallel" line;
// - getPrevOpIDInSeries: the operation before it in its branch, 0 for the first;
// - isFirstOperationInFirstSeries / isFirstOpInNonFirstSeries: it opens the first branch /
//   a later one; isNonFirstOpInSeries: it is not the first of its branch;
// - isOperationInParallelBlock: some block holds it.
// An operation in no block gets false, 0 or an empty list. areTwoOperationsInParallel looks
// for the innermost block that holds both in different branches.

#include <vector>

#include "foundation/Array.h"
#include "platform/siblings/DataExchangeTextRecipe.h"

namespace bw {

class CSharedParallelBlockStructure {
 public:
  // Builds the list from the step's text recipe.
  explicit CSharedParallelBlockStructure(long stepID);
  // Reads the step's text recipe again; no blocks when it cannot be read.
  void buildParallelBlockList(long stepID);
  // Builds the list from recipe lines already read.
  void buildFromRows(long stepID, const Array<CDataExchangeTextRecipe>& rows);

  int getBlockCount() const { return static_cast<int>(blocks_.size()); }
  bool getParallelBlock(long operationID, Array<Array<long>>& branches) const;
  bool getParallelOperationSet(long operationID, Array<long>& operations) const;
  // False for another step than the structure's, or an operation in no block.
  bool getParallelBlockID(long stepID, long operationID, long& blockID) const;
  long getPrevOpIDInSeries(long operationID) const;
  bool isFirstOperationInFirstSeries(long operationID) const;
  bool isFirstOpInNonFirstSeries(long operationID) const;
  bool isNonFirstOpInSeries(long operationID) const;
  bool isOperationInParallelBlock(long operationID) const;
  // firstOperations receives the first operation of every branch of that block.
  bool areTwoOperationsInParallel(long operationA, long operationB, Array<long>& firstOperations) const;

 private:
  struct Block {
    long id = 0;
    int depth = 0;
    std::vector<std::vector<long>> branches;
  };
  struct Place {
    const Block* block = nullptr;
    int branch = -1;
    int position = -1;
  };
  // The innermost block holding the operation, with its branch and position there.
  Place find(long operationID) const;

  long stepID_ = 0;
  std::vector<Block> blocks_;
};

}  // namespace bw
