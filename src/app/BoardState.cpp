// The board's part of the driver's state answer: the active normal level's items, couples
// and lines, with screen positions so a script can tap what it reads.
#include "GameState.hpp"

#include "board/GameManager1.hpp"
#include "board/eventPrefabItem.hpp"
#include "board/hintNormal.hpp"
#include "board/line.hpp"
#include "flow/loadLevels.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace app {

namespace {

// Reads the active board into one JSON object for a driver script, without changing the board's
// own fields. boardStateJson takes the level's counters and flags first, then its items, lines,
// shown hint and any broken invariant. Positions pass through point, which gives both world
// coordinates and the screen coordinates a script can tap. Some keys are optional, so their
// absence carries meaning.
nlohmann::json point(pl::World& world, pl::Vec3 p) {
    const pl::Vec2 s = world.camera().worldToScreen(p);
    return {{"x", p.x}, {"y", p.y}, {"z", p.z}, {"screenX", s.x}, {"screenY", s.y}};
}

// Bare numbers in braces become a JSON array in the order r, g, b, a, whereas the name and value
// pairs in point become an object.
nlohmann::json color(pl::Color c) { return {c.r, c.g, c.b, c.a}; }

} // namespace

nlohmann::json boardStateJson(pl::World& world) {
    GameManager1* board = GameManager1::instanceGameManager1;
    // With no board, or one that is hidden, the answer is JSON null rather than an empty object.
    if (!board || !board->gameObject()->activeInHierarchy()) return nullptr;
    nlohmann::json j;
    j["level"] = board->gameObject()->name();
    j["countColumn"] = board->countColumn;
    j["countCoupleFinish"] = board->countCoupleFinish;
    j["couples"] = board->arrAllCouple.size();
    j["arrSaveIndexCouple"] = board->arrSaveIndexCouple;
    j["isWin"] = board->isWin;
    j["isClickQuestion"] = board->isClickQuestion;
    j["isHintFirst"] = board->isHintFirst;
    // The path of the item held in itemBefore, or null when there is none.
    j["selected"] = board->itemBefore ? nlohmann::json(board->itemBefore->gameObject()->path()) : nullptr;

    // Created as an array so that a board without items gives [] and not null.
    nlohmann::json items = nlohmann::json::array();
    for (eventPrefabItem* item : board->allItems()) {
        pl::GameObject* o = item->gameObject();
        // Children are taken by position: 0 is the border and 1 the picture, so reordering them in
        // the item would change what is reported here.
        const pl::GameObject* picture = o->child(1);
        const auto* sprite = picture ? picture->getComponent<pl::SpriteRenderer>() : nullptr;
        const pl::GameObject* border = o->child(0);
        // A missing picture or sprite gives an empty name, and a missing border counts as not
        // shown, so the item is still listed.
        items.push_back({{"path", o->path()},
                         {"picture", sprite ? sprite->sprite : ""},
                         {"idCouple", item->idCouple},
                         {"typeItem", static_cast<int>(item->typeItem)},
                         {"indexColumn", item->indexColumn},
                         {"indexCouple", item->indexCouple},
                         {"indexCouple1", item->indexCouple1},
                         {"isSelect", item->isSelect},
                         {"isConnectColumn1", item->isConnectColumn1},
                         {"isConnectColumn3", item->isConnectColumn3},
                         {"isHint", item->isHint},
                         {"isTrueCouple1", item->isTrueCouple1},
                         {"isTrueCouple3", item->isTrueCouple3},
                         {"border", border && border->activeInHierarchy()},
                         {"position", point(world, o->position())}});
    }
    j["items"] = items;

    nlohmann::json lines = nlohmann::json::array();
    // Without a parent for the lines the list stays empty, but the key is still written.
    if (board->parentLine)
        for (pl::GameObject* l : board->parentLine->children()) {
            const auto* rec = l->getComponent<line>();
            const auto* r = l->getComponent<pl::LineRenderer>();
            // A child without a renderer has no end points to report and is left out; one without
            // a line component is kept with indexCouple 0.
            if (!r) continue;
            lines.push_back({{"indexCouple", rec ? rec->indexCouple : 0},
                             {"pending", l == board->line},
                             {"color", color(r->color)},
                             {"from", point(world, r->getPosition(0))},
                             {"to", point(world, r->getPosition(1))}});
        }
    j["lines"] = lines;

    // The hinted pair outlives its hand; it is the hint only while the hand shows it.
    const loadLevels* loader = loadLevels::instanceLoadlevel;
    // activeInHierarchy also covers a hand whose parent is hidden.
    const bool hintShown = loader && loader->handTutorial && loader->handTutorial->activeInHierarchy();
    if (hintNormal* hint = hintNormal::instanceHint; hintShown && hint && hint->hintFirst() && hint->hintSecond())
        j["hint"] = {hint->hintFirst()->gameObject()->path(), hint->hintSecond()->gameObject()->path()};
    const std::string broken = board->checkInvariants();
    // Written only when the check returns text, so a script can test for the key itself.
    if (!broken.empty()) j["invariantBroken"] = broken;
    return j;
}

} // namespace app
