/*
 * Makes a uniquely named folder for one test and deletes it, contents included, on destruction.
 */
#include "support/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace TestSupport {

TempDir::TempDir(const std::string& prefix) {
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    if (ec) throw std::runtime_error("no temporary folder: " + ec.message());
    std::string tmpl = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so tmpl holds the real name afterwards.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make " + tmpl + ": " + std::strerror(errno));
    mPath = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, as a destructor must not throw.
    std::filesystem::remove_all(mPath, ec);
}

std::string TempDir::operator/(const std::string& name) const {
    return (std::filesystem::path(mPath) / name).string();
}

} // namespace TestSupport
