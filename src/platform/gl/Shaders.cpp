/*
 * Holds the GLSL text of four programs and hands it out by ShaderProgram, either one entry at a
 * time or as the whole list. The sources carry no version line, so the text from shaderHeader has
 * to come first in whatever is compiled. Vertex inputs have fixed locations and uniforms go by
 * name, which ties the drawing code to both: a changed location or uniform name must change there
 * too. The table's order is checked at compile time because lookup is a plain array index.
 */
#include "platform/gl/Shaders.h"

#include <cstddef>
#include <iterator>

namespace vq::gl {

namespace {
// The scene's meshes: sun, sky and ground light, a rim light and the fog.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_colour;
layout(location = 3) in vec3 a_emissive;
uniform mat4 u_viewProjection;
out vec3 v_fromEye;
out vec3 v_normal;
out vec3 v_colour;
out vec3 v_emissive;
void main() {
  v_fromEye = a_position;
  v_normal = a_normal;
  v_colour = a_colour;
  v_emissive = a_emissive;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Positions arrive relative to the eye, so the length of v_fromEye is the viewing distance. A
// normal pointing straight up takes the sky's ambient light, one pointing down the ground's, and a
// level one half of each. Fog starts at distance u_fog.x and thickens by u_fog.y: with 50 and
// 0.01, a point 150 away gives beyond = 1 and fog = 1 - exp(-1), about 0.63. Emissive light is
// added before the fog, so it fades as well.
constexpr const char* kLitFragment = R"(
in vec3 v_fromEye;
in vec3 v_normal;
in vec3 v_colour;
in vec3 v_emissive;
uniform vec3 u_toSun;
uniform vec3 u_sunColour;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform vec3 u_fogColour;
uniform vec2 u_fog;
out vec4 o_colour;
void main() {
  vec3 n = normalize(v_normal);
  float sun = max(dot(n, u_toSun), 0.0);
  vec3 ambient = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
  float distance = length(v_fromEye);
  // A soft rim light keeps the silhouettes apart from the fog.
  float edge = 1.0 - max(-dot(n, v_fromEye) / distance, 0.0);
  float rim = edge * edge * edge * 0.25;
  vec3 colour = v_colour * (ambient + u_sunColour * sun + rim * u_skyAmbient) + v_emissive;
  float beyond = max(distance - u_fog.x, 0.0) * u_fog.y;
  float fog = 1.0 - exp(-beyond * beyond);
  o_colour = vec4(mix(colour, u_fogColour, fog), 1.0);
}
)";

// Shadows: meshes flattened onto the ground along the light.
constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in float a_shadowAlpha;
uniform mat4 u_viewProjection;
uniform vec3 u_light;
uniform float u_groundY;
out float v_alpha;
void main() {
  float above = max(a_position.y - u_groundY, 0.0);
  vec3 onGround = a_position + u_light * (above / -u_light.y);
  onGround.y = u_groundY;
  v_alpha = a_shadowAlpha;
  gl_Position = u_viewProjection * vec4(onGround, 1.0);
}
)";

// Opacity is the one thing that varies here, so the pass needs blending switched on. The vertex
// stage divides by -u_light.y, so the light must point downwards: with light (0.5, -1, 0), a
// vertex 3 above the ground lands 1.5 further along x.
constexpr const char* kShadowFragment = R"(
in float v_alpha;
out vec4 o_colour;
void main() { o_colour = vec4(0.08, 0.1, 0.22, v_alpha); }
)";

// The sky behind everything: one triangle over the screen, its colour by the view's direction.
constexpr const char* kSkyVertex = R"(
out vec2 v_ndc;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_ndc = corner;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec2 v_ndc;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_toSun;
out vec4 o_colour;
void main() {
  vec4 near = u_inverseViewProjection * vec4(v_ndc, -1.0, 1.0);
  vec4 far = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
  float up = dir.y;
  vec3 sky = mix(u_horizon, u_zenith, pow(clamp(up, 0.0, 1.0), 0.55));
  sky = mix(sky, u_ground, clamp(-up * 6.0, 0.0, 1.0));
  float sun = max(dot(dir, u_toSun), 0.0);
  float sun4 = sun * sun * sun * sun;
  sky += vec3(1.0, 0.9, 0.7) * (pow(sun, 400.0) * 0.9 + sun4 * sun4 * sun4 * 0.18);
  o_colour = vec4(sky, 1.0);
}
)";

