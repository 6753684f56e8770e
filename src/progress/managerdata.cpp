/*
 * Reads and writes the player's progress as named values in the world's preference store. Counters
 * go through add, which reads the stored amount and writes the sum, while flags, selections and
 * notification numbers replace what was there. onCreate fills in first-install values, so that
 * later reads of those keys find something. Each read or write reaches the store through prefs(),
 * which throws when the world has none.
 */
#include "progress/managerdata.h"

#include <cstdint>
#include <iterator>
#include <stdexcept>

#include "core/PreferenceStore.h"
#include "core/World.h"

// Runs at every start, yet leaves a returning player's counts and choices alone, because
// createIfMissing skips keys that exist.
void managerdata::onCreate() {
  createIfMissing("key", 0);
  createIfMissing("coin", 0);
  createIfMissing("coinmuving", 0);
  createIfMissing("van", 0);
  createIfMissing("setting", 1);
  createIfMissing("fly", 0);

  createIfMissing("itemfly", 0);
  createIfMissing("giay", 0);
  createIfMissing("magnet", 0);
  createIfMissing("x2", 0);

  createIfMissing("vanchinh", 1);
  createIfMissing("vantron", 0);
  createIfMissing("vancamap", 0);
  createIfMissing("selectedvan", "vanchinh");

  createIfMissing("nvchinh", 0);
  createIfMissing("nvgirl", 1);
  createIfMissing("nvgau", 0);
  createIfMissing("nowcharacter", "nvgirl");
  // Daily boxes were once kept apart: they are owed as any other box.
  if (const int daily = read("dailybox"); daily > 0)
    prefs().batch([&] {
      // Both writes belong to one batch, so the boxes cannot be saved as moved while still owed
      // under the old key. With dailybox 2 and boxes 1, the result is 0 and 3, and the next start
      // finds nothing to move.
      add("boxes", daily);
      prefs().setInt("dailybox", 0);
    });

  prefs().flush();
  // The best score counts for the session only.
  prefs().setInt("coinmuving", 0);
  prefs().flush();
}

int managerdata::Getcoin() const {
  return read("coin");
}
// Takes a change, not a new balance: -300 on 1000 coins leaves 700. No lower limit applies here,
// which is why buy checks the balance before it calls this.
void managerdata::savecoin(int coin) {
  add("coin", coin);
}
int managerdata::getkey() const {
  return read("key");
}
void managerdata::savekey(int value) {
  add("key", value);
}
int managerdata::getmuving() const {
  return read("coinmuving");
}
// An equal or lower score writes nothing: with 900 stored, 900 is ignored and 901 is kept.
void managerdata::savemuving(int maxmuving) {
  if (read("coinmuving") >= maxmuving) return;
  prefs().setInt("coinmuving", maxmuving);
}
int managerdata::getvan() const {
  return read("van");
}
// A signed change like savecoin: with 3 stored, -1 leaves 2.
void managerdata::savevan(int value) {
  add("van", value);
}
int managerdata::getsetting() const {
  return read("setting");
}
// Stored as given; the range of 0 and 1 is up to the caller.
void managerdata::savesetting(int value) {
  prefs().setInt("setting", value);
}
int managerdata::GetFly() const {
  return read("fly");
}
void managerdata::SaveFly(int value) {
  add("fly", value);
}
int managerdata::GetBoxes() const {
  return read("boxes");
}
// The key has no first-install value, so it first appears when a non-zero amount is added, here or
// by onCreate.
void managerdata::SaveBoxes(int value) {
  add("boxes", value);
}

int managerdata::GetDataItemFly() const {
  return read("itemfly");
}
// Takes the levels to add, not the level to reach: 1 on a stored 2 gives 3. No top level is
// enforced here; the other three power-up setters work the same way.
void managerdata::SaveDataItemFly(int value) {
  add("itemfly", value);
}
int managerdata::GetDataItemGiay() const {
  return read("giay");
}
void managerdata::SaveDataItemGiay(int value) {
  add("giay", value);
}
int managerdata::GetDataItemMagnet() const {
  return read("magnet");
}
void managerdata::SaveDataItemMagnet(int value) {
  add("magnet", value);
}
int managerdata::GetDataItemX2() const {
  return read("x2");
}
void managerdata::SaveDataItemX2(int value) {
  add("x2", value);
}

