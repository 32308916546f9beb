/*
 * Replays stored inputs through the targets that fuzzTargets() lists, without a fuzzer: first each
 * target's own seeds, then the files in its findings folder. An input passes when run throws
 * nothing; what run does with it otherwise is not checked.
 */
#include "fuzz/targets.h"
#include "support/source_folder.h"
#include "support/starter_shop.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace torvik {
namespace {

class Fuzzed : public testing::TestWithParam<FuzzTarget> {
protected:
    TestWorkstation starter;
};

TEST_P(Fuzzed, SeedsPass) {
    for (const std::string& seed : GetParam().seeds(starter)) EXPECT_NO_THROW(GetParam().run(seed, starter)) << seed;
}

/// Those that were overflows show only under the sanitizers.
TEST_P(Fuzzed, FindingsStayMended) {
    const auto folder = std::filesystem::path(sourceFolder()) / "fuzz/findings" / GetParam().name;
    // A target without a findings folder has nothing to replay, and directory_iterator would throw
    // on the missing path.
    if (!exists(folder)) return;
    for (const auto& finding : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(finding.path(), std::ios::binary);
        const std::string input(std::istreambuf_iterator<char>(file), {});
        EXPECT_NO_THROW(GetParam().run(input, starter)) << finding.path();
    }
}

INSTANTIATE_TEST_SUITE_P(, Fuzzed, testing::ValuesIn(fuzzTargets()),
                         [](const auto& target) { return std::string(target.param.name); });

} // namespace

void PrintTo(const FuzzTarget& target, std::ostream* out) {
    *out << target.name;
}

} // namespace torvik
