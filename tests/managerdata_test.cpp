/*
 * Checks how the player's saved progress is read, written and spent. A managerdata component finds
 * its preference store through the world's services, so the store has to be set there before the
 * component is created, which already writes to it. Most tests put values straight into an
 * in-memory store that notes each write, call the component, and compare both the values and the
 * writes. Purchases go through buy, which takes the coins and runs a grant callback as one step.
 * The last test uses a store on disk and reopens it to see what was really kept.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/World.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "progress/Purchase.h"
#include "progress/managerdata.h"

namespace {

using Values = vq::MemoryPreferenceStore::Values;

// Notes every write and flush, so that a test can tell "wrote the same value" from
// "wrote nothing".
class RecordingStore : public vq::MemoryPreferenceStore {
 public:
  std::vector<std::string> writes;

  void setInt(std::string_view key, int value) override {
    // Numbers are noted bare and strings in quotes, so writing 5 and writing "5" can be told
    // apart.
    writes.push_back(std::string(key) + "=" + std::to_string(value));
    MemoryPreferenceStore::setInt(key, value);
  }
  void setString(std::string_view key, std::string_view value) override {
    writes.push_back(std::string(key) + "=\"" + std::string(value) + "\"");
    MemoryPreferenceStore::setString(key, value);
  }
  void flush() override { writes.push_back("flush"); }
};

// The store is declared before the world, so it is still there while the world and its components
// are destroyed. Each test gets a new fixture and therefore an empty store.
struct ManagerdataTest : ::testing::Test {
  RecordingStore store;
  vq::World world;

  void SetUp() override { world.services().prefs = &store; }

  managerdata& create() { return world.create("managerdata").add<managerdata>(); }
};

// One board and one character are owned from the start, and they are the selected ones. The keys
// for santa and the notifications are absent on purpose: creation does not write them.
const Values kFirstInstall = {
    {"key", 0},        {"coin", 0},
    {"coinmuving", 0}, {"van", 0},
    {"setting", 1},    {"fly", 0},
    {"itemfly", 0},    {"giay", 0},
    {"magnet", 0},     {"x2", 0},
    {"vanchinh", 1},   {"vantron", 0},
    {"vancamap", 0},   {"selectedvan", "vanchinh"},
    {"nvchinh", 0},    {"nvgirl", 1},
    {"nvgau", 0},      {"nowcharacter", "nvgirl"},
};

TEST_F(ManagerdataTest, FreshInstallHoldsTheFirstInstallValues) {
  managerdata& data = create();

  EXPECT_EQ(store.values(), kFirstInstall);
  EXPECT_EQ(world.instance<managerdata>(), &data);
  // Characters and notifications not written at install read as nothing.
  EXPECT_EQ(data.GetCharactersaNta(), 0);
  EXPECT_EQ(data.getnotification(), 0);
  EXPECT_EQ(data.getnotificationid(), 0);
  // Saved, then the best score starts the session at 0 and is saved again.
  ASSERT_GE(store.writes.size(), 3u);
  // Only the last three writes are fixed, so the order in which the defaults before them are
  // written stays free.
  EXPECT_EQ(std::vector<std::string>(store.writes.end() - 3, store.writes.end()),
            (std::vector<std::string>{"flush", "coinmuving=0", "flush"}));
}

// A stored 0 is a value and not a gap: nvgirl stays 0 here although a first install would make it
// 1.
TEST_F(ManagerdataTest, CreationKeepsStoredValuesAndFillsOnlyTheGaps) {
  // Each group has gaps both before and after keys that hold what a player had.
  const Values before = {
      {"coin", 300},
      {"coinmuving", 900},
      {"setting", 0},
      {"fly", 2},
      {"itemfly", 2},
      {"magnet", 3},
      {"vantron", 1},
      {"selectedvan", "vantron"},
      {"nvgirl", 0},
      {"nvgau", 1},
      {"nowcharacter", "nvgau"},
      {"santa", 1},
      {"hd", 1},
  };
  for (const auto& [key, value] : before) {
    // The store keeps a value's type along with it, so each one has to go in through the setter
    // for its own type.
    if (const int* number = std::get_if<int>(&value)) {
      store.setInt(key, *number);
    } else {
      store.setString(key, std::get<std::string>(value));
    }
  }

  create();

  // The best score is the one stored value that changes, from 900 to 0, as each creation starts a
  // new session. Keys outside the first-install set, santa and hd, pass through untouched.
  const Values expected = {
      {"key", 0},        {"coin", 300},
      {"coinmuving", 0}, {"van", 0},
      {"setting", 0},    {"fly", 2},
      {"itemfly", 2},    {"giay", 0},
      {"magnet", 3},     {"x2", 0},
      {"vanchinh", 1},   {"vantron", 1},
      {"vancamap", 0},   {"selectedvan", "vantron"},
      {"nvchinh", 0},    {"nvgirl", 0},
      {"nvgau", 1},      {"nowcharacter", "nvgau"},
      {"santa", 1},      {"hd", 1},
  };
  EXPECT_EQ(store.values(), expected);
}

// The offer has to be strictly greater, so an equal score causes no write. The negative pair shows
// that the comparison is with the stored value and not with 0. No flush follows a better score
// either, as the list of writes would show it.
TEST_F(ManagerdataTest, SavemuvingStoresOnlyABetterScore) {
  struct Case {
    int stored;
    int offered;
    int kept;
    std::vector<std::string> writes;
  };
  const Case cases[] = {
      {150, 120, 150, {}},
      {150, 150, 150, {}},
      {100, 120, 120, {"coinmuving=120"}},
      {-20, -10, -10, {"coinmuving=-10"}},
  };
  managerdata& data = create();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " stored, " << c.offered << " offered");
    store.setInt("coinmuving", c.stored);
    // Setting the stored value above was itself noted as a write and has to be dropped.
    store.writes.clear();

    data.savemuving(c.offered);

    EXPECT_EQ(store.writes, c.writes);
    EXPECT_EQ(data.getmuving(), c.kept);
  }
}

// Every integer of the game: its key, how it is read, how it is written, and whether
// the write adds to what is stored or replaces it.
struct IntegerField {
  const char* key;
  int (managerdata::*get)() const;
  void (managerdata::*save)(int);
  bool adds;
};

// Amounts that are gathered and spent add up, while settings, ownership marks and notification
// values are replaced. The best score is not in the table because savemuving follows its own rule.
const IntegerField kIntegerFields[] = {
    {"coin", &managerdata::Getcoin, &managerdata::savecoin, true},
    {"key", &managerdata::getkey, &managerdata::savekey, true},
    {"van", &managerdata::getvan, &managerdata::savevan, true},
    {"fly", &managerdata::GetFly, &managerdata::SaveFly, true},
    {"itemfly", &managerdata::GetDataItemFly, &managerdata::SaveDataItemFly, true},
    {"giay", &managerdata::GetDataItemGiay, &managerdata::SaveDataItemGiay, true},
    {"magnet", &managerdata::GetDataItemMagnet, &managerdata::SaveDataItemMagnet, true},
    {"x2", &managerdata::GetDataItemX2, &managerdata::SaveDataItemX2, true},
    {"setting", &managerdata::getsetting, &managerdata::savesetting, false},
    {"vanchinh", &managerdata::Getvanchinh, &managerdata::Savevanchinh, false},
    {"vantron", &managerdata::Getvantron, &managerdata::Savevantron, false},
    {"vancamap", &managerdata::Getvancamap, &managerdata::Savevancamap, false},
    {"nvchinh", &managerdata::GetCharacternvchinh, &managerdata::SetCharacternvchinh, false},
    {"nvgirl", &managerdata::GetCharacternvgirl, &managerdata::SetCharacternvgirl, false},
    {"nvgau", &managerdata::GetCharacternvGau, &managerdata::SetCharacternvGau, false},
    {"santa", &managerdata::GetCharactersaNta, &managerdata::SetCharactersaNta, false},
    {"notificationnum", &managerdata::getnotification, &managerdata::savenotification, false},
    {"notificationmid", &managerdata::getnotificationid, &managerdata::savenotificationid, false},
};

TEST_F(ManagerdataTest, IntegerFieldsReadAndWriteTheStoreDirectly) {
  managerdata& data = create();
  for (const IntegerField& field : kIntegerFields) {
    SCOPED_TRACE(field.key);
    // A value put in the store behind the component's back is what it reads.
    store.setInt(field.key, 300);
    EXPECT_EQ((data.*field.get)(), 300);

    (data.*field.save)(-500);

    // Adding has no floor: spending more than is there goes below zero.
    const int expected = field.adds ? -200 : -500;
    // From 300, saving -500 leaves 300 - 500 = -200 in a field that adds and -500 in one that
    // replaces.
    EXPECT_EQ(store.getInt(field.key), expected);
    EXPECT_EQ((data.*field.get)(), expected);
  }
}

// Signed overflow is undefined in C++, so a plain int addition in savecoin would not guarantee
// this result.
TEST_F(ManagerdataTest, AddingPastTheIntRangeWrapsAround) {
  managerdata& data = create();
  store.setInt("coin", INT_MAX);
  data.savecoin(1);
  EXPECT_EQ(data.Getcoin(), INT_MIN);
}

TEST_F(ManagerdataTest, SelectedBoardAndCharacterAreStrings) {
  managerdata& data = create();
  data.Savevanuser("vancamap");
  data.Setnowcharacter("santa");
  EXPECT_EQ(store.getString("selectedvan"), "vancamap");
  EXPECT_EQ(store.getString("nowcharacter"), "santa");
  EXPECT_EQ(data.Getvanuser(), "vancamap");
  EXPECT_EQ(data.Getnowcharacter(), "santa");

  // Anything but a string reads as no choice.
  store.setInt("selectedvan", 2);
  EXPECT_EQ(data.Getvanuser(), "");
}

// The component created last takes over as the instance. Each destroy is followed by a frame, so
// that the removal has been carried out before the instance is looked up.
TEST_F(ManagerdataTest, ManagerIsTheLiveInstanceUntilItGoes) {
  managerdata& first = create();
  managerdata& second = create();
  EXPECT_EQ(world.instance<managerdata>(), &second);

  // Destroying an instance that is no longer the manager leaves the manager alone.
  world.destroy(first.object());
  world.frame(0.016f);
  EXPECT_EQ(world.instance<managerdata>(), &second);

  world.destroy(second.object());
  world.frame(0.016f);
  EXPECT_EQ(world.instance<managerdata>(), nullptr);
}

// Levels 0 to 5 have a price. The extreme values make sure that no level outside that range is
// used to look one up.
TEST(ManagerdataPrice, RisesWithTheLevelAndIsZeroOutsideIt) {
  const std::pair<int, int> prices[] = {{0, 500},    {1, 1500}, {2, 3000}, {3, 10000},   {4, 30000},
                                        {5, 100000}, {6, 0},    {-1, 0},   {INT_MAX, 0}, {INT_MIN, 0}};
  for (const auto& [level, price] : prices) EXPECT_EQ(managerdata::Getprice(level), price) << "level " << level;
}

TEST_F(ManagerdataTest, BuyPaysAndGrantsTogetherOrNotAtAll) {
  struct Case {
    int coins;
    int price;
    bool bought;
    int coinsAfter;
    int levelAfter;
  };
  // The negative price needs a refusal of its own: a balance of 100 covers it, and paying it would
  // add 100 coins.
  const Case cases[] = {
      {1500, 500, true, 1000, 1},
      // A balance equal to the price buys.
      {500, 500, true, 0, 1},
      {499, 500, false, 499, 0},
      // Past the last level an upgrade is free.
      {0, 0, true, 0, 1},
      {100, -100, false, 100, 0},
  };
  managerdata& data = create();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coins << " coins, price " << c.price);
    store.setInt("coin", c.coins);
    // SaveDataItemFly adds to what is stored, so without this the level would grow from case to
    // case.
    store.setInt("itemfly", 0);
    store.writes.clear();
    bool granted = false;

    EXPECT_EQ(buy(data, "itemfly", c.price,
                  [&] {
                    granted = true;
                    data.SaveDataItemFly(1);
                  }),
              c.bought);

    EXPECT_EQ(granted, c.bought);
    EXPECT_EQ(data.Getcoin(), c.coinsAfter);
    EXPECT_EQ(data.GetDataItemFly(), c.levelAfter);
    if (!c.bought) {
      // A refusal must not even write the old balance back, which comparing the values alone would
      // not show.
      EXPECT_TRUE(store.writes.empty()) << testing::PrintToString(store.writes);
    }
  }
}

// The grant changes the selected character before it throws. The caller still gets the exception,
// and afterwards neither that change nor the payment is in the store.
TEST_F(ManagerdataTest, FailingGrantTakesNoCoins) {
  managerdata& data = create();
  store.setInt("coin", 900);
  EXPECT_THROW(buy(data, "nvgau", 500,
                   [&] {
                     data.Setnowcharacter("nvgau");
                     throw std::runtime_error("no such character");
                   }),
               std::runtime_error);
  EXPECT_EQ(data.Getcoin(), 900);
  EXPECT_EQ(data.Getnowcharacter(), "nvgirl");
}

// A balance saved as text cannot be read as coins: it counts as none for the run, and a
// run that picks up no coins leaves it where it is.
TEST(ManagerdataOnDisk, BalanceOfTheOtherTypeOutlivesARunThatAddsNothing) {
  std::string folder = (std::filesystem::temp_directory_path() / "velquor-managerdata-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so it needs the string's own writable buffer,
  // and `folder` then holds the real name.
  ASSERT_TRUE(mkdtemp(folder.data()));
  const std::filesystem::path file = std::filesystem::path(folder) / "prefs.sqlite";
  { vq::SqlitePreferenceStore(file).setString("coin", "500"); }
  {
    // The store that wrote the text is already gone, so this one reads the balance from the file.
    // The block closes it again in turn before the final check.
    vq::SqlitePreferenceStore store(file);
    vq::World world;
    world.services().prefs = &store;
    managerdata& data = world.create("managerdata").add<managerdata>();
    EXPECT_EQ(data.Getcoin(), 0);
    // The text says 500, but the balance counts as 0, so a price of 100 is refused.
    EXPECT_FALSE(buy(data, "van", 100, [] {}));
    // What the end of a run commits when no coin was picked up.
    data.savemuving(0);
    // Storing the sum 0 + 0 here would replace the text with a number, so adding nothing has to
    // leave the key alone.
    data.savecoin(0);
  }
  vq::SqlitePreferenceStore store(file);
  EXPECT_EQ(store.getString("coin"), "500");
  std::filesystem::remove_all(folder);
}

}  // namespace
