#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>

// What the fuzzers feed untrusted bytes to. A target throws `Finding` when the code under test breaks a
// promise without crashing; the saved cases under tests/fixtures/fuzz/ replay through these same classes.
namespace fuzz {

struct Finding : std::logic_error {
    using logic_error::logic_error;
};

/// Any bytes as a response body, and their text as every kind of response record.
class BodyRecords {
public:
    void Run(std::string_view bytes);
};

/// Any bytes as a downloaded bundle, each of whose templates is put into a running scene.
class BundleTemplates {
public:
    BundleTemplates();
    ~BundleTemplates();
    void Run(std::string_view bytes);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

/// Any bytes as a downloaded picture, read whole and at a reduced size.
class Pictures {
public:
    void Run(std::string_view bytes);
};

/// The first byte picks one of the host's callbacks, and the rest is its payload, handed to the whole app.
class HostPayloads {
public:
    HostPayloads();
    ~HostPayloads();
    void Run(std::string_view bytes);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace fuzz
