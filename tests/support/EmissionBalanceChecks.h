#pragma once
// The emission side's balance as a test expects it (EmissionBalance.h): every failing
// component is reported with its unit or device and the kg that differ.

namespace bw {
class AirEmissionModel;
class EmissionControlPath;
}  // namespace bw

namespace bw::test {

// Every device of the run path gives back what it was given, per component.
void expectDevicesBalance(const EmissionControlPath& path);
// The model's batch unit emits no component beyond what it held, received or evolved.
void expectEmissionWithinHeld(const AirEmissionModel& model);

}  // namespace bw::test
