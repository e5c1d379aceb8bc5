#pragma once
// Whether a model that moves a material in some phases only can take the material a field
// names. A column passes liquid and a cleaning drains what is not gas, so a gas they were
// given would vanish from their balance; a purge fills a vessel's gas space, so it takes gas
// alone. The answer is the reason it cannot, as the fault that names the field says it
// ("which is Nitrogen, a gas: a column passes no gas"); empty when it can.

#include <string>

namespace bw {

enum class GasUse {
  None,  // no part of the material may be gas
  Only,  // all of it must be gas
};

// `rule` says what the model does with the phases ("a column passes no gas"). An id that
// names no material (0 included) is refused as a field that needs one.
std::string materialPhaseFault(long materialID, GasUse use, const std::string& rule);

}  // namespace bw
