#include "run/Manageritem.h"

void Manageritem::onCreate() {
  mngitem = this;
  DeleteAllItemWendie();
}

void Manageritem::onDestroy() {
  if (mngitem == this) mngitem = nullptr;
}

void Manageritem::DeleteAllItemWendie() {
  giay = x2coin = hutcoin = baycoin = van = baylongcoin = usingbayitembuy = false;
}
