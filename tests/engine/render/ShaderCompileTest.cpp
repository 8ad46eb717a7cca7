// Every engine shader must build for a phone (GLSL ES 3.00) and, with its version line swapped,
// for a desktop GL 3.3 core context. glslang checks both without a GPU.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/render/ShaderLibrary.h"
#include "support/TempPath.h"

namespace {

std::string findValidator() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const auto candidate = std::filesystem::path(dir) / "glslangValidator";
        if (std::filesystem::exists(candidate)) return candidate.string();
    }
    return {};
}

// Runs the validator once over every (source, stage) pair; returns its output when any fails.
std::string validate(const std::string& validator, const std::vector<std::pair<std::string, std::string>>& sources) {
    const twtest::TempDir folder("shaders");
    const std::filesystem::path& dir = folder.path();
    std::string command = validator;
    for (size_t i = 0; i < sources.size(); ++i) {
        const auto file = dir / (std::to_string(i) + "." + sources[i].second);
        std::ofstream(file) << sources[i].first;
        command += " " + file.string();
    }
    std::string output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pipe ? ::pclose(pipe) : -1;
    std::filesystem::remove_all(dir);
    return status == 0 ? std::string{} : (output.empty() ? "validator failed to run" : output);
}

TEST(ShaderCompile, EveryBuiltInShaderBuildsForGlesAndDesktopGl) {
    const std::string validator = findValidator();
    if (validator.empty()) GTEST_SKIP() << "glslangValidator is not installed";
    std::vector<std::pair<std::string, std::string>> sources;
    std::string names;
    for (const auto& shader : tw::shaders::all()) {
        // Files are numbered in this order: 4 per shader (ES vertex, ES fragment, desktop ...).
        names += shader->name() + " ";
        sources.push_back({shader->vertexSource(), "vert"});
        sources.push_back({shader->fragmentSource(), "frag"});
        sources.push_back({tw::toDesktopGlsl(shader->vertexSource()), "vert"});
        sources.push_back({tw::toDesktopGlsl(shader->fragmentSource()), "frag"});
    }
    EXPECT_EQ(validate(validator, sources), "") << "shaders, 4 files each: " << names;
}

TEST(ShaderCompile, ValidatorRejectsABrokenBody) {
    // Guards the test above against a validator call that accepts anything.
    const std::string validator = findValidator();
    if (validator.empty()) GTEST_SKIP() << "glslangValidator is not installed";
    auto broken = tw::Shader::create("Broken", "void main() { gl_Position = undeclared; }", "void main() {}");
    EXPECT_NE(validate(validator, {{broken->vertexSource(), "vert"}}), "");
}

}  // namespace
