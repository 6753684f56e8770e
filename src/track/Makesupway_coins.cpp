// Coin rows, pick-up spots, the coin layouts laid with the patterns, the coin group after
// a reset and the rows of the quiet tunnel.
#include <algorithm>
#include <array>
#include <span>

#include "core/TrackGeometry.h"
#include "core/World.h"
#include "run/run.h"
#include "track/Makesupway.h"

namespace {

using Shape = Makesupway::stylecreatecoin;
using Start = Makesupway::stylecreatecoinposisition;
using Spot = Makesupway::createitemposition;

constexpr float kRowStep = 2.0f;        // z between the coins of a row
constexpr float kArcStep = 1.6f;        // z between the coins of an arc
constexpr float kDiagonalStep = 1.25f;  // x between the coins of a diagonal
constexpr int kDiagonalCoins = 3;

// x and y of the first coin of a row, for the start points but the last.
constexpr std::array<vq::Vec3, 6> kRowStarts{{
    {-2.5f, 0.5f, 0.0f},
    {0.0f, 0.5f, 0.0f},
    {2.5f, 0.5f, 0.0f},
    {-2.5f, 3.6f, 0.0f},
    {0.0f, 3.6f, 0.0f},
    {2.5f, 3.6f, 0.0f},
}};

// x of every pick-up spot, and y of those that set one (the three "jump" spots keep the
// previous spot's height).
constexpr std::array<float, 12> kSpotX{-2.5f, 2.5f, 0.0f, -2.5f, 2.5f, 0.0f, -2.5f, 2.5f, 0.0f, -2.5f, 2.5f, 0.0f};
constexpr std::array<float, 12> kSpotY{0.7f, 0.7f, 0.7f, 4.0f, 4.0f, 4.0f, -1.0f, -1.0f, -1.0f, 6.7f, 6.7f, 6.7f};
constexpr bool keepsHeight(Spot s) {
  return s == Spot::jumpleft || s == Spot::jupmrifht || s == Spot::jumpbetten;
}

// One entry of a coin layout: a row, a pick-up spot, or nothing; then a pause of
// `timedelay` unless the next entry follows in the same frame.
struct CoinEntry {
  enum class Kind { row, pickup, pause } kind;
  int count = 0;
  Shape shape = Shape::line;
  Start start = Start::bettwen;
  Spot spot = Spot::betten;
  float dz = 0.0f;
  bool pauseAfter = true;
};

enum class Then { pause, sameFrame };

constexpr CoinEntry row(int count, Shape shape, Start start, float dz, Then then = Then::pause) {
  return {CoinEntry::Kind::row, count, shape, start, Spot::betten, dz, then == Then::pause};
}
constexpr CoinEntry pickup(Spot spot, float dz, Then then = Then::pause) {
  return {CoinEntry::Kind::pickup, 0, Shape::line, Start::bettwen, spot, dz, then == Then::pause};
}
constexpr CoinEntry pauseOnly() {
  return {CoinEntry::Kind::pause};
}

struct CoinLayout {
  int size;
  std::array<CoinEntry, 11> entries;
  std::span<const CoinEntry> view() const { return {entries.data(), static_cast<size_t>(size)}; }
};

constexpr Shape line = Shape::line, lef = Shape::backtolef, righ = Shape::backtoright, up = Shape::up;
constexpr Start L = Start::left, M = Start::bettwen, R = Start::right;
constexpr Start Lup = Start::leftup, Mup = Start::betwenup, Rup = Start::rightup;
constexpr Then same = Then::sameFrame;

// The layouts of patterns 1 to 15, drawn to fit their obstacles.
constexpr std::array<CoinLayout, 15> kLayouts{{
    {6,
     {row(3, line, M, -6), row(3, righ, M, 0), row(5, line, R, 6), row(3, lef, R, 16), row(8, up, L, 35),
      row(8, up, Rup, 45)}},
    {6,
     {row(5, line, M, 0), row(5, line, L, 31), row(3, lef, M, 25), row(8, up, M, 10), row(8, line, R, 0),
      pickup(Spot::righ, 0, same)}},
    {3, {row(8, line, Lup, 25), row(15, line, R, 0), row(8, line, Rup, 50)}},
    {6,
     {row(8, up, Mup, 19), row(6, line, Mup, 6), row(6, line, Mup, 46), row(8, up, Rup, 19), row(8, up, Lup, 19),
      pickup(Spot::jumpupbetten, 26, same)}},
    {6,
     {row(4, line, M, 15), row(4, line, L, 15), row(10, line, R, 3), row(8, up, R, 25), pickup(Spot::betten, 18, same),
      row(8, line, L, 40)}},
    {7,
     {row(8, line, Mup, 10), row(8, up, Rup, 10), row(8, up, Lup, 10), row(8, line, Mup, 40), row(8, up, Rup, 44),
      row(8, up, Lup, 44), pickup(Spot::jumpupbetten, 50, same)}},
    {4, {row(5, line, M, 20), row(10, line, R, 35), row(12, line, L, 35), pickup(Spot::betten, 26, same)}},
    {5, {row(3, line, L, 20), row(3, line, R, 20), pauseOnly(), row(8, up, M, 25), pickup(Spot::betten, 26, same)}},
    {5,
     {row(3, line, L, 20), row(3, line, R, 20), row(3, line, M, 6), row(8, up, M, 25), pickup(Spot::betten, 26, same)}},
    {5, {row(3, line, M, 20), row(3, righ, L, 6), pickup(Spot::betten, 26), row(8, line, L, 30), row(8, line, R, 30)}},
    {3, {row(4, line, M, 10), row(8, up, M, 18), row(8, line, L, 50)}},
    {3, {row(3, line, L, 11), row(8, line, M, 40), row(8, up, M, 24, same)}},
    {4, {row(4, line, Mup, 30), row(3, lef, M, 6), pickup(Spot::jumpupbetten, 40), row(8, up, M, -6, same)}},
    {8,
     {row(4, line, R, 34), row(3, lef, R, 42), row(4, line, L, 34), row(8, line, M, 48), row(3, righ, L, 42),
      row(3, line, Rup, 4), row(3, line, Lup, 4), row(3, line, Rup, 4)}},
    {11,
     {row(3, line, M, -4), row(3, lef, M, 1), row(3, line, L, 8), row(3, righ, L, 12), row(3, line, M, 18),
      row(3, righ, M, 22), row(6, line, R, 28), row(3, lef, R, 38), row(3, line, M, 44, same),
      pickup(Spot::lef, 50, same)}},
}};

// The coin groups laid 16 ahead of the character after a reset, one drawn at random.
constexpr std::array<CoinLayout, 6> kGroupsAfterReset{{
    {3, {row(5, line, R, 0), row(5, line, M, 0), row(5, line, L, 0)}},
    {2, {row(5, line, R, 0), row(5, line, L, 0)}},
    {2, {row(5, line, M, 0), row(5, line, L, 0)}},
    {2, {row(5, line, M, 0), row(5, line, R, 0)}},
    {2, {row(8, up, M, 0), row(8, line, R, 0)}},
    {3, {row(8, up, M, 0), row(8, up, L, 0), row(8, up, R, 0)}},
}};

// The tunnel's rows, from the tunnel's near end.
constexpr std::array<float, 3> kTunnelRows{27.0f, 44.0f, 59.0f};
constexpr float kTunnelRowsAgain = 10.0f;

// An arc rises by one per coin to its middle and comes down as it rose.
constexpr float arcHeight(int k, int n) {
  return static_cast<float>(std::min(k, n - 1 - k));
}

}  // namespace

