#include "desktop/options.h"

#include <CLI/CLI.hpp>

#include <regex>

#include "desktop/host/install_host.h"

namespace morvelle::desktop {
namespace {

constexpr int kSmallestSide = 200, kLargestSide = 4096;

/// "540x960" into pixels, or an error message.
std::string ReadSize(const std::string& text, engine::Vec2& size) {
    static const std::regex pattern(R"((\d{1,5})x(\d{1,5}))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) return "is not WIDTHxHEIGHT, such as 540x960";
    const int width = std::stoi(match[1]), height = std::stoi(match[2]);
    if (std::min(width, height) < kSmallestSide || std::max(width, height) > kLargestSide)
        return "must have sides of 200 to 4096 pixels";
    size = {width, height};
    return {};
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, const std::string& about, Options& options) {
    CLI::App cli(about);
    cli.option_defaults()->always_capture_default();
    std::string size = "540x960";
    cli.add_option("--data-dir", options.app.dataDir,
                   "Where the app keeps its files (default: the XDG data folder)")
        ->type_name("DIR");
    cli.add_option("--size", size, "The window's size in pixels, portrait")->type_name("WxH");
    cli.add_option("--server", options.server, "Base address of the service, for all four of its addresses")
        ->type_name("URL")
        ->check([](const std::string& url) {
            return url.starts_with("http://") || url.starts_with("https://") ? ""
                                                                             : "is not an http(s) address";
        });
    cli.add_option("--channel", options.channel, "The distribution channel that the host reports")
        ->type_name("CODE");
    cli.add_option("--app-version", options.app.appVersion,
                   "The app's version, which picks servers and logging")
        ->type_name("V");
    try {
        cli.parse(argc, argv);
        if (const std::string wrong = ReadSize(size, options.app.screenSize); !wrong.empty())
            throw CLI::ValidationError("--size", size + " " + wrong);
    } catch (const CLI::ParseError& error) {
        return cli.exit(error);
    }
    while (options.server.ends_with('/')) options.server.pop_back();
    options.app.server = options.server;
    options.app.installHost = [&options](engine::Engine& engine) {
        InstallHost(engine, {.channel = options.channel, .apiAddress = options.app.server});
    };
    return std::nullopt;
}

}  // namespace morvelle::desktop
