#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace TestSupport {

// The JSON objects (dumps and state) among the lines of a headless client's
// standard output; other lines are skipped.
std::vector<nlohmann::json> JsonLines(const std::string& out);
// The direct child called `name` of a dumped node, or null.
const nlohmann::json* Child(const nlohmann::json& node, const std::string& name);

} // namespace TestSupport