int managerdata::Getvanchinh() const {
  return read("vanchinh");
}
// Replaces the flag instead of adding to it, so granting the same board twice still reads 1.
void managerdata::Savevanchinh(int value) {
  prefs().setInt("vanchinh", value);
}
int managerdata::Getvantron() const {
  return read("vantron");
}
void managerdata::Savevantron(int value) {
  prefs().setInt("vantron", value);
}
int managerdata::Getvancamap() const {
  return read("vancamap");
}
void managerdata::Savevancamap(int value) {
  prefs().setInt("vancamap", value);
}
std::string managerdata::Getvanuser() const {
  return prefs().getString("selectedvan");
}
// Ownership is not looked up here: the caller decides whether the player may use this board.
// Setnowcharacter works the same way for characters.
void managerdata::Savevanuser(std::string value) {
  prefs().setString("selectedvan", value);
}

int managerdata::GetCharacternvchinh() const {
  return read("nvchinh");
}
void managerdata::SetCharacternvchinh(int value) {
  prefs().setInt("nvchinh", value);
}
int managerdata::GetCharacternvgirl() const {
  return read("nvgirl");
}
void managerdata::SetCharacternvgirl(int value) {
  prefs().setInt("nvgirl", value);
}
int managerdata::GetCharacternvGau() const {
  return read("nvgau");
}
void managerdata::SetCharacternvGau(int value) {
  prefs().setInt("nvgau", value);
}
int managerdata::GetCharactersaNta() const {
  return read("santa");
}
void managerdata::SetCharactersaNta(int value) {
  prefs().setInt("santa", value);
}
std::string managerdata::Getnowcharacter() const {
  return prefs().getString("nowcharacter");
}
void managerdata::Setnowcharacter(std::string value) {
  prefs().setString("nowcharacter", value);
}

int managerdata::getnotification() const {
  return read("notificationnum");
}
void managerdata::savenotification(int value) {
  prefs().setInt("notificationnum", value);
}
int managerdata::getnotificationid() const {
  return read("notificationmid");
}
void managerdata::savenotificationid(int value) {
  prefs().setInt("notificationmid", value);
}

// valuelv indexes the table: 0 costs 500, 5 costs 100000, and 6 or -1 gives 0. That 0 means there
// is nothing to sell, but buy accepts a price of 0, so callers must test for it first.
int managerdata::Getprice(int valuelv) {
  constexpr int kPrices[] = {500, 1500, 3000, 10000, 30000, 100000};
  return valuelv >= 0 && valuelv < static_cast<int>(std::size(kPrices)) ? kPrices[valuelv] : 0;
}

// Looks the store up on each call, so callers get a usable reference or an exception, never a null
// to test.
vq::PreferenceStore& managerdata::prefs() const {
  vq::PreferenceStore* store = world().services().prefs;
  if (!store) throw std::logic_error("managerdata needs the world's preference store");
  return *store;
}

int managerdata::read(std::string_view key) const {
  return prefs().getInt(key);
}

// Amounts have no bounds; a sum past the int range wraps around instead of being undefined.
void managerdata::add(std::string_view key, int delta) {
  // Adding nothing writes nothing: a value the store cannot read as a number stays.
  if (delta == 0) return;
  // Unsigned sums wrap by definition, and a negative delta still works: 5 plus -2 gives 3. At the
  // edge, 2147483647 plus 1 is stored as -2147483648.
  const auto sum = static_cast<uint32_t>(read(key)) + static_cast<uint32_t>(delta);
  prefs().setInt(key, static_cast<int>(sum));
}

// Tests for presence, not for 0: sound switched off is a stored 0 and must not return to 1 at the
// next start.
void managerdata::createIfMissing(std::string_view key, int value) {
  if (!prefs().hasKey(key)) prefs().setInt(key, value);
}

// String literals pick this overload, since they convert to a string_view and not to an int.
void managerdata::createIfMissing(std::string_view key, std::string_view value) {
  if (!prefs().hasKey(key)) prefs().setString(key, value);
}
