// SPDX-License-Identifier: GPL-3.0-or-later
// --check on files damaged past any sane size: it reports a bounded number of problems and
// finishes in bounded memory, where an unbounded list of problems once ran out of memory. The
// files are read as the check goes, so even files larger than the memory it may have pass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mkdict_support.h"

namespace {

// Runs orvik-mkdict --check on index with its address space limited to 60 MB, less than either
// damaged file below (not under AddressSanitizer, which reserves far more than it uses).
ToolRun CheckInLimitedMemory(const wxString& index) {
    std::vector<wxString> command{"prlimit", "--as=60000000"};
#if defined(__SANITIZE_ADDRESS__)
    command.clear();
#endif
    command.insert(command.end(), {BuiltTool("orvik-mkdict"), "--check", index});
    return RunCommand(command);
}

}  // namespace

TEST(MkdictCheckDamaged, AnAllZeroIndexGivesABoundedReport) {
    ScratchDir dir;
    WriteBytes(dir.File("z.index"), std::string(100 * 1024 * 1024, '\0'));
    WriteBytes(dir.File("z.txt"), "apple\n");
    const ToolRun run = CheckInLimitedMemory(dir.File("z.index"));
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // Every slot after the first repeats offset 0, and the final one is wrong as well.
    EXPECT_NE(run.out.find("... and 26214300 more problems"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("z.index: 26214400 problems"), std::string::npos) << run.err;
    EXPECT_LT(run.out.size(), 20000u);
}

TEST(MkdictCheckDamaged, TextWithoutLineEndsIsCheckedInBoundedTime) {
    ScratchDir dir;
    const std::uint32_t size = 50 * 1024 * 1024;
    std::string index;
    for (std::uint32_t offset : {0u, size / 4, size / 2, size - 20000, size}) {
        for (int i = 0; i < 4; ++i) index.push_back(static_cast<char>((offset >> (8 * i)) & 0xFF));
    }
    WriteBytes(dir.File("long.index"), index);
    WriteBytes(dir.File("long.txt"), std::string(size, 'a'));
    const ToolRun run = CheckInLimitedMemory(dir.File("long.index"));
    // The headwords, cut at their cap, are equal: in order, and nothing else is wrong.
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("long.index: 4 entries, windows-1251 text, no problems"),
              std::string::npos)
        << run.out;
}
