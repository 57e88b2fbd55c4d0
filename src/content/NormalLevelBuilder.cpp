// Builds the levels of the level container from the level files: for a normal level the
// board controller, the hints, the columns of items and the line holder; a special level
// gets an empty tagged object that its own builder fills.
#include <fstream>

#include <nlohmann/json.hpp>

#include "SceneBuilder.hpp"
#include "SceneRefs.hpp"
#include "Theme.hpp"
#include "board/GameManager1.hpp"
#include "board/eventPrefabItem.hpp"
#include "board/eventSetImageItem.hpp"
#include "board/hintNormal.hpp"
#include "board/line.hpp"
#include "platform/scene/BoxCollider2D.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/system/Log.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace content {

namespace {

using pl::GameObject;

// Look and timing of every board (assets/levels/board.json).
struct BoardTuning {
    float itemScale = 0.4f, zoomScale = 0.45f, zoomSeconds = 0.2f;
    double showPanelDelay = 1.0, firstHintDelay = 0.2;
    float handSeconds = 1.5f;
    std::vector<float> columnX2{-1.45f, 1.45f}, columnX3{-2.0f, 0.0f, 2.0f};
    float boardCenterY = -0.15f;
    float tileSize = 3.2f, borderSize = 3.45f, pictureScale = 2.15f, colliderSize = 3.0f;
    float lineWidth = 0.14f, lineZ = -1, handZ = -3;
    float wrongDash = 0.3f, wrongMarkSize = 0.55f, wrongOutline = 0.03f;
};

BoardTuning readTuning(const std::string& path) {
    BoardTuning t;
    std::ifstream in(path);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        pl::Log::error("board tuning: cannot read " + path + "; using the built-in look");
        return t;
    }
    auto num = [&](const char* key, auto& field) {
        if (auto it = j.find(key); it != j.end() && it->is_number()) field = it->get<std::decay_t<decltype(field)>>();
    };
    num("itemScale", t.itemScale);
    num("zoomScale", t.zoomScale);
    num("zoomSeconds", t.zoomSeconds);
    num("showPanelDelay", t.showPanelDelay);
    num("firstHintDelay", t.firstHintDelay);
    num("handSeconds", t.handSeconds);
    num("boardCenterY", t.boardCenterY);
    num("tileSize", t.tileSize);
    num("borderSize", t.borderSize);
    num("pictureScale", t.pictureScale);
    num("colliderSize", t.colliderSize);
    num("lineWidth", t.lineWidth);
    num("lineZ", t.lineZ);
    num("handZ", t.handZ);
    num("wrongDash", t.wrongDash);
    num("wrongMarkSize", t.wrongMarkSize);
    num("wrongOutline", t.wrongOutline);
    auto list = [&](const char* key, std::vector<float>& field, size_t n) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_array() || it->size() != n) return;
        std::vector<float> v;
        for (const auto& e : *it)
            if (e.is_number()) v.push_back(e.get<float>());
        if (v.size() == n) field = v;
    };
    list("columnX2", t.columnX2, 2);
    list("columnX3", t.columnX3, 3);
    return t;
}

GameObject* lineTemplate(pl::World& w, const BoardTuning& t) {
    GameObject* tmpl = w.create("line", w.templateRoot());
    auto* r = tmpl->addComponent<pl::LineRenderer>();
    r->color = theme::kLine;
    r->width = t.lineWidth;
    r->sortingOrder = 1;
    tmpl->addComponent<line>();
    return tmpl;
}

GameObject* buildItem(pl::World& w, GameObject* column, const pl::NormalColumnData& data, size_t k,
                      const BoardTuning& t) {
    GameObject* item = w.create("item" + std::to_string(k + 1), column);
    item->localScale = {t.itemScale, t.itemScale, t.itemScale};
    auto* record = item->addComponent<eventPrefabItem>();
    record->typeItem = static_cast<ItemType>(data.typeItem);
    record->indexColumn = data.indexColumn;
    auto* box = item->addComponent<pl::BoxCollider2D>();
    box->size = {t.colliderSize, t.colliderSize};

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

GameObject* buildNormalLevel(SceneRefs& refs, GameObject* container, const pl::NormalLevelData& data, size_t index,
                             const GameObject* prefabLine, const BoardTuning& t) {
    pl::World& w = refs.world;
    GameObject* level = w.create("level" + std::to_string(index + 1), container, false);
    auto* board = level->addComponent<GameManager1>();
    auto* hints = level->addComponent<hintNormal>();

    GameObject* columns = w.create("columns", level);
    const auto& xs = data.countColumn == 2 ? t.columnX2 : t.columnX3;
    const int rows = data.pairCount();
    const float spacing = static_cast<float>(data.spacing);
    const float top = t.boardCenterY + spacing * static_cast<float>(rows - 1) / 2;
    for (size_t c = 0; c < data.columns.size() && c < xs.size(); ++c) {
        const pl::NormalColumnData& col = data.columns[c];
        GameObject* column = w.create("column" + std::to_string(col.indexColumn), columns);
        column->localPosition = {xs[c], top, 0};
        auto* deal = column->addComponent<eventSetImageItem>();
        deal->Spacing = -spacing; // rows run top to bottom
        for (size_t k = 0; k < col.items.size(); ++k) {
            deal->arrayImageItem.push_back(col.items[k].picture);
            deal->arrIdImage.push_back(col.items[k].idCouple);
            buildItem(w, column, col, k, t);
        }
    }
    GameObject* lines = w.create("lines", level);

    board->countColumn = data.countColumn;
    board->countCoupleFinish = data.countCoupleFinish;
    board->prefabLine = prefabLine;
    board->parentLine = lines;
    board->restScale = t.itemScale;
    board->zoomScale = t.zoomScale;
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
    return level;
}

} // namespace

void buildNormalLevels(SceneRefs& refs) {
    GameObject* container = refs.get("levelContainer");
    if (!container || !refs.levels) return;
    const BoardTuning t = readTuning(refs.assetsDir + "/levels/board.json");
    const GameObject* prefabLine = lineTemplate(refs.world, t);
    const auto& levels = refs.levels->levels;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].kind == pl::LevelKind::Normal) {
            buildNormalLevel(refs, container, levels[i].normal, i, prefabLine, t);
        } else {
            GameObject* level = refs.world.create("level" + std::to_string(i + 1), container, false);
            level->tag = "LevelSpecial";
            refs.put("levelSpecial" + std::to_string(i + 1), level);
        }
    }
}

} // namespace content
