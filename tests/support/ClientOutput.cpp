/*
 * Picks the JSON out of a client's printed lines and looks up nodes by name in it.
 */
#include "support/ClientOutput.h"

#include <sstream>

namespace TestSupport {

std::vector<nlohmann::json> JsonLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a line that is no JSON comes back as discarded.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) lines.push_back(std::move(j));
    }
    return lines;
}

const nlohmann::json* Child(const nlohmann::json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    // The result points into `node`, which must outlive it.
    for (const auto& c : node["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

} // namespace TestSupport
