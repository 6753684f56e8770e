#pragma once
// Where the scene's online controller fetches its configuration from, and the promoted
// app's text file, kept across scene loads. Empty by default: the game is offline and
// asks nothing of the network.
#include <string>

struct ConfigAddresses {
  std::string json_URL;
  std::string urlbackup;
  std::string txtFileLink;
};
