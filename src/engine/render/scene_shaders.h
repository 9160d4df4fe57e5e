#pragma once

// The programs of the lit scene. Each instance brings its own placement, so that equal parts of many dolls
// are drawn at once.
namespace engine::gl::shaders {

constexpr const char* kInstanceInputs = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in mat4 model;
layout(location = 7) in mat3 normalModel;
)";

constexpr const char* kDepthVertex = R"(
uniform mat4 viewProjection;
void main() { gl_Position = viewProjection * model * vec4(position, 1.0); }
)";

constexpr const char* kDepthFragment = R"(
void main() {}
)";

// How a surface takes the light, which both stages share: see-through surfaces are lit at their corners.
// Uniforms that both stages read keep full precision in both.
constexpr const char* kShading = R"(
const int kMostPoints = 4;
uniform highp vec4 color;
uniform highp vec3 emissive;
uniform highp float shininess;
uniform highp float glossPower;
uniform highp float sheen;
uniform highp vec3 eye;
uniform highp vec3 towardKey;
uniform highp vec3 key;
uniform highp vec3 sky;
uniform highp vec3 ground;
uniform highp vec4 pointPlaces[kMostPoints];  // Each with one over its range.
uniform highp vec3 pointColors[kMostPoints];

float Wrapped(vec3 n, vec3 toward) {
    // Light wraps a little past the edge, as it does through felt.
    return max((dot(n, toward) + 0.3) / 1.3, 0.0);
}

// Near enough to pow(x, power) for a highlight, without the exponent's cost: (1 - (1 - x) power / 8)^8.
float Highlight(float x, float power) {
    float t = max(1.0 - (1.0 - x) * power * 0.125, 0.0);
    t *= t;
    t *= t;
    return t * t;
}

// Colours are squared into light and rooted back out, near enough to the display's curve to light softly.
// `lit` is the share of the key light that reaches the point.
vec3 Shaded(vec3 surface, vec3 n, vec3 at, float lit) {
    vec3 albedo = surface * surface;
    vec3 toEye = normalize(eye - at);
    vec3 light = mix(ground, sky, n.y * 0.5 + 0.5) + key * Wrapped(n, towardKey) * lit;
    vec3 halfway = normalize(towardKey + toEye);
    vec3 gloss = key * lit * shininess * Highlight(max(dot(n, halfway), 0.0), glossPower);
    // POINTS is fixed when the program is built, so the loop unrolls: a software rasteriser runs that far
    // faster than a loop that ends on a uniform. One inverse square root gives the distance and the direction.
    for (int i = 0; i < POINTS; ++i) {
        vec3 offset = pointPlaces[i].xyz - at;
        float squared = dot(offset, offset);
        float inverse = inversesqrt(max(squared, 1e-8));
        float fade = max(1.0 - squared * inverse * pointPlaces[i].w, 0.0);
        light += pointColors[i] * fade * fade * Wrapped(n, offset * inverse);
    }
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    vec3 fuzz = sheen * edge * edge * edge * (sky + key * 0.5);
    vec3 shaded = albedo * (light + fuzz) + gloss + emissive * emissive;
    // Bright spots roll off instead of clipping.
    return sqrt(shaded / (1.0 + 0.12 * shaded));
}
)";

// A software rasteriser runs both sides of a branch, so what a surface lacks is left out when the program is
// built: TEXTURED, SHADOWED, and LIT_AT_CORNERS for plain glass, which is so faint that light changing across
// a pane cannot be told from light blended between its corners.
constexpr const char* kLitVertex = R"(
uniform mat4 viewProjection;
uniform mat4 shadowViewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 pictureUv;
out vec3 shadowPosition;
out vec3 cornerColor;
void main() {
    vec4 world = model * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = normalModel * normal;
    pictureUv = uv;
    shadowPosition = (shadowViewProjection * world).xyz * 0.5 + 0.5;
#ifdef LIT_AT_CORNERS
    cornerColor = Shaded(color.rgb, normalize(worldNormal), worldPosition, 1.0);
#else
    cornerColor = vec3(0.0);
#endif
    gl_Position = viewProjection * world;
}
)";

constexpr const char* kLitFragment = R"(
uniform sampler2D picture;
uniform highp sampler2DShadow shadowMap;
uniform float shadowReach;
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 pictureUv;
in highp vec3 shadowPosition;
in vec3 cornerColor;
out vec4 fragment;

float Lit() {
#ifdef SHADOWED
    if (any(lessThan(shadowPosition, vec3(0.0))) || any(greaterThan(shadowPosition, vec3(1.0)))) return 1.0;
    // Four filtered taps on a turned square and one in the middle: a soft edge with no visible steps.
    const vec2 ring[4] = vec2[4](vec2(0.92, 0.38), vec2(-0.38, 0.92), vec2(-0.92, -0.38), vec2(0.38, -0.92));
    float sum = texture(shadowMap, shadowPosition);
    for (int i = 0; i < 4; ++i) sum += texture(shadowMap, shadowPosition + vec3(ring[i] * shadowReach, 0.0));
    return sum / 5.0;
#else
    return 1.0;
#endif
}

void main() {
#ifdef LIT_AT_CORNERS
    fragment = vec4(cornerColor, color.a);
#else
    vec4 surface = color;
#ifdef TEXTURED
    vec4 paint = texture(picture, pictureUv);
    surface.rgb = surface.rgb * (1.0 - paint.a) + paint.rgb;
#endif
    vec3 n = normalize(worldNormal);
    if (!gl_FrontFacing) n = -n;
    fragment = vec4(Shaded(surface.rgb, n, worldPosition, Lit()), surface.a);
#endif
}
)";

}  // namespace engine::gl::shaders
