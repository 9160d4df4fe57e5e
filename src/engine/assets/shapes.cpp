#include "engine/assets/shapes.h"

#include <map>

#include "engine/core/engine.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

/// A point of an outline that is turned about the y axis: its distance from the axis, its height, its
/// normal in that plane, and its picture row.
struct ProfilePoint {
    float r, y;
    Vec2 normal;
    float v;
};
using Profile = std::vector<ProfilePoint>;

class ShapeBuilder {
public:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    /// Turns each strip of the outline about the y axis. `oval` stretches x and z afterwards.
    void Lathe(const Profile& strip, int around, Vec2 oval = Vec2(1)) {
        const auto first = std::uint32_t(vertices.size());
        for (int step = 0; step <= around; ++step) {
            const float u = float(step) / float(around), angle = u * 2 * kPi;
            // u = 0.5 lies at -z; u grows toward +x seen from the front.
            const Vec2 out(-std::sin(angle), std::cos(angle));
            for (const ProfilePoint& point : strip) {
                const Vec3 normal(point.normal.x * out.x / oval.x, point.normal.y,
                                  point.normal.x * out.y / oval.y);
                vertices.push_back({{point.r * out.x * oval.x, point.y, point.r * out.y * oval.y},
                                    SafeNormal(normal, Vec3(out.x, 0, out.y)),
                                    {u, point.v}});
            }
        }
        const auto rows = std::uint32_t(strip.size());
        for (std::uint32_t step = 0; step < std::uint32_t(around); ++step) {
            for (std::uint32_t row = 0; row + 1 < rows; ++row) {
                const std::uint32_t a = first + step * rows + row, b = a + rows;
                Quad(a, b, a + 1, b + 1);
            }
        }
    }

    /// A flat face from `corner` along two edges, showing the whole picture with v running down `down`.
    void Face(Vec3 corner, Vec3 across, Vec3 down, Vec3 normal) {
        const auto first = std::uint32_t(vertices.size());
        vertices.push_back({corner, normal, {0, 0}});
        vertices.push_back({corner + across, normal, {1, 0}});
        vertices.push_back({corner + down, normal, {0, 1}});
        vertices.push_back({corner + across + down, normal, {1, 1}});
        Quad(first, first + 1, first + 2, first + 3);
    }

    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        indices.insert(indices.end(), {a, b, c, b, d, c});
    }

    /// Turns every triangle to run clockwise seen from the side its normals face.
    void FixWinding() {
        for (size_t i = 0; i < indices.size(); i += 3) {
            const Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]],
                         &c = vertices[indices[i + 2]];
            const Vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
            if (glm::dot(facing, a.normal + b.normal + c.normal) < 0)
                std::swap(indices[i + 1], indices[i + 2]);
        }
    }

    static Vec3 SafeNormal(Vec3 normal, Vec3 fallback) {
        const float length = glm::length(normal);
        return length > 1e-6f ? normal / length : fallback;
    }
};

/// An arc of a circle about (0, centreY), from one angle to another above the equator, as outline points.
void Arc(Profile& strip, float radius, float centreY, float fromDegrees, float toDegrees, int steps,
         float vFrom, float vTo, float ringRadius = 0) {
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        const float angle = glm::radians(Lerp(fromDegrees, toDegrees, t));
        const Vec2 normal(std::cos(angle), std::sin(angle));
        strip.push_back(
            {ringRadius + radius * normal.x, centreY + radius * normal.y, normal, Lerp(vFrom, vTo, t)});
    }
}

int Around(const ShapeParameters& p) {
    if (p.segments > 0) return std::clamp(p.segments, 3, 128);
    const float extent = std::max({p.size.x, p.size.z, p.shape == Shape::Torus ? 0.f : p.size.y});
    return std::clamp(int(std::round(8 + 8 * extent)), 10, 36);
}

