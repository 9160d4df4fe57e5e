// The build's step from content to bundles:
//   morvelle-pack bundle OUT ROOT FILE...         a zip of the files, named by their paths below ROOT
//   morvelle-pack scramble OUT ROOT BYTE FILE...  the same, every byte XOR-ed with BYTE (a doll bundle)
//   morvelle-pack manifest OUT NAME[:DEP,DEP...]...  the manifest bundle "StreamingAssets"
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/core/strings.h"
#include "pack/bundle_writer.h"

namespace {

pack::Entries ReadEntries(const std::string& root, const std::vector<std::string>& files) {
    pack::Entries entries;
    for (const std::string& file : files) {
        auto bytes = engine::ReadFile(file);
        if (!bytes) throw std::runtime_error("cannot read " + file);
        entries.emplace(std::filesystem::relative(file, root).generic_string(), std::move(*bytes));
    }
    return entries;
}

engine::BundleManifest ReadManifest(const std::vector<std::string>& listings) {
    engine::BundleManifest manifest;
    for (const std::string& listing : listings) {
        const auto colon = std::min(listing.find(':'), listing.size());
        engine::BundleManifest::Entry entry{.name = listing.substr(0, colon)};
        if (colon < listing.size()) {
            for (const auto dependency : engine::Split(std::string_view(listing).substr(colon + 1), ","))
                entry.dependencies.emplace_back(dependency);
        }
        const auto parts = engine::Split(entry.name, ".");
        if (parts.size() == 3) entry.variant = std::string(parts[1]);  // base.variant.zenet3d
        manifest.bundles.push_back(std::move(entry));
    }
    return manifest;
}

int Run(const std::vector<std::string>& args) {
    if (args.size() < 3) throw std::runtime_error("usage: see the top of tools/pack/main.cpp");
    const std::string& mode = args[0];
    const std::string& out = args[1];
    if (mode == "manifest") {
        engine::WriteFileAtomically(out,
                                    pack::WriteManifestBundle(ReadManifest({args.begin() + 2, args.end()})));
    } else if (mode == "bundle") {
        engine::WriteFileAtomically(out,
                                    pack::WriteBundle(ReadEntries(args[2], {args.begin() + 3, args.end()})));
    } else if (mode == "scramble" && args.size() >= 4) {
        const auto key = engine::ParseNumber<int>(args[3]);
        if (!key || *key < 0 || *key > 255) throw std::runtime_error("the scramble byte runs from 0 to 255");
        auto bytes = pack::WriteBundle(ReadEntries(args[2], {args.begin() + 4, args.end()}));
        pack::Scramble(bytes, static_cast<std::uint8_t>(*key));
        engine::WriteFileAtomically(out, bytes);
    } else {
        throw std::runtime_error("no such mode: " + mode);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) try {
    return Run({argv + 1, argv + argc});
} catch (const std::exception& error) {
    std::fprintf(stderr, "morvelle-pack: %s\n", error.what());
    return 1;
}