vq::Routine Makesupway::Createitem(int value, float tranformz, stylecreatecoin style,
                                   stylecreatecoinposisition styleposison) {
  co_await vq::nextFrame();
  tranformcoin.z = tranformz;
  if (styleposison != Start::foritemfle) {
    const vq::Vec3 start = kRowStarts[static_cast<size_t>(styleposison)];
    tranformcoin.x = start.x;
    tranformcoin.y = start.y;
  }
  switch (style) {
    case Shape::line:
      for (int k = 0; k < value; ++k) {
        createCoin(tranformcoin);
        tranformcoin.z += kRowStep;
      }
      break;
    case Shape::backtolef:
    case Shape::backtoright: {
      const float dx = style == Shape::backtolef ? -kDiagonalStep : kDiagonalStep;
      for (int k = 0; k < kDiagonalCoins; ++k) {
        createCoin(tranformcoin);
        tranformcoin.z += kRowStep;
        tranformcoin.x += dx;
      }
      break;
    }
    case Shape::up: {
      const float base = tranformcoin.y;
      for (int k = 0; k < value; ++k) {
        tranformcoin.y = base + arcHeight(k, value);
        createCoin(tranformcoin);
        tranformcoin.z += kArcStep;
      }
      tranformcoin.y = base;
      break;
    }
  }
}

