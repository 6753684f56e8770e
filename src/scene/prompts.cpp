/*
 * Builds the prompts as dialogs on one canvas. dialog() makes a hidden panel with its board, title
 * and words; the prompt's builder then adds buttons and stores the panel in a field of UImanager
 * or GetmyJson, through which it can be shown later. Buttons call a controller's method by name or
 * run a lambda, and the lambdas that need GetmyJson look it up at the press. The order in
 * buildPrompts matters: the settings' buttons come last because they copy a reference that
 * consentPanel sets.
 */
#include "scene/prompts.h"

#include <string_view>

#include "core/Button.h"
#include "core/Canvas.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "online/online.h"
#include "scene/panel_kit.h"
#include "ui/UImanager.h"

namespace {
using vq::Colour;
using vq::Vec2;

constexpr int kPromptsOrder = 50;  // over the menus, the settings and the results
constexpr std::string_view kPrivacyPolicy = "https://velquor.game/privacy";
constexpr Colour kBackdrop = palette::dim(0.7f);
constexpr Colour kBoard{0.08f, 0.1f, 0.2f, 1.0f};
using palette::kGrey;
constexpr Vec2 kBoardSize{940.0f, 1200.0f};
constexpr Vec2 kButton{600.0f, 150.0f};
// The buttons' rows on a board, from the top one down.
constexpr float kRows[] = {40.0f, -140.0f, -320.0f};
// The close button at the board's foot, below the rows.
constexpr Vec2 kClose{420.0f, 120.0f};
// Counted from the board's bottom edge, 600 under its centre: the button covers -560 to -440, and
// the lowest row, centred at -320 and 150 high, ends at -395, 45 above it.
constexpr float kCloseAbove = 40.0f;

constexpr ButtonLook plain(Colour colour) {
  return {.colour = colour, .roundness = 0.3f, .fontSize = 64.0f, .labelName = "text"};
}

// A hidden panel that dims what is behind it and takes its presses, with a board holding
// a title and a few lines of words.
struct Dialog {
  vq::SceneObject& panel;
  vq::SceneObject& board;
  vq::Label& words;
};

Dialog dialog(vq::World& world, vq::SceneObject& canvas, std::string_view name, std::string_view title,
              std::string_view words) {
  vq::SceneObject& panel = fullScreen(world, name, canvas);
  shape(panel, kBackdrop, 0.0f, true);
  vq::SceneObject& board = widget(world, "board", panel, Vec2(0.5f), kBoardSize);
  shape(board, kBoard, 48.0f);
  vq::SceneObject& heading = widget(world, "title", board, Vec2(0.5f, 1.0f), Vec2(kBoardSize.x, 150.0f), Vec2(0, -110));
  caption(world, heading, "text", title, 96.0f);
  vq::SceneObject& body = widget(world, "words", board, Vec2(0.5f), Vec2(kBoardSize.x - 100.0f, 240.0f), Vec2(0, 230));
  vq::Label& line = text(body, 56.0f);
  line.text = words;
  line.wrap = true;
  panel.setActive(false);
  return {panel, board, line};
}

// The argument at indexes kRows directly, so it must be 0, 1 or 2; 1 puts the button's centre 140
// below the board's. Prompts with two rows use 1 and 2 and leave row 0 free.
vq::Button& row(vq::World& world, Dialog& d, std::string_view name, int at, std::string_view words, Colour colour) {
  return button(world, name, d.board, Vec2(0.5f), kButton, Vec2(0.0f, kRows[at]), words, plain(colour));
}

// Toggles a panel through the online controller, as the scene's close buttons do.
void toggles(vq::Button& b, vq::World& world, vq::SceneObject& panel) {
  // The controller is looked up at the press, so the button can be made before it exists, and a
  // press without one does nothing. The panel is held as an ObjectRef, while world is captured by
  // reference and has to outlive the button.
  b.addListener([&world, target = vq::ObjectRef(&panel)] {
    if (GetmyJson* online = world.instance<GetmyJson>()) online->showhidegameobject(target.get());
  });
}

void ratePrompt(vq::World& world, vq::SceneObject& canvas, UImanager& menus) {
  Dialog d =
      dialog(world, canvas, "prateus", "Enjoying Velquor?", "A rating in the store helps other runners find the game.");
  row(world, d, "btnrateus", 1, "RATE NOW", palette::kGreen).addListener(menus, "gotourlrateus");
  row(world, d, "btncloseprateus", 2, "NO THANKS", kGrey).addListener(menus, "closeprateus");
  menus.prateus = &d.panel;
}

// The notice belongs to the online controller, not to the menus. It gets the label of the words as
// well as the panel, so that the message can be replaced.
void updateNotice(vq::World& world, vq::SceneObject& canvas, GetmyJson& online) {
  Dialog d = dialog(world, canvas, "Updatepanel", "Update ready", "A new version of Velquor is out.");
  row(world, d, "btnupdate", 1, "UPDATE", palette::kGreen).addListener([&world] {
    if (GetmyJson* controller = world.instance<GetmyJson>()) controller->rateUs();
  });
  toggles(row(world, d, "btncloseupdate", 2, "LATER", kGrey), world, d.panel);
  online.Updatepanel = &d.panel;
  online.updateMessage = &d.words;
}

// The privacy panel: the policy's link, and the two steps of the acceptance.
void privacyPanel(vq::World& world, vq::SceneObject& canvas, UImanager& menus) {
  Dialog d = dialog(world, canvas, "ppgdpr", "Privacy",
                    "Read how Velquor and its advertising partners use your data, then agree to go on.");
  auto& popup = d.panel.add<btngdbrpopup>();
  popup.popupGbdrpanel = &d.panel;
  // Read once here, so the menus' btnplay has to be set before the prompts are built.
  popup.playputton = menus.btnplay;
  popup.urlRateus = kPrivacyPolicy;
  row(world, d, "btnprivacy", 0, "PRIVACY POLICY", palette::kBlue).addListener(popup, "privacypolicy");
  vq::Button& agree = row(world, d, "btnaccept1", 1, "I AGREE", palette::kGreen);
  agree.addListener(popup, "buttonAccept1");
  // Laid over the agree button on the same row, 620 by 170 against 600 by 150 and in the board's
  // own colour: once shown, it hides that button and takes its presses.
  vq::SceneObject& thanks =
      widget(world, "btnaccept2", d.board, Vec2(0.5f), kButton + Vec2(20.0f), Vec2(0.0f, kRows[1]));
  shape(thanks, kBoard, 0.0f, true);
  caption(world, thanks, "text", "Thank you!", 64.0f);
  vq::Button& ok = row(world, d, "btnok2", 2, "OK", palette::kGreen);
  ok.addListener(popup, "buttonOk2");
  toggles(button(world, "btncloseppgdpr", d.board, Vec2(0.5f, 0.0f), kClose, Vec2(0.0f, kCloseAbove), "CLOSE",
                 plain(kGrey)),
          world, d.panel);
  popup.btnaccept1 = &agree.object();
  popup.btnaccept2 = &thanks;
  popup.btnok2 = &ok.object();
  // The panel starts at the first step, with the thanks and the OK hidden; popup holds both, and
  // the agree button, to go on from there.
  thanks.setActive(false);
  ok.object().setActive(false);
  menus.ppgdpr = &d.panel;
}

void consentPanel(vq::World& world, vq::SceneObject& canvas, UImanager& menus) {
  Dialog d = dialog(world, canvas, "gdbrpopup", "Your privacy",
                    "Velquor is free thanks to advertisements. Accept to let our partners show them.");
  row(world, d, "btngdpraccept", 1, "ACCEPT", palette::kGreen).addListener(menus, "Gdpraccept");
  // menus.ppgdpr is read at the press and not captured now: privacyPanel runs after this builder
  // and sets it only then.
  row(world, d, "btnshowppgdpr", 2, "PRIVACY", palette::kBlue).addListener([&world, &menus] {
    if (GetmyJson* online = world.instance<GetmyJson>()) online->showhidegameobject(menus.ppgdpr.get());
  });
  toggles(
      button(world, "btnclosegdpr", d.board, Vec2(0.5f, 0.0f), kClose, Vec2(0.0f, kCloseAbove), "LATER", plain(kGrey)),
      world, d.panel);
  menus.gdbrpopup = &d.panel;
}

// The promoted game's picture, "imgads", which the cross-promotion fills and opens the
// game from, as its button does; and its close.
void promotedApp(vq::World& world, vq::SceneObject& canvas, UImanager& menus) {
  Dialog d = dialog(world, canvas, "appads", "More games", "");
  // Between the title and the first button.
  constexpr Vec2 kPicture{360.0f, 360.0f};
  vq::SceneObject& picture = widget(world, "imgads", d.board, Vec2(0.5f), kPicture, Vec2(0.0f, 140.0f));
  shape(picture, Colour(1.0f, 1.0f, 1.0f, 0.15f), 32.0f, true);
  row(world, d, "btngetappads", 1, "GET IT", palette::kGreen);
  row(world, d, "btncloseappads", 2, "CLOSE", kGrey).addListener(menus, "closeappads");
  menus.appads = &d.panel;
}

// Under the settings' card: the consent panel and the rate prompt.
void settingsButtons(vq::World& world, UImanager& menus) {
  // The buttons go on the settings panel that buildPause stores here, so they show and hide with
  // it. Without that panel none are made.
  vq::SceneObject* settings = menus.showsetting.get();
  if (!settings) return;
  constexpr Vec2 kSmall{400.0f, 130.0f};
  // The settings' card is 900 high and ends at -450; these buttons cover -495 to -625, 45 below
  // it. The reference to the consent panel is copied into the listener now, so consentPanel must
  // have run. A press only shows the panel, it does not toggle it.
  button(world, "btnprivacyinsetting", *settings, Vec2(0.5f), kSmall, Vec2(-215.0f, -560.0f), "Privacy",
         plain(palette::kBlue))
      .addListener([target = menus.gdbrpopup] {
        if (vq::SceneObject* panel = target.get()) panel->setActive(true);
      });
  button(world, "btnrateinsetting", *settings, Vec2(0.5f), kSmall, Vec2(215.0f, -560.0f), "Rate us",
         plain(palette::kGreen))
      .addListener(menus, "showprateus");
}
}  // namespace

void buildPrompts(vq::World& world, UImanager& menus) {
  vq::SceneObject& canvas = world.create("promptscanvas");
  canvas.add<vq::Canvas>().sortOrder = kPromptsOrder;
  // The privacy panel opens from the consent panel, over it.
  consentPanel(world, canvas, menus);
  privacyPanel(world, canvas, menus);
  ratePrompt(world, canvas, menus);
  // Without the online controller there are no fields to store the update notice in, so it is left
  // out; the other prompts are still built.
  if (GetmyJson* online = world.instance<GetmyJson>()) updateNotice(world, canvas, *online);
  promotedApp(world, canvas, menus);
  settingsButtons(world, menus);
}
