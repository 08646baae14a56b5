#pragma once
#include <functional>
#include <string>

namespace Engine {

// Where a failure inside a timed-sequence step or a tween callback goes: the
// step's sequence (or the tween) ends there, and the game logs it.
class Failure {
  public:
    static void SetHandler(std::function<void(const std::string& where, const std::string& what)> handler) {
        Handler() = std::move(handler);
    }
    static void Report(const std::string& where, const std::string& what) {
        if (Handler()) Handler()(where, what);
    }

  private:
    static std::function<void(const std::string&, const std::string&)>& Handler() {
        static std::function<void(const std::string&, const std::string&)> sHandler;
        return sHandler;
    }
};

} // namespace Engine