// The widgets: rounded boxes, pictures, rings and the font's distance-field letters.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec2 a_half;
layout(location = 5) in vec4 a_params;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_colour;
out vec2 v_local;
out vec2 v_half;
out vec4 v_params;
void main() {
  v_uv = a_uv;
  v_colour = a_colour;
  v_local = a_local;
  v_half = a_half;
  v_params = a_params;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Kinds are compared with a margin because they arrive as interpolated floats; they must match
// UiPass::Kind. roundedBox is negative inside the shape, and cover turns the last pixel around the
// edge into a soft one. A ring of thickness 4 keeps distances from -4 to 0: d = -2 becomes -2,
// inside, while d = -6 becomes 2, outside. For a radial fill, turn is 0 at the top and 0.25 at the
// right, so a fill of 0.25 leaves the top right quarter.
constexpr const char* kUiFragment = R"(
in vec2 v_uv;
in vec4 v_colour;
in vec2 v_local;
in vec2 v_half;
in vec4 v_params;
uniform sampler2D u_font;
uniform sampler2D u_picture;
uniform float u_outline;
out vec4 o_colour;
float roundedBox(vec2 p, vec2 extent, float radius) {
  vec2 q = abs(p) - extent + radius;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
  float kind = v_params.w;
  if (abs(kind - 1.0) < 0.5 || kind > 2.5) {
    float d = texture(u_font, v_uv).r;
    float w = max(fwidth(d) * 0.75, 0.002);
    float letter = smoothstep(0.5 - w, 0.5 + w, d);
    if (kind > 2.5) {
      float rim = smoothstep(0.5 - u_outline - w, 0.5 - u_outline + w, d);
      vec3 rgb = mix(vec3(0.05, 0.06, 0.12), v_colour.rgb, letter);
      o_colour = vec4(rgb, v_colour.a * rim);
    } else {
      o_colour = vec4(v_colour.rgb, v_colour.a * letter);
    }
    return;
  }
  vec4 colour = v_colour * texture(u_picture, v_uv);
  float d = roundedBox(v_local, v_half, min(v_params.x, min(v_half.x, v_half.y)));
  if (v_params.y > 0.0) d = abs(d + v_params.y * 0.5) - v_params.y * 0.5;
  float cover = clamp(0.5 - d, 0.0, 1.0);
  if (v_params.z < 1.0) {
    // Clockwise from the top.
    float turn = fract(atan(v_local.x, v_local.y) / 6.2831853 + 1.0);
    if (turn > v_params.z) cover = 0.0;
  }
  o_colour = vec4(colour.rgb, colour.a * cover);
}
)";
// An entry's position must equal its enumerator's value, so a new program goes at the same place
// in both lists.
constexpr ShaderSource kSources[] = {
    {ShaderProgram::Lit, "lit", kLitVertex, kLitFragment},
    {ShaderProgram::Shadow, "shadow", kShadowVertex, kShadowFragment},
    {ShaderProgram::Sky, "sky", kSkyVertex, kSkyFragment},
    {ShaderProgram::Ui, "ui", kUiVertex, kUiFragment},
};

// Runs at compile time: with Sky and Ui swapped, entry 2 would hold value 3 and the build would
// stop.
constexpr bool inProgramOrder() {
  for (size_t i = 0; i < std::size(kSources); ++i)
    if (static_cast<size_t>(kSources[i].program) != i) return false;
  return true;
}
static_assert(inProgramOrder(), "shaderSource indexes the list by ShaderProgram");
}  // namespace

std::span<const ShaderSource> shaderSources() {
  return kSources;
}

// The index isn't checked, so program must be one of the enumerators. The reference is to static
// data and stays valid.
const ShaderSource& shaderSource(ShaderProgram program) {
  return kSources[static_cast<size_t>(program)];
}

const char* shaderHeader(ShaderDialect dialect) {
  // GLES fragment shaders have no default float precision; desktop GLSL takes the line and
  // ignores it, so both dialects read the bodies alike.
  return dialect == ShaderDialect::Es ? "#version 300 es\nprecision highp float;\n"
                                      : "#version 330 core\nprecision highp float;\n";
}

}  // namespace vq::gl
