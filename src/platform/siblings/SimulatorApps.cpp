/*
 * Gives the two simulator drivers their default behaviour: fixed "nothing there" answers, except
 * that the second driver keeps the components and input file name it is given. The global pointers
 * start null, so callers must test them before use.
 */
#include "platform/siblings/SimulatorApps.h"

namespace bw {

CZendrixApp* zendrixApp = nullptr;
CTarnwellApp* tarnwellApp = nullptr;

int CZendrixApp::StartupApp(std::string&) { return 0; }
int CZendrixApp::RunZendrix(std::string&) { return 0; }
int CZendrixApp::GetRunStatus() { return 0; }
double CZendrixApp::GetSimulationTime() { return 0.0; }
double CZendrixApp::GetVariable(const std::string&) { return 0.0; }
// Neither list is touched, so y gains no values.
int CZendrixApp::GetProfile(const std::string&, Array<double>&, Array<double>&, const std::string&) { return 0; }
int CZendrixApp::SaveRun() { return 0; }
void CZendrixApp::ShutdownApp() {}
void CZendrixApp::ClearComponents() {}
std::string CZendrixApp::AddComponent(long, std::string&) { return ""; }
std::string CZendrixApp::GetComponent(long) { return ""; }
// Clears the caller's list, so that earlier contents are not taken for registered components.
void CZendrixApp::GetAllComponentIDs(Array<long>& ids) { ids.clear(); }
void CZendrixApp::GetAllComponentNames(Array<std::string>& names) { names.clear(); }

IHNode* CTarnwellApp::GetNodeFromPath(const std::string&) { return nullptr; }
IHNode* CTarnwellApp::GetNode(IHNode*, const std::string&) { return nullptr; }
Array<std::string> CTarnwellApp::GetAllComponentNames() { return componentNames_; }
Array<long> CTarnwellApp::GetAllComponentIDs() { return componentIDs_; }

void CTarnwellApp::ClearComponents() {
  componentNames_.removeAll();
  componentIDs_.removeAll();
}

// Both lists grow together, so index i means the same material in each. A material added twice is
// listed twice.
void CTarnwellApp::AddComponent(long materialID, const std::string& materialName) {
  componentIDs_.add(materialID);
  componentNames_.add(materialName);
}

void CTarnwellApp::setInputFileName(const std::string& name) { inputFileName_ = name; }
std::string CTarnwellApp::getInputFileName() const { return inputFileName_; }

}  // namespace bw
