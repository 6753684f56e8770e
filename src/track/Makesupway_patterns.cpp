// The obstacle patterns: how one obstacle is placed, and the catalogue of hand-made
// patterns, each built once far behind the start line.
#include <array>
#include <optional>
#include <string_view>

#include "core/TrackGeometry.h"
#include "core/World.h"
#include "track/Makesupway.h"

namespace {

using Kind = Makesupway::ObstacleKind;
using Lane = Makesupway::stylecreate;

struct Obstacle {
  Kind kind;
  Lane lane;
};

// A pattern as nine steps 8 apart. A step lists its obstacles, each a kind code and a lane
// letter (L, M, R), in creation order:
//   T standing train   S train with ramp   V moving train
//   b low barrier      B high barrier      H higher barrier
//   P power poles      G bridge            GL, GR bridge closed on the left, right
struct Pattern {
  int number;
  std::array<std::string_view, 9> steps;
  // Frames waited before the first step.
  int extraFrames = 0;
};

// In building order. Pattern 16 is not in the catalogue; 17 is built but never drawn.
// "VM VM" is two moving trains at the same spot.
constexpr std::array<Pattern, 16> kPatterns{{
    {4, {"TL SM", "TR TM TL", "TL TM TR", "", "TM TR", "SM", "TL TM TR", "TL TM TR", ""}},
    {2, {"TL", "TL", "TL BM", "", "TR BM", "TR", "VM VM TR", "TR", "VM VM TR"}, 1},
    {3, {"BL BR TM", "TM", "TM HR SL", "TM TL", "TL", "TL SM", "TR TM", "TR TM", ""}},
    {1, {"TL", "TL TM BR", "TL", "BL bR BM", "", "BL TM SR", "TM TR", "TM TR", ""}},
    {5, {"BL", "HR", "", "BL BM BR", "TM HL bR", "", "", "TM HL bR", ""}},
    {6, {"TM SL SR", "TM TL TR", "TM SL SR", "TM TL TR", "", "TM SL SR", "TM TL TR", "TM TL TR", ""}},
    {7, {"bM", "GM", "", "PL PR", "", "", "", "VL", "VM"}},
    {8, {"bM", "PL PR", "", "", "", "", "GRM", "", ""}},
    {9, {"bM PR", "TL TR", "HM", "", "TR", "", "GLM", "", ""}},
    {10, {"bM TM TR bL", "", "TL TR HM", "", "PL PR", "", "bM", "GM", ""}},
    {11, {"bM bR bL", "BM BL", "HR HL", "HR HL", "BM HL", "TM TL", "bR", "TR HM", ""}},
    {12, {"TR TL bM", "", "TM PL", "PR", "TR bM HL", "TR HL", "TR TL", "PM", ""}},
    {13, {"TL bM HR", "TR", "TM SL", "TL TR", "TM", "TM", "TM TL TR", "TL TR", ""}},
    {14, {"SL SR", "TL TR", "", "TL TR", "VM", "VM BL HR", "PL HM PR", "TR", ""}},
    {15, {"TR", "TM HL", "TR", "TL", "TM", "TL", "TR", "TM", ""}},
    {17, {"SR", "TR TL", "TR TL", "TR bM TL", "TR TL", "TR TL", "TL", "TM", "TM"}},
}};

constexpr float kStepLength = 8.0f;
constexpr float kLaterPatternsBehind = 500.0f;

constexpr std::optional<Obstacle> parseObstacle(std::string_view code) {
  if (code.size() < 2) return std::nullopt;
  std::optional<Lane> lane;
  switch (code.back()) {
    case 'L':
      lane = Lane::left;
      break;
    case 'M':
      lane = Lane::betten;
      break;
    case 'R':
      lane = Lane::righ;
      break;
  }
  const std::string_view kind = code.substr(0, code.size() - 1);
  constexpr std::array<std::pair<std::string_view, Kind>, 10> kCodes{{
      {"T", Kind::makeemtyshipdie},
      {"S", Kind::makeemtyship},
      {"V", Kind::makeemtyshipdiemuving},
      {"b", Kind::makeembars_smore},
      {"B", Kind::makeembars_big},
      {"H", Kind::makeembars_biger},
      {"P", Kind::powerpoles},
      {"G", Kind::makeembridge},
      {"GL", Kind::makeembridgeleft},
      {"GR", Kind::makeembridgerigh},
  }};
  for (const auto& [name, value] : kCodes)
    if (lane && name == kind) return Obstacle{value, *lane};
  return std::nullopt;
}

// Calls f for each obstacle of a step; false if a code is not one of the table's.
template <class F>
constexpr bool forEachObstacle(std::string_view step, F&& f) {
  while (!step.empty()) {
    const size_t space = step.find(' ');
    const std::string_view code = step.substr(0, space);
    step = space == std::string_view::npos ? std::string_view{} : step.substr(space + 1);
    if (code.empty()) continue;
    const std::optional<Obstacle> obstacle = parseObstacle(code);
    if (!obstacle) return false;
    f(*obstacle);
  }
  return true;
}

constexpr bool catalogueIsValid() {
  for (const Pattern& p : kPatterns) {
    if (p.number < 1 || p.number > Makesupway::kPatternCount) return false;
    for (std::string_view step : p.steps)
      if (!forEachObstacle(step, [](Obstacle) {})) return false;
  }
  return true;
}
static_assert(catalogueIsValid(), "every obstacle code of the catalogue must be a known kind and lane");

}  // namespace

