// Puts the whole authored scene together, in the start-up order the game relies on
// (SceneOrder.hpp): managers first, then the menu panels, the gameplay screen and its levels,
// the shop and the result panels over everything.
#include "SceneBuilder.hpp"

#include <memory>

#include "LevelValidator.hpp"
#include "SceneOrder.hpp"
#include "SceneRefs.hpp"
#include "SpecialLevelTypes.hpp"
#include "Ui.hpp"
#include "flow/hideShowPanel.hpp"
#include "flow/loadLevels.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "progress/infoDetailRank.hpp"
#include "shell/Audiomanager.hpp"
#include "shell/eventAllBtnMenu.hpp"
#include "shell/eventPanelLobbly.hpp"
#include "shell/idAllPanel.hpp"
#include "shell/init.hpp"
#include "shell/showAllPanelMenu.hpp"
#include "shell/ClipNames.hpp"

namespace content {

using namespace theme;
using pl::GameObject;
using pl::Vec2;

namespace {

// Adds a component and gives it its place in the start-up order. The scene is built before load(),
// so the order is already set when start-up reads it, and the sequence of the add calls doesn't
// decide who runs first.
template <class T>
T* add(GameObject* o, int order) {
    T* c = o->addComponent<T>();
    c->executionOrder = order;
    return c;
}

// The managers that live for the whole run, on one object outside the canvases.
struct Managers {
    // Null until buildManagers fills the struct. The pointers own nothing: the struct is a local
    // of buildScene, while the objects belong to the world and outlive it.
    GameObject* root = nullptr;
    // Gets its list of panels only near the end of buildScene, when all of them exist.
    showAllPanelMenu* panels = nullptr;
    Audiomanager* audio = nullptr;
    eventAllBtnMenu* menu = nullptr;
    // Wired up in stages: buildGameplay gives it the board's parts, and buildScene the level count
    // once the levels are built.
    loadLevels* loader = nullptr;
    hideShowPanel* results = nullptr;
    infoDetailRank* ranks = nullptr;
};

// Runs before the canvases exist, so it must not use refs.canvas or refs.overlay, which are still
// null. The later builders rely on the pointers it leaves in m and on the names it registers at
// the end.
void buildManagers(SceneRefs& refs, Managers& m) {
    pl::World& w = refs.world;
    m.root = w.create("GameManagers");
    add<getSetInfoPlayer>(m.root, order::kPlayerRecord);
    m.ranks = add<infoDetailRank>(m.root, order::kPlayerRecord);
    const RankTable& ranks = refs.data.ranks;
    // The rank table is handed over column by column, so a column added to RankTable needs its own
    // line here to reach infoDetailRank.
    m.ranks->nameRank = ranks.names;
    m.ranks->spriteRank = ranks.icons;
    m.ranks->giveStarRankUp = ranks.giveStarRankUp;
    m.ranks->expMin = ranks.expMin;
    m.ranks->expMax = ranks.expMax;
    m.ranks->hintMin = ranks.hintMin;
    m.ranks->hintMid = ranks.hintMid;
    m.ranks->hintMax = ranks.hintMax;
    m.panels = add<showAllPanelMenu>(m.root, order::kPanelSwitch);
    m.menu = add<eventAllBtnMenu>(m.root, order::kMenuHandlers);
    m.loader = add<loadLevels>(m.root, order::kLoader);
    m.results = add<hideShowPanel>(m.root, order::kLoader);
    // With order -20 it starts after the player record (-90), the panel switch (-80), the sound
    // (-60), the menu handlers (-50) and the loader (-40), but before the lobby (100).
    add<init>(m.root, order::kSdk);

    GameObject* audio = w.create("Audiomanager", m.root);
    m.audio = add<Audiomanager>(audio, order::kAudio);
    // Music and effects get a source each, so an effect needn't take over the looping music's
    // source, and each channel can be controlled by itself.
    auto* music = w.create("music", audio)->addComponent<pl::AudioSource>();
    music->channel = pl::AudioChannel::Music;
    music->loop = true;
    auto* sound = w.create("sound", audio)->addComponent<pl::AudioSource>();
    sound->channel = pl::AudioChannel::Effect;
    m.audio->music = music;
    m.audio->sound = sound;
    m.audio->audioClipMenu = clipName::soundMenu;
    m.audio->audioClipPlayGame = clipName::soundInGame;
    m.audio->click = clipName::click;
    m.audio->giveStar = clipName::giveStar;
    m.audio->win = clipName::win;
    m.audio->lose = clipName::lose;

    // One object under three names, because later builders ask for the role and not for the
    // object. If the loader or the result switch moves to an object of its own, only its line here
    // has to follow.
    refs.put("GameManagers", m.root);
    refs.put("loader", m.root);
    refs.put("hideShowPanel", m.root);
}

// A soft round glow for the backgrounds, so the sky is not one flat sheet.
void bubble(pl::World& w, GameObject* parent, Vec2 pos, float d, float alpha) {
    // A radius of half the side turns the square into a circle. The second colour has 30 percent
    // of the opacity, so 0.08 fades to 0.024. Presses pass through, since the glow would otherwise
    // catch those meant for what lies around it.
    ui::rect(w, parent, "bubble", pos, {d, d}, pl::Color{1, 1, 1, alpha}, pl::Color{1, 1, 1, alpha * 0.3f}, d / 2)
        ->getComponent<pl::Image>()
        ->raycastTarget = false;
}

// Called right after a screen is made and before its other children, so that the glows stay behind
// them.
void decorate(pl::World& w, GameObject* panel) {
    bubble(w, panel, {-420, 760}, 260, 0.08f);
    bubble(w, panel, {460, 420}, 180, 0.07f);
    bubble(w, panel, {-470, -380}, 220, 0.06f);
    bubble(w, panel, {430, -760}, 300, 0.07f);
}

// A round menu button with its caption below it.
GameObject* menuButton(pl::World& w, GameObject* parent, const std::string& name, const std::string& emoji,
                       const std::string& caption, Vec2 pos, ui::Style style) {
    // The caption is a child of the button, so it moves and hides with it. The button's lower edge
    // is at -85 and the caption starts at -95, a gap of 10.
    GameObject* b = ui::iconButton(w, parent, name, emoji, pos, 170, style);
    ui::label(w, b, "caption", caption, {0, -125}, {240, 60}, kSmallSize, kWhite, pl::FontFace::Title);
    return b;
}

// A separate copy of the helper in ResultPanelsBuilder.cpp. Both are in unnamed namespaces, so
// they don't clash, but a change to one doesn't reach the other.
void bind(GameObject* button, std::function<void()> fn) {
    if (auto* b = ui::buttonOf(button)) b->addListener(std::move(fn));
}

// Builds the one menu panel shown from the start. The button handlers keep the menu pointer, which
// stays valid because that component sits on GameManagers and not on a panel. The parts that
// change while the lobby is open are handed to eventPanelLobbly.
GameObject* buildLobby(SceneRefs& refs, eventAllBtnMenu* menu) {
    pl::World& w = refs.world;
    GameObject* lobby = ui::screen(w, refs.canvas, "panelLobby");
    decorate(w, lobby);
    auto* lobbyCode = add<eventPanelLobbly>(lobby, order::kLobby);

    // The title rests above the screen and slides down each time the lobby shows.
    lobbyCode->posStart = w.create("posStart", lobby);
    lobbyCode->posStart->localPosition = {0, 1250, 0};
    lobbyCode->posEnd = w.create("posEnd", lobby);
    lobbyCode->posEnd->localPosition = {0, 560, 0};
    GameObject* title = w.create("titleGame", lobby);
    // Starting at posStart keeps the title from being seen at its resting place before the slide
    // begins. The way down to posEnd is 1250 - 560 = 690 units.
    title->localPosition = lobbyCode->posStart->localPosition;
    ui::card(w, title, "plate", {0, 0}, {860, 330});
    ui::label(w, title, "name", "Pairline", {0, 40}, {820, 170}, kTitleSize + 20, kInk, pl::FontFace::Title);
    ui::label(w, title, "tagline", "Match the pairs!", {0, -90}, {760, 70}, kBodySize, kInkSoft, pl::FontFace::Title);
    ui::picture(w, title, "iconLeft", "🐶", {-395, 150}, 130);
    ui::picture(w, title, "iconRight", "🦴", {395, 150}, 130);
    lobbyCode->titleGame = title;

    GameObject* pill = ui::rect(w, lobby, "levelPill", {0, 230}, {420, 100}, pl::Color{1, 1, 1, 0.22f},
                                pl::Color{1, 1, 1, 0.12f}, 50);
    lobbyCode->txtLevel = ui::label(w, pill, "txtLevel", "Level: 1", {0, 0}, {400, 90}, kHeadingSize * 0.75f, kWhite,
                                    pl::FontFace::Title);

    GameObject* play = ui::button(w, lobby, "btnPlay", "PLAY", {0, -20}, {560, 190}, ui::Style::Green);
    bind(play, [menu] { menu->eventBtnStartGame(); });
    ui::keys(play, pl::Key::None, true);

    // The four buttons of this row stand 250 apart (-375, -125, 125, 375). Their captions are 240
    // wide, which leaves 10 between neighbours, so a wider caption or a fifth button needs a new
    // spacing.
    GameObject* daily = menuButton(w, lobby, "btnDaily", "🎁", "Daily", {-375, -560}, ui::Style::Pink);
    bind(daily, [menu] { menu->eventDaily(); });
    // The lobby gets the picture inside the button and not the button, so it can animate the icon
    // while the press area and caption stay still.
    lobbyCode->iconDaily = daily->find("icon");
    GameObject* mark = w.create("iconNotiDaily", daily);
    // Places the dot over the button's upper right corner: its far edge is at 62 + 32 = 94, 9
    // units beyond the button's own edge at 85.
    mark->localPosition = {62, 62, 0};
    ui::rect(w, mark, "dot", {0, 0}, {64, 64}, Color::rgb(0xFF5A5A), Color::rgb(0xE0202F), 32)
        ->getComponent<pl::Image>()
        ->outline = kWhite;
    mark->find("dot")->getComponent<pl::Image>()->outlineWidth = 5;
    ui::label(w, mark, "bang", "!", {0, 2}, {60, 60}, 46, kWhite, pl::FontFace::Title);
    lobbyCode->iconNotiDaily = mark;

    GameObject* levels = menuButton(w, lobby, "btnLevels", "📚", "Levels", {-125, -560}, ui::Style::Blue);
    bind(levels, [menu] { menu->eventMenuLevel(); });
    GameObject* shop = menuButton(w, lobby, "btnShop", "🛒", "Shop", {125, -560}, ui::Style::Orange);
    bind(shop, [menu] { menu->eventShop(true); });
    GameObject* setting = menuButton(w, lobby, "btnSetting", "⚙️", "Settings", {375, -560}, ui::Style::Purple);
    bind(setting, [menu] { menu->eventSetting(); });

    ui::label(w, lobby, "footer", "Join what belongs together", {0, -860}, {900, 60}, kSmallSize,
              pl::Color{1, 1, 1, 0.7f}, pl::FontFace::Title);

    // Said, not hidden: a save that can't be written keeps the game playable but not kept.
    GameObject* notSaved = ui::rect(w, lobby, "notiNotSaved", {0, 885}, {1010, 116}, pl::Color{0.12f, 0.1f, 0.2f, 0.72f},
                                    pl::Color{0.12f, 0.1f, 0.2f, 0.5f}, 30);
    ui::picture(w, notSaved, "icon", "⚠️", {-445, 0}, 64);
    // Handed over apart from the banner, so the lobby can change the wording as well as show or
    // hide the whole.
    lobbyCode->txtNotSaved = ui::label(w, notSaved, "txtNotSaved", "Progress won't be saved this time", {40, 0},
                                       {900, 108}, kSmallSize * 0.85f, kWhite);
    lobbyCode->notiNotSaved = notSaved;
    // Hidden by default, so the warning appears only if the lobby code turns it on.
    notSaved->SetActive(false);
    refs.put("panelLobby", lobby);
    return lobby;
}

// Builds the hidden gameplay screen and gives the loader the parts it works with. It must run
// before buildPause, the level builders and buildResultPanels, which build on objects registered
// here.
GameObject* buildGameplay(SceneRefs& refs, Managers& m) {
    pl::World& w = refs.world;
    // The backdrop draws behind the board; the HUD over it.
    GameObject* panel = ui::screen(w, refs.canvas, "panelGamePlay", false);
    // The layers are set by number: this backdrop at -10, the HUD's own canvas at 0 and the
    // overlay at 100. The HUD needs a separate canvas, or it would sink behind the board together
    // with the backdrop.
    panel->addComponent<pl::Canvas>()->sortingOrder = -10;
    panel->getComponent<pl::Image>()->raycastTarget = false; // presses reach the board
    decorate(w, panel);

    // Still empty here. The level builders fill it later, and buildScene takes its child count as
    // the number of levels, so nothing but levels may be put inside.
    GameObject* container = w.create("levelContainer", panel);
    refs.put("levelContainer", container);

    loadLevels* loader = m.loader;
    loader->posLevelNormal = container;

    // The hand's parent sits at the world origin, unrotated, so its local and world
    // positions coincide.
    GameObject* hand = w.create("handTutorial", panel, false);
    // The hand object sits on the point it shows; the picture hangs below it so the fingertip
    // touches the lower edge of the picture instead of the palm hiding it.
    GameObject* finger = w.create("finger", hand);
    // World units, unlike the canvas positions around it. The picture is 1.1 high and centred 0.75
    // below the hand's point, so it reaches from -0.2 to -1.3 and never covers the point it shows.
    finger->localPosition = {0.08f, -0.75f, 0.0f};
    auto* handSprite = finger->addComponent<pl::SpriteRenderer>();
    handSprite->sprite = "@hand";
    handSprite->size = {1.1f, 1.1f};
    // Far above the tutorial line's 1, so the hand stays on top of the line it traces.
    handSprite->sortingOrder = 40;
    loader->handTutorial = hand;
    GameObject* line = w.create("lineTutorial", panel, false);
    auto* lr = line->addComponent<pl::LineRenderer>();
    lr->color = kLine.withAlpha(0.9f);
    lr->width = 0.16f;
    lr->sortingOrder = 1; // under the item discs, like the player's lines
    loader->lineTutorial = line;

    GameObject* particles = w.create("particleWin", panel);
    particles->localPosition = {0, -5.2f, 0};
    auto* burst = particles->addComponent<pl::ParticleSystem>();
    // A tight fountain of short-lived confetti: it reads as a celebration while the screen
    // it sweeps stays small enough for the software window to repaint only that part.
    burst->burstCount = 40;
    burst->speedMin = 5;
    burst->speedMax = 9;
    burst->spread = 22;
    burst->lifeMin = 0.6f;
    burst->lifeMax = 1.1f;
    burst->palette = {kStar, kPinkTop, kBlueTop, kGreenTop, kOrangeTop, kPurpleTop};
    // A second system under the first, since one system has a single sprite and palette. The
    // loader is given only the confetti, so the stars have to be reached through its object. One
    // burst of both makes 40 + 14 = 54 particles, gone after 1.1 seconds at the latest.
    GameObject* stars = w.create("stars", particles);
    auto* starBurst = stars->addComponent<pl::ParticleSystem>();
    starBurst->burstCount = 14;
    starBurst->spread = 30;
    starBurst->lifeMin = 0.6f;
    starBurst->lifeMax = 1.1f;
    starBurst->sprite = "@star";
    starBurst->sizeMin = 0.25f;
    starBurst->sizeMax = 0.45f;
    starBurst->palette = {kStar};
    loader->particleWin = burst;

    GameObject* hud = w.create("hud", panel);
    hud->addComponent<pl::Canvas>()->sortingOrder = 0;
    // Made without an emoji because the pause sign is drawn below as two bars: 24 wide and centred
    // at -18 and 18, they leave a gap of 12. No handler is bound here; opening the pause panel is
    // wired up with that panel.
    GameObject* pause = ui::iconButton(w, hud, "btnPause", "", {-420, 840}, 140, ui::Style::Purple);
    ui::keys(pause, pl::Key::Escape); // Escape on a board pauses it
    for (float x : {-18.0f, 18.0f}) ui::rect(w, pause, "bar", {x, 0}, {24, 62}, kWhite, kWhite, 8);
    GameObject* pill = ui::rect(w, hud, "levelPill", {0, 840}, {440, 120}, kCard, kCardShade, 60);
    pill->getComponent<pl::Image>()->outline = kCardEdge;
    pill->getComponent<pl::Image>()->outlineWidth = 6;
    loader->txtLevel = ui::label(w, pill, "txtLevel", "LEVEL 1", {0, 0}, {420, 110}, kButtonSize, kInk,
                                 pl::FontFace::Title);

    // The doubled rank-up reward flies to this position, which ResultPanelsBuilder.cpp repeats as
    // kHintButton; keep the two equal.
    GameObject* hint = ui::iconButton(w, hud, "btnHint", "💡", {420, 840}, 140, ui::Style::Orange);
    GameObject* badge = ui::rect(w, hint, "badge", {52, -50}, {76, 76}, Color::rgb(0xFF5A5A), Color::rgb(0xE0202F), 38);
    badge->getComponent<pl::Image>()->outline = kWhite;
    badge->getComponent<pl::Image>()->outlineWidth = 5;
    loader->txtCountHint = ui::label(w, badge, "txtCountHint", "0", {0, 0}, {76, 70}, 40, kWhite, pl::FontFace::Title);
    bind(hint, [loader] { loader->hintGame(false); });
    loader->btnHint = hint;

    // Only made and hidden here. Its handler is bound in buildResultPanels, which looks it up as
    // btnSkip, so that name must stay registered.
    GameObject* skip = ui::button(w, hud, "btnSkip", "SKIP", {0, -850}, {360, 130}, ui::Style::Pink, "🎬");
    skip->SetActive(false);
    loader->btnSkip = skip;

    refs.put("panelGamePlay", panel);
    refs.put("hud", hud);
    refs.put("btnPause", pause);
    refs.put("btnHint", hint);
    refs.put("btnSkip", skip);
    refs.put("handTutorial", hand);
    refs.put("lineTutorial", line);
    refs.put("particleWin", particles);
    return panel;
}

} // namespace

bool buildScene(pl::World& world, const std::string& assetsDir, std::string& error) {
    auto data = loadCheckedGameData(assetsDir, error);
    // The test comes before the move, so a failed load returns false at once, with the loader's
    // reasons still in error and the world untouched.
    return data && buildScene(world, std::move(data), error);
}

// Expects data that isn't null, since it is dereferenced without a test. When it returns false the
// world already holds the managers, the lobby and the gameplay screen, so the caller has to give
// that world up and not load it.
bool buildScene(pl::World& world, std::shared_ptr<const GameData> data, std::string& error) {
    // The data lives as long as the world, so builders may keep pointers into it.
    world.onTeardown([data] {});
    // Both canvases are null until they are created below. refs ends with this function, so a
    // builder that leaves work for later must capture the world and the data, not refs.
    SceneRefs refs{world, *data, nullptr, nullptr, {}};
    Managers m;
    buildManagers(refs, m);

    refs.canvas = world.create("Canvas");
    refs.canvas->addComponent<pl::Canvas>()->sortingOrder = 0;
    refs.overlay = world.create("Overlay");
    refs.overlay->addComponent<pl::Canvas>()->sortingOrder = 100;

    // allPanelMenu in index order (idAllPanel).
    std::vector<GameObject*> panels(6, nullptr);
    // The slot comes from idAllPanel and not from the order of the calls, so builders can be
    // reordered as far as their own needs allow without changing what an index opens.
    panels[idAllPanel::panelLobby] = buildLobby(refs, m.menu);
    panels[idAllPanel::panelGamePlay] = buildGameplay(refs, m);
    // Must follow buildGameplay, whose screen the pause panel goes over. This is the one builder
    // here that can fail.
    if (!buildPause(refs, error)) return false;
    panels[idAllPanel::panelMenuDaily] = buildDaily(refs);
    panels[idAllPanel::panelMenuLevel] = buildLevelMenu(refs);
    // An empty, inactive object fills the spare index, so code that walks the list meets no null
    // there.
    panels[idAllPanel::unused] = world.create("panelUnused", refs.canvas, false);
    panels[idAllPanel::panelMenuSetting] = buildSettings(refs);
    m.panels->allPanelMenu = panels;
    // Comes after buildLobby because the gift has a button on the lobby.
    buildOnlineGift(refs);
    buildShop(refs);

    buildNotice(refs);
    buildAds(refs);
    buildNormalLevels(refs);
    buildSpecialLevels(refs);
    // Counted only after both level builders have run; any earlier and the loader would believe
    // there are fewer levels than the container holds.
    m.loader->allLevel = static_cast<int>(refs.get("levelContainer")->childCount());

    buildResultPanels(refs); // fills hideShowPanel's panels
    // Last, because it sets values on instances that already exist. Panels filled on their first
    // show aren't reached from here and call applyTuningTo themselves.
    applyTuning(refs);
    return true;
}

} // namespace content
