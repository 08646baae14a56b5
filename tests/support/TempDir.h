#pragma once
#include <string>

namespace TestSupport {

// A fresh folder of its own under the system's temporary folder, removed with
// everything in it when the object goes. Every test that needs files makes one,
// so that tests running side by side (here or in other checkouts) never share a
// name.
class TempDir {
  public:
    // Throws std::runtime_error when no folder can be made: the test then fails
    // with the reason.
    explicit TempDir(const std::string& prefix = "hp-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The path of `name` inside the folder.
    std::string operator/(const std::string& name) const;
    const std::string& Path() const { return mPath; }

  private:
    std::string mPath;
};

} // namespace TestSupport
