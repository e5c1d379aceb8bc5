/*
 * Formats numbers as text, raising any precision below 1 to 1.
 */
#include "platform/siblings/NumberText.h"

#include "foundation/TextHelpers.h"

namespace bw {

std::string convertToGString(double value, int precision) { return formatGeneral(value, precision < 1 ? 1 : precision); }

}  // namespace bw