vq::Routine Makesupway::createallitem(float transformz, createitemposition stylecreate) {
  const auto spot = static_cast<size_t>(stylecreate);
  tranformitem = {kSpotX[spot], keepsHeight(stylecreate) ? tranformitem.y : kSpotY[spot], transformz};
  constexpr int kDraws = 16;
  const int r = world().random().range(0, kDraws);
  if (r < kPickupKinds)
    if (vq::SceneObject* item = createPickup(static_cast<Pickup>(r), tranformitem)) remember(ManagerAllitem, *item);
  co_await vq::nextFrame();
}

vq::Routine Makesupway::Createcoinformap(int map, float tranormzz) {
  if (map < 1 || map > static_cast<int>(kLayouts.size())) co_return;
  for (const CoinEntry& e : kLayouts[static_cast<size_t>(map - 1)].view()) {
    if (e.kind == CoinEntry::Kind::row) startRoutine(Createitem(e.count, tranormzz + e.dz, e.shape, e.start));
    if (e.kind == CoinEntry::Kind::pickup) startRoutine(createallitem(tranormzz + e.dz, e.spot));
    if (e.pauseAfter) co_await vq::wait(timedelay);
  }
}

vq::Routine Makesupway::CreateCoinWenDie(float ztranform) {
  const int r = world().random().range(0, static_cast<int>(kGroupsAfterReset.size()));
  const std::span<const CoinEntry> rows = kGroupsAfterReset[static_cast<size_t>(r)].view();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) co_await vq::wait(timedelay);
    startRoutine(Createitem(rows[i].count, ztranform, rows[i].shape, rows[i].start));
  }
}

vq::Routine Makesupway::CreaTeCoinInmap5() {
  if (!ismakecoin) co_return;
  ismakecoin = false;
  for (size_t i = 0; i < kTunnelRows.size(); ++i) {
    if (i > 0) co_await vq::wait(timedelay);
    if (const vq::SceneObject* tunnel = Map4.get())
      startRoutine(Createitem(3, tunnel->position().z + kTunnelRows[i], Shape::line, Start::bettwen));
  }
  co_await vq::wait(kTunnelRowsAgain);
  ismakecoin = true;
}

void Makesupway::fillCoinPool() {
  // Behind the start line, out of everyone's way; destroyed in the frame they are made,
  // before any of them starts, so that they draw no random numbers either.
  constexpr int kAcross = 8;
  const auto behind = [](int i) {
    return vq::Vec3(-6.0f + 1.5f * static_cast<float>(i % kAcross), 19.0f, -200.0f - static_cast<float>(i / kAcross));
  };
  for (int i = 0; i < kCoinPool; ++i) createCoin(behind(i));
  for (int i = 0; i < kPickupKinds * kPickupPool; ++i)
    if (vq::SceneObject* item = createPickup(static_cast<Pickup>(i % kPickupKinds), behind(kCoinPool + i)))
      remember(ManagerAllitem, *item);
  // The sparkles that taken coins leave on the character.
  ObjectList sparkles;
  Playermuving* player = world().instance<Playermuving>();
  if (const vq::SceneObject* sparkle = player ? player->destroicoin.get() : nullptr)
    for (int i = 0; i < kSparklePool; ++i)
      sparkles.push_back(&world().instantiate(*sparkle, player->object().position(), vq::Quat(), &player->object()));
  for (ObjectList* list : {&ManagerAllcoin, &ManagerAllitem, &sparkles}) {
    for (const vq::ObjectRef& ref : *list)
      if (vq::SceneObject* o = ref.get()) world().destroy(*o);
    list->clear();
  }
}

vq::SceneObject* Makesupway::createCoin(vq::Vec3 at) {
  const vq::SceneObject* from = makeitemcoin.get();
  if (!from) return nullptr;
  vq::SceneObject& coin = world().instantiate(*from, at, object().rotation());
  remember(ManagerAllcoin, coin);
  return &coin;
}

vq::SceneObject* Makesupway::createPickup(Pickup kind, vq::Vec3 at) {
  const std::array<const vq::ObjectRef*, 8> templates{&makeitemx2coin,  &makeitemnhay, &makeitemhutcoin, &makeitembay,
                                                      &makeitembaylong, &makeitemkey,  &makeitembox,     &makeitemvan};
  const vq::SceneObject* from = templates[static_cast<size_t>(kind)]->get();
  return from ? &world().instantiate(*from, at, object().rotation()) : nullptr;
}

void Makesupway::remember(ObjectList& list, vq::SceneObject& o) {
  if (list.size() == list.capacity()) std::erase_if(list, [](const vq::ObjectRef& ref) { return !ref; });
  list.push_back(&o);
}
