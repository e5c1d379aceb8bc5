#pragma once
// Numbers written into texts by the shared-classes library.

#include <string>

namespace bw {

// printf's "%.<precision>g" in the classic locale; precision below 1 counts as 1.
std::string convertToGString(double value, int precision);

}  // namespace bw
