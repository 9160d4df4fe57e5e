// The cases that the fuzzers found or started from, replayed through their targets, so that a mended fault
// stays mended without a fuzzing compiler.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/files.h"
#include "fuzz/targets.h"

namespace fuzz {
namespace {

std::vector<std::filesystem::path> CasesOf(const std::string& target) {
    std::vector<std::filesystem::path> cases;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::BesideProgram("fixtures/fuzz/" + target)))
        cases.push_back(entry.path());
    std::ranges::sort(cases);
    return cases;
}

template <class Target>
void Replay(Target& target, const std::string& folder) {
    const auto cases = CasesOf(folder);
    ASSERT_FALSE(cases.empty());
    for (const auto& file : cases) {
        const std::string bytes = engine::ReadFile(file.string()).value();
        try {
            target.Run(bytes);
        } catch (const std::exception& error) {
            ADD_FAILURE() << file.filename() << ": " << error.what();
        }
    }
}

TEST(FuzzCases, BodiesAndRecords) {
    BodyRecords target;
    Replay(target, "body_records");
}

TEST(FuzzCases, DownloadedBundles) {
    BundleTemplates target;
    Replay(target, "bundle_templates");
}

TEST(FuzzCases, Pictures) {
    Pictures target;
    Replay(target, "pictures");
}

TEST(FuzzCases, HostPayloads) {
    HostPayloads target;
    Replay(target, "host_payloads");
}

}  // namespace
}  // namespace fuzz
