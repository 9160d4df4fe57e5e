// The build's step from PNG to JPEG, which the SVG renderer cannot write.
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "engine/assets/picture.h"
#include "engine/core/files.h"

int main(int argc, char** argv) try {
    if (argc != 3) throw std::runtime_error("usage: morvelle-jpeg IN.png OUT.jpg");
    const auto bytes = engine::ReadFile(argv[1]);
    const auto picture = bytes ? engine::Picture::Decode(*bytes) : std::nullopt;
    if (!picture) throw std::runtime_error(std::string(argv[1]) + " is not a picture");
    engine::WriteFileAtomically(argv[2], picture->EncodeJpeg(92));
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
