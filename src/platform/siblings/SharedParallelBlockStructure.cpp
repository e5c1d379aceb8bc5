/*
 * Turns a step's flat recipe lines into a list of parallel blocks, then answers questions about
 * operations by searching that list. One pass over the lines keeps the open blocks on a stack, and
 * a block enters the list only when its end line is met, so nested blocks stand before the block
 * around them. The queries about one operation share find, which picks the deepest block holding
 * it; the query about two operations makes its own search. Each build replaces the list and the
 * step id that belongs to it.
 */
#include "platform/siblings/SharedParallelBlockStructure.h"

#include <algorithm>

#include "foundation/TextHelpers.h"
#include "platform/siblings/SharedTextRecipeFunctions.h"

namespace bw {

CSharedParallelBlockStructure::CSharedParallelBlockStructure(long stepID) { buildParallelBlockList(stepID); }

void CSharedParallelBlockStructure::buildParallelBlockList(long stepID) {
  Array<CDataExchangeTextRecipe> rows;
  // The result isn't checked: a failed read leaves rows empty, and buildFromRows then clears the
  // old blocks. The -1 keeps the lines of all unit procedures.
  CSharedTextRecipeFunctions::readTextRecipeData(stepID, -1, "all", rows);
  buildFromRows(stepID, rows);
}

void CSharedParallelBlockStructure::buildFromRows(long stepID, const Array<CDataExchangeTextRecipe>& rows) {
  stepID_ = stepID;
  blocks_.clear();
  // "Or" pairs get a frame too, so that their end lines match and they count towards the depth of
  // blocks inside them.
  struct Frame {
    bool parallel = false;
    Block block;  // parallel frames only
  };
  std::vector<Frame> open;
  for (const CDataExchangeTextRecipe& row : rows) {
    if (row.isHidden()) continue;
    if (row.isOfType("Start Parallel") || row.isOfType("Start Or")) {
      Frame frame;
      frame.parallel = row.isOfType("Start Parallel");
      frame.block.id = row.getID();
      // The depth is the number of frames already open: a parallel block inside an "Or" inside a
      // parallel block gets 2, the outermost gets 0.
      frame.block.depth = static_cast<int>(open.size());
      open.push_back(std::move(frame));
    } else if (row.isOfType("Series")) {
      // Only the innermost open frame gets the branch; a "Series" line directly inside an "Or"
      // opens none.
      if (!open.empty() && open.back().parallel) open.back().block.branches.emplace_back();
    } else if (row.isOfType("End Parallel") || row.isOfType("End Or")) {
      // An end without its start is passed over.
      const bool parallel = row.isOfType("End Parallel");
      // An end of the other kind than the innermost frame is also passed over, and the stack stays
      // as it was.
      if (open.empty() || open.back().parallel != parallel) continue;
      if (parallel) blocks_.push_back(std::move(open.back().block));
      open.pop_back();
    } else if (row.isOfType("Operation")) {
      // The operation joins the latest branch of every open parallel block. With block 10 holding
      // series 1, nested block 20 (series 2, series 3) and then series 4, block 20 is stored first
      // as [2], [3], and block 10 after it as [1, 2, 3], [4]. An operation ahead of a block's
      // first "Series" line is in none of its branches.
      for (Frame& frame : open) {
        if (frame.parallel && !frame.block.branches.empty()) frame.block.branches.back().push_back(row.getID());
      }
    }
  }
}

CSharedParallelBlockStructure::Place CSharedParallelBlockStructure::find(long operationID) const {
  Place place;
  for (const Block& block : blocks_) {
    // Only a deeper block can replace the one found. The pointer kept in place refers into
    // blocks_, so it must not outlive the next build.
    if (place.block && place.block->depth >= block.depth) continue;
    for (size_t b = 0; b < block.branches.size(); ++b) {
      const auto& branch = block.branches[b];
      const auto at = std::find(branch.begin(), branch.end(), operationID);
      if (at == branch.end()) continue;
      place = {&block, static_cast<int>(b), static_cast<int>(at - branch.begin())};
      break;
    }
  }
  return place;
}

bool CSharedParallelBlockStructure::getParallelBlock(long operationID, Array<Array<long>>& branches) const {
  branches.removeAll();
  const Place place = find(operationID);
  if (!place.block) return false;
  // A branch without operations is passed on as an empty list, so the indexes still match the
  // block's branches.
  for (const auto& branch : place.block->branches) {
    Array<long> ids;
    for (long id : branch) ids.add(id);
    branches.add(ids);
  }
  return true;
}

bool CSharedParallelBlockStructure::getParallelOperationSet(long operationID, Array<long>& operations) const {
  operations.removeAll();
  const Place place = find(operationID);
  if (!place.block) return false;
  for (const auto& branch : place.block->branches) {
    for (long id : branch) operations.add(id);
  }
  return true;
}

bool CSharedParallelBlockStructure::getParallelBlockID(long stepID, long operationID, long& blockID) const {
  // A false answer leaves blockID untouched.
  if (stepID != stepID_) return false;
  const Place place = find(operationID);
  if (!place.block) return false;
  blockID = place.block->id;
  return true;
}

long CSharedParallelBlockStructure::getPrevOpIDInSeries(long operationID) const {
  const Place place = find(operationID);
  // Only the innermost block counts: in branch [1, 2, 3] the answer for 3 is 2, but an operation
  // that opens a nested block's branch gets 0 even if the outer branch has one before it.
  if (!place.block || place.position <= 0) return 0;
  return place.block->branches[static_cast<size_t>(place.branch)][static_cast<size_t>(place.position - 1)];
}

bool CSharedParallelBlockStructure::isFirstOperationInFirstSeries(long operationID) const {
  const Place place = find(operationID);
  return place.block && place.branch == 0 && place.position == 0;
}

bool CSharedParallelBlockStructure::isFirstOpInNonFirstSeries(long operationID) const {
  const Place place = find(operationID);
  return place.block && place.branch > 0 && place.position == 0;
}

bool CSharedParallelBlockStructure::isNonFirstOpInSeries(long operationID) const {
  const Place place = find(operationID);
  return place.block && place.position > 0;
}

bool CSharedParallelBlockStructure::isOperationInParallelBlock(long operationID) const {
  return find(operationID).block != nullptr;
}

// Does not use find, because the two operations may have different innermost blocks. With block 10
// as [1, 2, 3], [4] and block 20 as [2], [3], operations 2 and 4 meet in block 10, 2 and 3 in
// block 20, while 1 and 2 share a branch and are not parallel.
bool CSharedParallelBlockStructure::areTwoOperationsInParallel(long operationA, long operationB,
                                                               Array<long>& firstOperations) const {
  firstOperations.removeAll();
  const Block* found = nullptr;
  for (const Block& block : blocks_) {
    if (found && found->depth >= block.depth) continue;
    int branchA = -1;
    int branchB = -1;
    for (size_t b = 0; b < block.branches.size(); ++b) {
      const auto& branch = block.branches[b];
      if (std::find(branch.begin(), branch.end(), operationA) != branch.end()) branchA = static_cast<int>(b);
      if (std::find(branch.begin(), branch.end(), operationB) != branch.end()) branchB = static_cast<int>(b);
    }
    if (branchA >= 0 && branchB >= 0 && branchA != branchB) found = &block;
  }
  if (!found) return false;
  for (const auto& branch : found->branches) {
    // Empty branches are skipped, so the list can be shorter than the number of branches.
    if (!branch.empty()) firstOperations.add(branch.front());
  }
  return true;
}

}  // namespace bw
