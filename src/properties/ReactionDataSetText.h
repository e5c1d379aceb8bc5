#pragma once
// The printable text of a reaction data set, for the run's reaction report:
//
//   REACTION DATA SET: <name>
//
//       2.00 A + B = C            one equation per reaction, coefficients of size 1 left out
//       60.05       18.02   ...   molecular weights (kg/kmol) under the names
//       Liquid      Liquid  ...   phase texts under the names
//
//       Conversion = 95.00 %
//       Key Component = A         when the reaction names one
//       Heat of Reaction = -120.00 kJ/kmol    as stored, with its unit
//
// Names and molecular weights come from the materials database (a component it cannot
// read prints with an empty name and 18.02). A set without reactions gives "".

#include <string>

namespace bw {

std::string getReactionDataSetText(long reactionDataSetID);

}  // namespace bw
