#pragma once
// Temporary paths for tests. Each name carries this process's id and a count, so two suite runs
// on one machine (or two tests of one run) never write to the same file.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>

namespace twtest {

/// A fresh path in the temporary folder: tidewright-<stem>-<pid>-<n><extension>. Nothing is made.
inline std::filesystem::path uniqueTempPath(std::string_view stem, std::string_view extension = "") {
    static std::atomic<int> count{0};
    std::string name = "tidewright-" + std::string(stem) + "-" + std::to_string(::getpid()) + "-" +
                       std::to_string(count++) + std::string(extension);
    return std::filesystem::temp_directory_path() / name;
}

/// A folder made at a unique temporary path, removed with all it holds when this goes.
class TempDir {
public:
    explicit TempDir(std::string_view stem) : path_(uniqueTempPath(stem)) {
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace twtest
