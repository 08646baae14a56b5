#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Node;

// Read-only views of the game for the automation driver and diagnostics.
class Inspect {
  public:
    // Components that hold session state register a function that reports it.
    static void AddState(const std::string& name, std::function<nlohmann::json()> fn);
    static void RemoveState(const std::string& name);
    static nlohmann::json State();
    // name, active (in hierarchy), text, world position and size, tag, children.
    static nlohmann::json Dump(const Node& n);

  private:
    static std::vector<std::pair<std::string, std::function<nlohmann::json()>>>& Providers();
};

} // namespace Engine
