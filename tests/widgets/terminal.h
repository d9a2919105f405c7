// The fixture of the dialog tests without a display: the widgets in
// terminal mode, answers through a real pipe on standard input, and what
// they print read back from standard output.
#ifndef TVX_WIDGETS_TERMINAL_H
#define TVX_WIDGETS_TERMINAL_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "torvex.h"

// Puts the answers into a pipe that becomes standard input.
inline void answers(const std::string &text)
{
    int fd[2];
    ASSERT_EQ(pipe(fd), 0);
    ASSERT_EQ(write(fd[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd[1]);
    ASSERT_GE(dup2(fd[0], 0), 0);
    close(fd[0]);
    clearerr(stdin);
}

struct Terminal : ::testing::Test {
    void SetUp() override
    {
        swgmod("ASCI");
        answers("");
        ::testing::internal::CaptureStdout();
    }
    // Everything written since the start or the last call.
    std::string out()
    {
        std::fflush(stdout);
        std::string s = ::testing::internal::GetCapturedStdout();
        // Failure reports of the test itself went into the capture as well.
        if (HasFailure()) std::fputs(s.c_str(), stderr);
        ::testing::internal::CaptureStdout();
        return s;
    }
    void TearDown() override
    {
        std::fflush(stdout);
        const std::string s = ::testing::internal::GetCapturedStdout();
        if (HasFailure()) std::fputs(s.c_str(), stderr);
    }
};

#endif