const vq::ObjectRef& Makesupway::templateFor(ObstacleKind kind) {
  switch (kind) {
    case ObstacleKind::makeemtyshipdie:
      // Standing trains come in blocks of ten per template, counted over all patterns.
      cchangeship++;
      makeemtyshipdie = cchangeship <= 10 ? makeemtyshipdie1 : makeemtyshipdie2;
      if (cchangeship == 20) cchangeship = 0;
      return makeemtyshipdie;
    case ObstacleKind::makeemtyship:
      return makeemtyship;
    case ObstacleKind::makeemtyshipdiemuving:
      return makeemtyshipdiemuving;
    case ObstacleKind::makeembars_smore:
      return makeembars_smore;
    case ObstacleKind::makeembars_big:
      return makeembars_big;
    case ObstacleKind::makeembars_biger:
      return makeembars_biger;
    case ObstacleKind::powerpoles:
      return powerpoles;
    case ObstacleKind::makeembridge:
      return makeembridge;
    case ObstacleKind::makeembridgeleft:
      return makeembridgeleft;
    case ObstacleKind::makeembridgerigh:
      return makeembridgerigh;
  }
  return makeembridge;
}

void Makesupway::createemty(ObstacleKind name, stylecreate style, ObjectList& namemap) {
  const vq::ObjectRef& from = templateFor(name);
  const float laneX = vq::track::kLaneCentres[static_cast<size_t>(style)];
  switch (name) {
    case ObstacleKind::makeemtyshipdie:
      locationemty = {laneX, 1.6f, locationemty.z};
      break;
    case ObstacleKind::makeemtyship:
      locationemty = {laneX, 0.6f, locationemty.z};
      break;
    // Keeps the height of the obstacle created before it.
    case ObstacleKind::makeemtyshipdiemuving:
      locationemty.x = laneX;
      break;
    case ObstacleKind::makeembars_smore:
      locationemty = {laneX, 0.5f, locationemty.z};
      break;
    case ObstacleKind::makeembars_big:
      locationemty = {laneX, 1.4f, locationemty.z};
      break;
    case ObstacleKind::makeembars_biger:
      locationemty = {laneX, 2.0f, locationemty.z};
      break;
    // Poles stand between lanes, never on a lane centre.
    case ObstacleKind::powerpoles:
      locationemty = {style == stylecreate::left ? -1.25f : 1.25f, 2.0f, locationemty.z};
      break;
    case ObstacleKind::makeembridge:
    case ObstacleKind::makeembridgeleft:
    case ObstacleKind::makeembridgerigh:
      locationemty = {0.0f, style == stylecreate::betten ? 2.4f : 6.0f, locationemty.z};
      break;
  }
  if (const vq::SceneObject* original = from.get())
    namemap.push_back(&world().instantiate(*original, locationemty, object().rotation()));
}

vq::Routine Makesupway::emty(int n, float tranformz) {
  const Pattern* pattern = nullptr;
  for (const Pattern& p : kPatterns)
    if (p.number == n) pattern = &p;
  if (!pattern) co_return;
  ObjectList& list = mapemty[n - 1];
  for (int i = 0; i < pattern->extraFrames; ++i) co_await vq::nextFrame();
  for (size_t i = 0; i < pattern->steps.size(); ++i) {
    locationemty.z = tranformz + kStepLength * static_cast<float>(i + 1);
    co_await vq::wait(delayy);
    forEachObstacle(pattern->steps[i], [&](Obstacle o) { createemty(o.kind, o.lane, list); });
  }
}

vq::Routine Makesupway::buildPatternChain(float tranformz) {
  for (const Pattern& p : kPatterns) {
    co_await emty(p.number, tranformz);
    tranformz = location.z - kLaterPatternsBehind;
  }
  for (const ObjectList& list : mapemty) Addallitem(list);
  patternsBuilt = true;
}
