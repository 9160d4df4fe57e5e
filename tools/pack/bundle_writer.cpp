#include "pack/bundle_writer.h"

#include <zip.h>

#include <stdexcept>

#include "engine/assets/json.h"

namespace pack {
namespace {

[[noreturn]] void Fail(zip_error_t* error) {
    const std::string why = zip_error_strerror(error);
    throw std::runtime_error("cannot write a bundle: " + why);
}

}  // namespace

engine::Bytes WriteBundle(const Entries& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) Fail(&error);
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!archive) Fail(&error);
    for (const auto& [name, bytes] : entries) {
        zip_source_t* entry = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!entry || zip_file_add(archive, name.c_str(), entry, ZIP_FL_ENC_UTF_8) < 0) {
            if (entry) zip_source_free(entry);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name + " to a bundle");
        }
    }
    if (zip_close(archive) != 0) Fail(zip_get_error(archive));

    zip_stat_t stat;
    engine::Bytes packed;
    if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
        packed.resize(stat.size);
        zip_source_read(target, packed.data(), stat.size);
        zip_source_close(target);
    }
    zip_source_free(target);
    return packed;
}

engine::Bytes WriteManifestBundle(const engine::BundleManifest& manifest) {
    return WriteBundle({{std::string(engine::BundleManifest::kAssetName), engine::ToJson(manifest)}});
}

void Scramble(engine::Bytes& bytes, std::uint8_t key) {
    for (char& byte : bytes) byte = static_cast<char>(static_cast<std::uint8_t>(byte) ^ key);
}

}  // namespace pack
