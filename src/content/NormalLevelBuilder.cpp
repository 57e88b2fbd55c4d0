// Builds the levels of the level container from the level files: for a normal level the
// board controller, the hints, the columns of items and the line holder, made when the loader
// first shows it; a special level gets an empty tagged object that its own builder fills.
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "SceneBuilder.hpp"
#include "SceneRefs.hpp"
#include "Theme.hpp"
#include "board/GameManager1.hpp"
#include "board/eventPrefabItem.hpp"
#include "board/eventSetImageItem.hpp"
#include "board/hintNormal.hpp"
#include "board/line.hpp"
#include "flow/loadLevels.hpp"
#include "platform/scene/BoxCollider2D.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/ui/Focusable.hpp"
#include "platform/system/Log.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace content {

namespace {

using pl::GameObject;

GameObject* lineTemplate(pl::World& w, const BoardLook& t) {
    GameObject* tmpl = w.create("line", w.templateRoot());
    auto* r = tmpl->addComponent<pl::LineRenderer>();
    r->color = theme::kLine;
    r->width = t.lineWidth;
    r->sortingOrder = 1;
    tmpl->addComponent<line>();
    return tmpl;
}

GameObject* buildItem(pl::World& w, GameObject* column, const pl::NormalColumnData& data, size_t k,
                      const BoardLook& t, float scale) {
    GameObject* item = w.create("item" + std::to_string(k + 1), column);
    item->localScale = {scale, scale, scale};
    auto* record = item->addComponent<eventPrefabItem>();
    record->typeItem = static_cast<ItemType>(data.typeItem);
    record->indexColumn = data.indexColumn;
    auto* box = item->addComponent<pl::BoxCollider2D>();
    box->size = {t.colliderSize, t.colliderSize};
    item->addComponent<pl::Focusable>(); // the arrows and Enter pick and join pictures

    // Child 0: the border, shown while the item is picked or connected.
    GameObject* border = w.create("border", item, false);
    auto* ring = border->addComponent<pl::SpriteRenderer>();
    ring->sprite = "@ring";
    ring->size = {t.borderSize, t.borderSize};
    ring->color = theme::kLine;
    ring->sortingOrder = 3;
    // Child 1: the picture the column deals.
    GameObject* picture = w.create("picture", item);
    picture->localScale = {t.pictureScale, t.pictureScale, 1};
    auto* sprite = picture->addComponent<pl::SpriteRenderer>();
    sprite->sortingOrder = 4;
    // A soft round card under the picture, so every item reads as something to tap.
    GameObject* tile = w.create("tile", item);
    auto* disc = tile->addComponent<pl::SpriteRenderer>();
    disc->sprite = "@circle";
    disc->size = {t.tileSize, t.tileSize};
    disc->color = theme::kCard;
    disc->sortingOrder = 2;
    return item;
}

void fillNormalLevel(pl::World& w, GameObject* level, const pl::NormalLevelData& data, const GameObject* prefabLine,
                     const BoardLook& t) {
    auto* board = level->addComponent<GameManager1>();
    auto* hints = level->addComponent<hintNormal>();

    GameObject* columns = w.create("columns", level);
    const auto& xs = data.countColumn == 2 ? t.columnX2 : t.columnX3;
    const int rows = data.pairCount();
    const float spacing = static_cast<float>(data.spacing);
    const float top = t.boardCenterY + spacing * static_cast<float>(rows - 1) / 2;
    // Rows set close together get smaller cards, so a gap is left between them.
    const float fit = std::min(1.0f, (spacing - t.rowGap) / (t.tileSize * t.itemScale));
    for (size_t c = 0; c < data.columns.size() && c < xs.size(); ++c) {
        const pl::NormalColumnData& col = data.columns[c];
        GameObject* column = w.create("column" + std::to_string(col.indexColumn), columns);
        column->localPosition = {xs[c], top, 0};
        auto* deal = column->addComponent<eventSetImageItem>();
        deal->Spacing = -spacing; // rows run top to bottom
        for (size_t k = 0; k < col.items.size(); ++k) {
            deal->arrayImageItem.push_back(col.items[k].picture);
            deal->arrIdImage.push_back(col.items[k].idCouple);
            buildItem(w, column, col, k, t, t.itemScale * fit);
        }
    }
    GameObject* lines = w.create("lines", level);

    board->countColumn = data.countColumn;
    board->countCoupleFinish = data.countCoupleFinish;
    board->prefabLine = prefabLine;
    board->parentLine = lines;
    board->restScale = t.itemScale * fit;
    board->zoomScale = t.zoomScale * fit;
    board->zoomSeconds = t.zoomSeconds;
    board->showPanelDelay = t.showPanelDelay;
    board->lineZ = t.lineZ;
    board->lineColor = theme::kLine;
    board->wrongDash = t.wrongDash;
    board->wrongMarkSize = t.wrongMarkSize;
    board->wrongOutline = t.wrongOutline;
    hints->parentColumn = columns;
    hints->firstHintDelay = t.firstHintDelay;
    hints->handSeconds = t.handSeconds;
    hints->lineZ = t.lineZ;
    hints->handZ = t.handZ;
}

} // namespace

void buildNormalLevels(SceneRefs& refs) {
    GameObject* container = refs.get("levelContainer");
    if (!container) return;
    const BoardLook& t = refs.data.board;
    const GameObject* prefabLine = lineTemplate(refs.world, t);
    const auto& levels = refs.data.levels.levels;
    // The boards not made yet, by level object; the data outlives the world.
    auto unmade = std::make_shared<std::unordered_map<const GameObject*, const pl::NormalLevelData*>>();
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].kind == pl::LevelKind::Normal) {
            GameObject* level = refs.world.create("level" + std::to_string(i + 1), container, false);
            unmade->emplace(level, &levels[i].normal);
        } else {
            GameObject* level = refs.world.create("level" + std::to_string(i + 1), container, false);
            level->tag = "LevelSpecial";
            refs.put("levelSpecial" + std::to_string(i + 1), level);
        }
    }
    GameObject* managers = refs.get("loader");
    loadLevels* loader = managers ? managers->getComponent<loadLevels>() : nullptr;
    pl::World* w = &refs.world;
    auto fill = [w, unmade, prefabLine, &t](GameObject* level) {
        const auto it = unmade->find(level);
        if (it == unmade->end()) return;
        fillNormalLevel(*w, level, *it->second, prefabLine, t);
        unmade->erase(it);
    };
    if (loader) {
        loader->prepareLevel = fill;
    } else {
        for (GameObject* level : container->children()) fill(level);
    }
}

} // namespace content