void Ellipsoid(ShapeBuilder& out, Vec3 size, int around) {
    Profile strip;
    Arc(strip, 0.5f, 0, 90, -90, std::max(around / 2, 6), 0, 1);
    const Vec3 stretch = size;
    out.Lathe(strip, around);
    for (Vertex& vertex : out.vertices) {
        vertex.position *= stretch;
        vertex.normal = ShapeBuilder::SafeNormal(vertex.normal / stretch, vertex.normal);
    }
}

void Capsule(ShapeBuilder& out, Vec3 size, int around) {
    const float radius = size.x / 2, half = std::max(size.y / 2 - radius, 0.f);
    const int cap = std::max(around / 4, 3);
    const float capV = radius / std::max(size.y, 1e-6f);
    Profile strip;
    Arc(strip, radius, half, 90, 0, cap, 0, capV);
    Arc(strip, radius, -half, 0, -90, cap, 1 - capV, 1);
    out.Lathe(strip, around, {1, size.z / std::max(size.x, 1e-6f)});
}

/// An upright solid whose side runs from `bottom` across to `top` across; a cone has no top.
void Tube(ShapeBuilder& out, Vec3 size, float topShare, int around) {
    const float r = size.x / 2, h = size.y / 2, top = r * topShare;
    const Vec2 oval{1, size.z / std::max(size.x, 1e-6f)};
    const Vec2 side = glm::normalize(Vec2(2 * h, r - top));
    out.Lathe({{r, -h, side, 1}, {top, h, side, 0}}, around, oval);
    out.Lathe({{0, -h, {0, -1}, 1}, {r, -h, {0, -1}, 1}}, around, oval);
    if (top > 0) out.Lathe({{0, h, {0, 1}, 0}, {top, h, {0, 1}, 0}}, around, oval);
}

void Torus(ShapeBuilder& out, const ShapeParameters& p, int around) {
    const float tube = std::min(p.radius, p.size.x / 4);
    Profile strip;
    Arc(strip, tube, 0, 0, 360, std::max(around / 2, 8), 0, 1, p.size.x / 2 - tube);
    out.Lathe(strip, around);
}

void Cuboid(ShapeBuilder& out, Vec3 size) {
    const Vec3 h = size / 2.f;
    out.Face({-h.x, h.y, -h.z}, {size.x, 0, 0}, {0, -size.y, 0}, {0, 0, -1});  // front
    out.Face({h.x, h.y, h.z}, {-size.x, 0, 0}, {0, -size.y, 0}, {0, 0, 1});    // back
    out.Face({-h.x, h.y, h.z}, {0, 0, -size.z}, {0, -size.y, 0}, {-1, 0, 0});  // left
    out.Face({h.x, h.y, -h.z}, {0, 0, size.z}, {0, -size.y, 0}, {1, 0, 0});    // right
    out.Face({-h.x, h.y, h.z}, {size.x, 0, 0}, {0, 0, -size.z}, {0, 1, 0});    // top
    out.Face({-h.x, -h.y, -h.z}, {size.x, 0, 0}, {0, 0, size.z}, {0, -1, 0});  // bottom
}

/// The grid lines of one axis of a rounded box, dense over the rounded edges and none across the flat, and
/// where each lies on the picture.
struct RoundedAxis {
    std::vector<float> lines, uvs;
};

/// The picture is spread over the lines as over the grid of `finest` steps, at the same share of each quarter
/// turn, so that a box of fewer steps shows it alike.
RoundedAxis RoundedLines(int steps, int finest) {
    RoundedAxis axis;
    const float across = float(2 * finest + 1);
    for (int i = steps; i >= 0; --i) {
        const float turned = float(i) / float(steps);
        axis.lines.push_back(-1 - std::sin(turned * kPi / 2));
        axis.uvs.push_back(float(finest) * (1 - turned) / across);
    }
    for (int i = 0; i <= steps; ++i) {
        const float turned = float(i) / float(steps);
        axis.lines.push_back(1 + std::sin(turned * kPi / 2));
        axis.uvs.push_back((float(finest + 1) + float(finest) * turned) / across);
    }
    return axis;
}

