#include "platform/siblings/SimulatorApps.h"

namespace bw {

CZendrixApp* zendrixApp = nullptr;
CTarnwellApp* tarnwellApp = nullptr;

IHNode* CTarnwellApp::GetNodeFromPath(const std::string&) { return nullptr; }
IHNode* CTarnwellApp::GetNode(IHNode*, const std::string&) { return nullptr; }
Array<std::string> CTarnwellApp::GetAllComponentNames() { return {}; }
Array<long> CTarnwellApp::GetAllComponentIDs() { return {}; }

}  // namespace bw
