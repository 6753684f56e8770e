#pragma once
// The player's progress and belongings. Nothing is kept here: every getter reads the
// world's preference store and every setter writes it, so a change is saved as soon as
// the setter returns.
//
// The game's keys, integers unless marked as strings, with their first-install value
// ("-": not written until used) and what a setter does. Kept by this class:
//   coin                          coins                     0          adds
//   key                           keys                      0          adds
//   coinmuving                    best score                0 at every start, keeps the higher
//   van                           hoverboards               0          adds
//   setting                       sound: 1 on, 0 off        1          sets
//   fly                           headstarts                0          adds
//   itemfly, giay, magnet, x2     power-up levels           0          adds
//   vanchinh                      board owned               1          sets
//   vantron, vancamap             boards owned              0          sets
//   selectedvan (string)          board in use              "vanchinh" sets
//   nvchinh, nvgau                characters owned          0          sets
//   nvgirl                        character owned           1          sets
//   santa                         character owned           -          sets
//   nowcharacter (string)         character in use          "nvgirl"   sets
//   boxes                         mystery boxes owed        -          adds
//   notificationnum, notificationmid                        -          sets
// Written by other parts of the game, listed so that no key is used twice:
//   hd, hashidd, firstStart, firstStartgdbr
//   canshowrateus, israting, myrateusbtn          the rate-us prompt
//   banercode, fulladscode, videoadscode, onoffadmob, mydowanloadadsapp   adverts
//   MY_REWARD_KEY                                 the daily rewards
//   dailybox                      daily boxes owed, from before boxes: added to it at start
#include <string>
#include <string_view>

#include "core/Component.h"

namespace vq {
class PreferenceStore;
}

// The live store is world().instance<managerdata>().
class managerdata : public vq::ComponentOf<managerdata>, public vq::LiveInstance<managerdata> {
 public:
  // Writes the first-install value of every missing key and resets the best score.
  void onCreate() override;

  int Getcoin() const;
  void savecoin(int coin);
  int getkey() const;
  void savekey(int value);
  int getmuving() const;
  // Stores maxmuving only when it beats the best score.
  void savemuving(int maxmuving);
  int getvan() const;
  void savevan(int value);
  int getsetting() const;
  void savesetting(int value);
  int GetFly() const;
  void SaveFly(int value);
  // Mystery boxes given and not opened yet.
  int GetBoxes() const;
  void SaveBoxes(int value);

  int GetDataItemFly() const;
  void SaveDataItemFly(int value);
  int GetDataItemGiay() const;
  void SaveDataItemGiay(int value);
  int GetDataItemMagnet() const;
  void SaveDataItemMagnet(int value);
  int GetDataItemX2() const;
  void SaveDataItemX2(int value);

  int Getvanchinh() const;
  void Savevanchinh(int value);
  int Getvantron() const;
  void Savevantron(int value);
  int Getvancamap() const;
  void Savevancamap(int value);
  std::string Getvanuser() const;
  void Savevanuser(std::string value);

  int GetCharacternvchinh() const;
  void SetCharacternvchinh(int value);
  int GetCharacternvgirl() const;
  void SetCharacternvgirl(int value);
  int GetCharacternvGau() const;
  void SetCharacternvGau(int value);
  int GetCharactersaNta() const;
  void SetCharactersaNta(int value);
  std::string Getnowcharacter() const;
  void Setnowcharacter(std::string value);

  int getnotification() const;
  void savenotification(int value);
  int getnotificationid() const;
  void savenotificationid(int value);

  // The price of a power-up's next level; 0 past the last level.
  static int Getprice(int valuelv);

 private:
  vq::PreferenceStore& prefs() const;
  int read(std::string_view key) const;
  void add(std::string_view key, int delta);
  void createIfMissing(std::string_view key, int value);
  void createIfMissing(std::string_view key, std::string_view value);
};