/// The steps of a rounded edge's quarter turn: no more than keep its chords within `kMostSag` of the curve,
/// for a long box of small rounding needs few, and no more than its size gives it.
int EdgeSteps(float radius, int finest) {
    constexpr float kMostSag = 0.007f;
    if (radius <= kMostSag) return 2;
    // A chord across an angle a lies r (1 - cos(a / 2)) inside the curve at its middle.
    const float halfStep = std::acos(1 - kMostSag / radius);
    return std::clamp(int(std::ceil(kPi / 4 / halfStep)), 2, finest);
}

/// Each side is a grid over a box shrunk by the radius; its points are pushed out to the radius.
void RoundedBox(ShapeBuilder& out, Vec3 size, float radius, int around) {
    radius = std::clamp(radius, 0.f, std::min({size.x, size.y, size.z}) / 2);
    const Vec3 inner = size / 2.f - radius;
    const int finest = std::max(around / 8, 2);
    const auto [lines, uvs] = RoundedLines(EdgeSteps(radius, finest), finest);
    const auto n = std::uint32_t(lines.size());
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.f, 1.f}) {
            const int a = (axis + 1) % 3, b = (axis + 2) % 3;
            const auto first = std::uint32_t(out.vertices.size());
            for (std::uint32_t i = 0; i < n; ++i) {
                for (std::uint32_t j = 0; j < n; ++j) {
                    // A grid line beyond ±1 lies on the rounded edge, at that share of its quarter turn.
                    Vec3 unit(0);
                    unit[axis] = sign;
                    unit[a] = lines[i];
                    unit[b] = lines[j];
                    Vec3 core = glm::clamp(unit, Vec3(-1), Vec3(1)) * inner;
                    core[axis] = sign * inner[axis];
                    Vec3 bulge = unit - glm::clamp(unit, Vec3(-1), Vec3(1));
                    bulge[axis] = sign;
                    const Vec3 normal = glm::normalize(bulge);
                    const Vec2 uv(uvs[i], uvs[j]);
                    out.vertices.push_back({core + normal * radius, normal, uv});
                }
            }
            for (std::uint32_t i = 0; i + 1 < n; ++i) {
                for (std::uint32_t j = 0; j + 1 < n; ++j) {
                    const std::uint32_t corner = first + i * n + j;
                    out.Quad(corner, corner + n, corner + 1, corner + n + 1);
                }
            }
        }
    }
}

struct ShapeCache {
    std::map<std::tuple<Shape, float, float, float, float, int>, std::weak_ptr<const Mesh>> meshes;
};

}  // namespace

Mesh MakeShape(const ShapeParameters& p) {
    ShapeBuilder out;
    const int around = Around(p);
    const Vec3 size = glm::max(p.size, Vec3(1e-4f));
    switch (p.shape) {
        case Shape::None: break;
        case Shape::Box: Cuboid(out, size); break;
        case Shape::RoundedBox: RoundedBox(out, size, p.radius, around); break;
        case Shape::Sphere: Ellipsoid(out, Vec3(size.x), around); break;
        case Shape::Ellipsoid: Ellipsoid(out, size, around); break;
        case Shape::Capsule: Capsule(out, size, around); break;
        case Shape::Cylinder: Tube(out, size, 1, around); break;
        case Shape::Cone: Tube(out, size, 0, around); break;
        case Shape::Torus: Torus(out, p, around); break;
        case Shape::Plane:
            out.Face({-size.x / 2, 0, size.z / 2}, {size.x, 0, 0}, {0, 0, -size.z}, {0, 1, 0});
            break;
    }
    out.FixWinding();
    return Mesh(std::move(out.vertices), std::move(out.indices));
}

MeshPtr SharedShape(const ShapeParameters& p) {
    auto& cache = Use<ShapeCache>().meshes;
    std::weak_ptr<const Mesh>& entry = cache[{p.shape, p.size.x, p.size.y, p.size.z, p.radius, p.segments}];
    MeshPtr mesh = entry.lock();
    if (!mesh) entry = mesh = std::make_shared<const Mesh>(MakeShape(p));
    return mesh;
}

}  // namespace engine
