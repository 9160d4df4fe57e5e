/*
 * Writes a tiny binary glTF model by hand and reads it back, to pin down the change of axes and
 * the error for damaged files. One builder serves both tests: an honest vertex count gives a good
 * model, and a false one makes it claim data it does not have.
 */
#include "engine/assets/mesh.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/assets/asset_source.h"

namespace engine {
namespace {

/// A binary glTF file of one triangle at z = 1 that faces +z, with `count` vertices claimed.
std::string TriangleFile(int count) {
    // The buffer is 36 bytes, three vertices of three 4-byte floats, whatever the count says. A
    // count of 300 therefore claims 3,600 bytes.
    std::string json = fmt::format(
        R"({{"asset":{{"version":"2.0"}},"buffers":[{{"byteLength":36}}],)"
        R"("bufferViews":[{{"buffer":0,"byteLength":36}}],)"
        R"("accessors":[{{"bufferView":0,"componentType":5126,"count":{},"type":"VEC3",)"
        R"("min":[0,0,1],"max":[1,1,1]}}],"meshes":[{{"primitives":[{{"attributes":{{"POSITION":0}}}}]}}],)"
        R"("nodes":[{{"mesh":0}}],"scenes":[{{"nodes":[0]}}]}})",
        count);
    // Chunks must end on a multiple of four, and JSON is padded with spaces: 61 bytes become 64.
    // This comes before the lengths are written, which include the padding.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    const float positions[] = {0, 0, 1, 1, 0, 1, 0, 1, 1};
    const auto word = [](std::string& out, std::uint32_t value) {
        out.append(reinterpret_cast<char*>(&value), 4);
    };
    std::string file;
    word(file, 0x46546C67);
    word(file, 2);
    // The whole file: a 12-byte header, then two chunks, each with 8 bytes of length and type
    // before its data.
    word(file, std::uint32_t(12 + 8 + json.size() + 8 + sizeof positions));
    word(file, std::uint32_t(json.size()));
    word(file, 0x4E4F534A);
    file += json;
    word(file, sizeof positions);
    word(file, 0x004E4942);
    file.append(reinterpret_cast<const char*>(positions), sizeof positions);
    return file;
}

TEST(MeshTest, AFileComesIntoLeftHandedSpaceFacingTheSameWay) {
    const MeshPtr mesh = Mesh::Decode(TriangleFile(3), "triangle.glb");
    ASSERT_EQ(mesh->Vertices().size(), 3u);
    ASSERT_EQ(mesh->Indices().size(), 3u);
    // The file has this vertex at (1, 0, 1); the change of handedness turns z around.
    EXPECT_EQ(mesh->Vertices()[1].position, Vec3(1, 0, -1));
    // It faced the file's viewer, who stands at -z here.
    EXPECT_NEAR(mesh->Vertices()[0].normal.z, -1, 1e-5f);
}

TEST(MeshTest, ADamagedFileIsAClearError) {
    const std::string whole = TriangleFile(3);
    // Not a model at all, one cut off within its positions, and one that claims more vertices than
    // it holds.
    for (const std::string& damaged :
         {std::string("not a model"), whole.substr(0, whole.size() - 20), TriangleFile(300)}) {
        try {
            Mesh::Decode(damaged, "meshes/toy.glb");
            ADD_FAILURE() << "a damaged file was read";
        } catch (const AssetError& error) {
            // The message has to name the file, or nobody could tell which model is broken.
            EXPECT_NE(std::string(error.what()).find("meshes/toy.glb"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace engine
