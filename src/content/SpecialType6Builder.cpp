// Builds a hidden-items level: covers drawn at every hiding place and decoy, and behind the
// real ones the hidden items, which peek out above their cover once found.
#include <string>

#include "Theme.hpp"
#include "content/SceneRefs.hpp"
#include "content/Ui.hpp"
#include "content/SpecialType6Data.hpp"
#include "platform/scene/BoxCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "special/loadLevelSpecialType6.hpp"

namespace content {

void buildSpecialType6(const SpecialBuild& b) {
    std::vector<pl::LevelError> ignored;
    const auto data = readSpecialType6(SpecialFields(b.data.doc, &ignored, "", 0));
    if (!data) return;
    pl::World& w = b.refs.world;
    const SpecialLook& look = b.look;
    const float coverScale = look.type6CoverScale;
    const float itemScale = look.type6ItemScale;
    const float peek = look.type6Peek; // how far a found item rises above its cover
    const pl::Vec2 emoji{pl::SpriteRenderer::kEmojiWidth, pl::SpriteRenderer::kEmojiHeight};

    ui::label(w, b.level, "title", data->title, {0, look.titleY}, {1000, 90}, theme::kBodySize,
              theme::kWhite, pl::FontFace::Title);

    auto sprite = [&](pl::GameObject* parent, const std::string& name, const std::string& picture, pl::Vec2 at,
                      float scale, int order) {
        pl::GameObject* o = w.create(name, parent);
        o->localPosition = {at.x, at.y, 0};
        o->localScale = {scale, scale, 1};
        auto* r = o->addComponent<pl::SpriteRenderer>();
        r->sprite = picture;
        r->sortingOrder = order;
        return o;
    };
    pl::GameObject* backdrop = w.create("scene", b.level);
    for (size_t i = 0; i < data->scene.size(); ++i)
        sprite(backdrop, "scenery" + std::to_string(i + 1), data->scene[i].picture, data->scene[i].at,
               data->scene[i].scale, 1);

    // Covers and clues live apart from the items: the controller treats each child of its own
    // object as a hidden item.
    pl::GameObject* scenery = w.create("covers", b.level);
    auto coverOf = [&](const std::vector<std::string>& list, size_t i) {
        return i < list.size() ? list[i] : data->cover;
    };
    for (size_t i = 0; i < data->hiddenAt.size(); ++i)
        sprite(scenery, "cover" + std::to_string(i + 1), coverOf(data->covers, i), data->hiddenAt[i], coverScale, 3);
    for (size_t i = 0; i < data->decoysAt.size(); ++i)
        sprite(scenery, "decoy" + std::to_string(i + 1), coverOf(data->decoyCovers, i), data->decoysAt[i],
               coverScale, 3);

    // A careful look tells a hiding place from a decoy: a part of the item shows behind its
    // cover (drawn under it), or paw prints lie at its foot.
    const float clueTop = look.type6ClueTop;
    const float clueSide = look.type6ClueSide;
    const float clueScale = look.type6ClueScale;
    const float pawScale = look.type6PawScale;
    const pl::Vec2 paw{look.type6PawX, look.type6PawY};
    for (size_t i = 0; i < data->clues.size() && i < data->hidden.size(); ++i) {
        const pl::Vec2 at = data->hiddenAt[i];
        const std::string name = "clue" + std::to_string(i + 1);
        switch (data->clues[i]) {
        case Clue6::Top:
            sprite(scenery, name, data->hidden[i], {at.x, at.y + clueTop}, clueScale, 2);
            break;
        case Clue6::Side:
            // Out on the side facing the middle, where the screen has room.
            sprite(scenery, name, data->hidden[i], {at.x + (at.x > 0 ? -clueSide : clueSide), at.y},
                   clueScale, 2);
            break;
        case Clue6::Paws:
            sprite(scenery, name, "🐾", {at.x + paw.x, at.y + paw.y}, pawScale, 4);
            break;
        }
    }

    pl::GameObject* finder = w.create("items", b.level);
    auto* controller = finder->addComponent<loadLevelSpecialType6>();
    controller->countItemFinish = data->countItemFinish;
    controller->timing.winDelay = look.winDelay;
    controller->revealSeconds = look.type6RevealSeconds;
    for (size_t i = 0; i < data->hidden.size(); ++i) {
        pl::GameObject* item = w.create("item" + std::to_string(i + 1), finder);
        item->localPosition = {data->hiddenAt[i].x, data->hiddenAt[i].y + peek, -0.5f};
        item->localScale = {itemScale, itemScale, 1};
        auto* r = item->addComponent<pl::SpriteRenderer>();
        r->sprite = data->hidden[i];
        r->sortingOrder = 4;
        r->enabled = false;
        // The tap lands on the cover, so the box sits over the cover, not over the peeking item.
        auto* box = item->addComponent<pl::BoxCollider2D>();
        box->size = {emoji.x * coverScale / itemScale, emoji.y * coverScale / itemScale};
        box->offset = {0, -peek / itemScale};
    }
}

} // namespace content
