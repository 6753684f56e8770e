// The cross-promotion banners: the list of the publisher's other games, their icons and
// one button per game in every banner container.
#include <string>
#include <utility>

#include "core/Button.h"
#include "core/Http.h"
#include "core/Log.h"
#include "core/UiRect.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "online/GetmyJson.h"

vq::RoutineOf<bool> GetmyJson::Fetshmbannersdata(bool type, std::string url) {
  BannerListFetch primary = co_await fetchBannerList(url);
  if (primary.ok) co_return true;
  // Only a failed request tries the fallback (an empty one is no address); a list the
  // primary gave and that fails to read is not retried. Either way the whole of it is one
  // line of the log.
  if (type && !primary.answered && !Banners_jsonUrlbackup.empty()) {
    const BannerListFetch fallback = co_await fetchBannerList(Banners_jsonUrlbackup);
    vq::log("Error .. ", url, ": ", primary.error, "; fallback ", Banners_jsonUrlbackup, ": ",
            fallback.ok ? "its list kept, not drawn this run" : fallback.error);
  } else {
    vq::log("Error .. ", url, ": ", primary.error);
  }
  co_return false;
}

vq::RoutineOf<GetmyJson::BannerListFetch> GetmyJson::fetchBannerList(std::string url) {
  vq::Http* http = world().services().http;
  if (!http) co_return BannerListFetch{.error = "no network"};
  const vq::HttpText reply = co_await http->getText(url);
  if (!reply.ok) co_return BannerListFetch{.error = reply.error};
  BannerListFetch fetch{.answered = true};
  fetch.ok = readBannerList(reply.body, Allmbannersgame, fetch.error);
  co_return fetch;
}

vq::Routine GetmyJson::GetmbannersIcons() {
  vq::Http* http = world().services().http;
  if (!http) co_return;
  // By index: the list is not touched meanwhile, but an entry may not outlive an await.
  for (size_t i = 0; i < Allmbannersgame.size(); ++i) {
    const vq::HttpPicture icon = co_await http->getImage(Allmbannersgame[i].urlimage_banner_myads);
    if (!icon.ok) {
      vq::log("Error .. ", Allmbannersgame[i].urlimage_banner_myads, ": ", icon.error);
      continue;
    }
    Allmbannersgame[i].mbannersIcon = icon.body;
  }
  DrawUI();
}

void GetmyJson::DrawUI() {
  const vq::SceneObject* original = buttonTemplate.get();
  if (!original) return;
  for (const vq::ObjectRef& ref : mbannercontent) {
    vq::SceneObject* container = ref.get();
    if (!container) continue;
    for (size_t k = 0; k < Allmbannersgame.size(); ++k) {
      const mbannersdtatajson& entry = Allmbannersgame[k];
      vq::SceneObject& button = world().instantiate(*original, container->position(), container->rotation(), container);
      // A row centred in the container.
      const float step = original->get<vq::UiRect>() ? original->get<vq::UiRect>()->size.x * 1.1f : 0.0f;
      const float centre = 0.5f * static_cast<float>(Allmbannersgame.size() - 1);
      button.setLocalPosition(vq::Vec3((static_cast<float>(k) - centre) * step, 0.0f, 0.0f));
      const auto parts = button.children();
      if (!parts.empty())
        if (auto* icon = parts[0]->get<vq::Image>()) icon->picture = entry.mbannersIcon;
      if (parts.size() > 1) {
        if (!entry.show_title_myads) {
          parts[1]->setActive(false);
        } else if (auto* title = parts[1]->get<vq::Label>()) {
          title->text = entry.title_banner_myads;
        }
      }
      if (auto* click = button.get<vq::Button>()) click->addListener([this, k] { ItemClicked(static_cast<int>(k)); });
    }
  }
  for (const vq::ObjectRef* panel : {&bannerpanel, &bannerpanelshop})
    if (vq::SceneObject* shown = panel->get()) shown->setActive(true);
}

void GetmyJson::ItemClicked(int itemIndex) {
  if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= Allmbannersgame.size()) return;
  const std::string& link = Allmbannersgame[static_cast<size_t>(itemIndex)].link_banner_myads;
  vq::log("name ", link);
  OpenURL(link);
}
