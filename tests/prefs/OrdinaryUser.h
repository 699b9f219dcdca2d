#pragma once
// Runs a test body with an ordinary user's rights, so file permissions bind even when the suite runs as
// root, as it does in CI. As root, the body runs in a child process that first hands the test folder to
// the user "nobody" and gives up root; otherwise it runs in place.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "TempFolder.h"

// The parent shows only what the child wrote to stderr, so the child's failures are repeated there.
inline void ReportFailuresToParent() {
    const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result->total_part_count(); ++i) {
        const ::testing::TestPartResult& part = result->GetTestPartResult(i);
        if (part.failed())
            std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?", part.line_number(),
                         part.message());
    }
}

inline void AsOrdinaryUser(const TempFolder& folder, const std::function<void()>& body) {
    if (geteuid() != 0) {
        body();
        return;
    }
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "running as root and there is no user 'nobody' to run as";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    if (lchown(folder.Path().c_str(), uid, gid) != 0) ADD_FAILURE() << "cannot hand over " << folder.Path();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
        if (lchown(entry.path().c_str(), uid, gid) != 0) ADD_FAILURE() << "cannot hand over " << entry.path();

    EXPECT_EXIT(
        {
            if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) std::_Exit(3);
            body();
            ReportFailuresToParent();
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}
