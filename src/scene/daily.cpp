/*
 * Builds the daily-rewards screen, hidden at first: a dimmed cover on its own canvas, a board, a
 * card per day and two buttons. The DailyRewards service supplies the day count and reward names
 * at build time. The cards, the line below them and the claim button go to the DailyRewardsPanel
 * on the cover; presses go to the menu controller, which also receives the cover.
 */
#include "scene/daily.h"

#include <algorithm>
#include <string>

#include "core/Button.h"
#include "core/Canvas.h"
#include "core/DailyRewards.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "scene/panel_kit.h"
#include "ui/DailyRewardsPanel.h"
#include "ui/UImanager.h"

namespace {
using vq::Colour;
using vq::Vec2;

constexpr int kDailyOrder = 30;  // over the main menu
constexpr Colour kBoard{0.08f, 0.1f, 0.2f, 1.0f};
constexpr Vec2 kBoardSize{1000.0f, 1500.0f};
// Four cards and three gaps take 940 of the board's 1000; a fifth in the row would not fit.
constexpr Vec2 kDayCard{220.0f, 340.0f};
constexpr float kDayGap = 20.0f;
constexpr int kDaysInARow = 4;

// A day's card: its number, its reward and its state, in centred rows of four.
DailyRewardsPanel::DayCard dayCard(vq::World& world, vq::SceneObject& board, int day, int days,
                                   const vq::DailyReward& reward) {
  // Days count from 1, and a short last row is centred by its own width. With 7 days, day 6 has
  // row 1 and column 1; its row holds 3 cards and is 700 wide, so x is -350 + 110 + 240 = 0 and y
  // is 340 - 360 = -20.
  const int row = (day - 1) / kDaysInARow, column = (day - 1) % kDaysInARow;
  const int inRow = std::min(kDaysInARow, days - row * kDaysInARow);
  const float rowWidth = static_cast<float>(inRow) * kDayCard.x + static_cast<float>(inRow - 1) * kDayGap;
  const Vec2 at(-rowWidth / 2 + kDayCard.x / 2 + static_cast<float>(column) * (kDayCard.x + kDayGap),
                340.0f - static_cast<float>(row) * (kDayCard.y + kDayGap));
  vq::SceneObject& o = widget(world, "day" + std::to_string(day), board, Vec2(0.5f), kDayCard, at);
  DailyRewardsPanel::DayCard card;
  card.face = &shape(o, Colour(1.0f), 28.0f);
  vq::SceneObject& number = widget(world, "number", o, Vec2(0.5f, 1.0f), Vec2(kDayCard.x, 70.0f), Vec2(0, -50));
  text(number, 48.0f).text = "DAY " + std::to_string(day);
  vq::SceneObject& what = widget(world, "reward", o, Vec2(0.5f), Vec2(kDayCard.x - 24.0f, 110.0f), Vec2(0, -10));
  vq::Label& words = text(what, 40.0f);
  words.text = reward.name;
  words.wrap = true;
  vq::SceneObject& state = widget(world, "state", o, Vec2(0.5f, 0.0f), Vec2(kDayCard.x, 60.0f), Vec2(0, 45));
  card.state = &text(state, 38.0f);
  return card;
}
}  // namespace

void buildDailyRewards(vq::World& world, UImanager& menus) {
  vq::SceneObject& canvas = world.create("dailycanvas");
  canvas.add<vq::Canvas>().sortOrder = kDailyOrder;
  vq::SceneObject& panel = cover(world, "paneldaily", canvas, palette::dim(0.7f));
  vq::SceneObject& board = titledCard(world, "board", panel, kBoardSize, kBoard, "Daily Rewards", 100.0f);

  auto& view = panel.add<DailyRewardsPanel>();
  // Without the service the board has its title and buttons but no cards. Index 0 holds day 1.
  if (vq::DailyRewards* rewards = world.services().dailyRewards)
    for (int day = 1; day <= rewards->dayCount(); ++day)
      view.cards.push_back(dayCard(world, board, day, rewards->dayCount(), rewards->reward(day)));

  // Leaves room for two rows of cards, the second ending at -20 - 170 = -190. A ninth day would
  // start a row centred at -380, across this line.
  vq::SceneObject& next = widget(world, "nextclaim", board, Vec2(0.5f), Vec2(900.0f, 90.0f), Vec2(0, -300));
  view.nextclaim = &text(next, 56.0f);
  vq::Button& claim = button(world, "btnclaim", board, Vec2(0.5f), Vec2(560.0f, 160.0f), Vec2(0, -470), "CLAIM",
                             ButtonLook::plain(palette::kGreen));
  claim.addListener(menus, "claimDailyReward");
  view.btnclaim = &claim;
  button(world, "btncloseday", board, Vec2(0.5f), Vec2(420.0f, 130.0f), Vec2(0, -630), "CLOSE",
         ButtonLook::plain(palette::kRed))
      .addListener(menus, "closeDailyRewards");
  panel.setActive(false);
  menus.paneldaily = &panel;
}
