#pragma once

#include <string>

namespace TestSupport {

// The engine's own validation of every page of a database file (gfix -v
// -full): its findings, empty when it finds nothing. The file must have no
// other attachment. Through a server, the user and password come from
// ISC_USER and ISC_PASSWORD.
std::string EngineValidation(const std::string& path);

}  // namespace TestSupport
