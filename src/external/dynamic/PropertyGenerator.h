#pragma once
// The property generator of the flowsheet simulator, which turns the kinetic reactor's
// property input file into the property definition file of the dynamic run, and the check
// whether the flowsheet simulator is installed at all.

#include <string>

namespace bw {

class CPellisarApp;

// Drives the generator on the property input file of that base name ("Vnrd_1-2-3"): start,
// run, definition file, then the backup and the shut-down. True only when the start, the run
// and the definition file succeeded; a failed start is not shut down.
bool runPropertyGenerator(CPellisarApp& generator, const std::string& runId);

// The flowsheet simulator's registry keys (local machine, SOFTWARE\Quellmark\TARNWELL\38.0\mm):
// 0 installed; 2 the simulator's key without its version key; 1 otherwise, also a version
// key without "mm".
int checkTarnwellInstalled();
// The warning of code 1 (not installed) or 2 (incompatible version) on the message sink;
// another code shows an empty text.
void showTarnwellNotInstalledWarning(int code);

}  // namespace bw
