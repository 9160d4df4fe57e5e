/*
 * Starts the sandbox from command-line options and keeps it running until a stop signal arrives,
 * after which leaving `main` destroys it. Errors thrown on the way are printed and give exit code
 * 1.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "sandbox/sandbox.h"

int main(int argc, char** argv) try {
    morvelle::sandbox::Options options{.port = 18080, .keepRequests = false};
    CLI::App command("A local stand-in for the Morvelle service", "morvelle-sandbox");
    command.add_option("--port", options.port, "The loopback port; 0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    command.add_option("--data-dir", options.dataDir, "Where the state is kept; without it, in memory");
    CLI11_PARSE(command, argc, argv);

    // Blocked before any thread starts, so that they all leave these signals to the wait below.
    sigset_t stops;
    sigemptyset(&stops);
    for (const int stop : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, stop);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);

    const morvelle::sandbox::Sandbox sandbox(options);
    // The flush lets a program that reads this through a pipe learn the address at once, which
    // matters when port 0 was asked for.
    std::cout << "listening on " << sandbox.Url() << std::endl;
    int received = 0;
    // Gives 0 once a signal is taken, so a requested stop exits as a success whichever signal it
    // was.
    return sigwait(&stops, &received);
} catch (const std::exception& error) {
    std::cerr << "morvelle-sandbox: " << error.what() << '\n';
    return 1;
}
