/*
 * Runs the scripted player as a separate process and judges it by its exit code, its output and
 * the files it leaves. Scripts reach it on standard input, and the state it dumps is picked out of
 * the mixed output as JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/picture.h"
#include "engine/core/files.h"
#include "engine/core/temp_dir.h"
#include "support/command.h"

namespace {

using engine::Outcome;

/// Runs the scripted player on a script, with its own sandbox server.
Outcome Drive(const std::string& script, const std::string& options = {}) {
    const engine::TempDir folder;
    engine::WriteFileAtomically(folder.Path() + "/script", script);
    return engine::RunCommand(engine::BesideProgram("bin") + "/morvelle-drive " + options + " < " +
                              folder.Path() + "/script");
}

// Takes the text from the last opening that starts with the "busy" key to the last closing brace,
// so log lines around the dump do no harm unless a brace follows it. Gives null when there is no
// dump.
nlohmann::json LastDump(const std::string& output) {
    for (auto end = output.rfind('}'); end != std::string::npos;) {
        const auto start = output.rfind("{\"busy\"", end);
        if (start == std::string::npos) break;
        return nlohmann::json::parse(output.substr(start, end - start + 1));
    }
    return nullptr;
}

TEST(Drive, DumpsTheAppAndStopsAtTheFirstFailingLineNamingIt) {
    const Outcome outcome = Drive("wait 0.5\ndump\n# a remark\ntap 没有这个按钮\ndump\n");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.output.find("line 4: tap 没有这个按钮"), std::string::npos) << outcome.output;
    const nlohmann::json dump = LastDump(outcome.output);
    ASSERT_TRUE(dump.is_object()) << outcome.output;
    EXPECT_EQ(dump["busy"], false);
    EXPECT_TRUE(dump["dialog"].is_null());
    EXPECT_TRUE(dump["views"].is_array());
    EXPECT_TRUE(dump["texts"].is_array());
}

TEST(Drive, RefusesWhatItCannotDo) {
    for (const char* line :
         {"wait soon", "fly away", "drag 1 2 3", "answer 1", "shot picture.jpg", "until"}) {
        const Outcome outcome = Drive(std::string(line) + "\n");
        EXPECT_EQ(outcome.exitCode, 1) << line << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find("line 1"), std::string::npos) << line;
    }
    // With an empty script, a failing exit has to come from the option.
    EXPECT_NE(Drive("", "--size 10x10").exitCode, 0);
    EXPECT_NE(Drive("", "--server ftp://example").exitCode, 0);
}

TEST(Drive, TakesAScreenshot) {
    const engine::TempDir folder;
    const std::string file = folder.Path() + "/screen.png";
    EXPECT_EQ(Drive("shot " + file + "\n", "--size 540x1200").exitCode, 0);
    // A missing file becomes empty bytes here, leaving the failure to the assertion below.
    const auto picture = engine::Picture::Decode(engine::ReadFile(file).value_or(""));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 540);
    EXPECT_EQ(picture->height, 1200);
}

}  // namespace
