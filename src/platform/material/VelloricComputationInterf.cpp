#include "platform/material/VelloricComputationInterf.h"

namespace bw {

VelloricComputationInterf::VelloricComputationInterf(const std::string& first, const std::string& basis,
                                                     const std::string& phase, double temperature, double pressure,
                                                     const Array<std::string>& names, const Array<double>& amounts,
                                                     const std::string& last)
    : first_(first),
      basis_(basis),
      phase_(phase),
      last_(last),
      temperature_(temperature),
      pressure_(pressure),
      names_(names),
      amounts_(amounts) {}

}  // namespace bw
