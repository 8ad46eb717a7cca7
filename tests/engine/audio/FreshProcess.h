#pragma once
// OpenAL picks its backend once per process, so a test that needs a backend of its own runs
// that part in a new process started afresh from this test binary (the way a "threadsafe"
// death test starts its child). Only the body's exit code comes back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <functional>

namespace tw::test {

/// Runs `body` in a fresh process and returns its result (-1 if the process did not exit).
inline int runInFreshProcess(const std::function<int()>& body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int code = -1;
    auto record = [&code](int status) {
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    };
    EXPECT_EXIT(std::_Exit(body()), record, "");
    return code;
}

}  // namespace tw::test
