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
    const float coverScale = look.getf("type6CoverScale", 1.35f);
    const float itemScale = look.getf("type6ItemScale", 0.95f);
    const float peek = look.getf("type6Peek", 0.4f); // how far a found item rises above its cover
    const pl::Vec2 emoji{pl::SpriteRenderer::kEmojiWidth, pl::SpriteRenderer::kEmojiHeight};

    ui::label(w, b.level, "title", data->title, {0, look.getf("titleY", 700)}, {1000, 90}, theme::kBodySize,
              theme::kWhite, pl::FontFace::Title);

    // Covers live apart from the items: the controller treats each child of its own object
    // as a hidden item.
    pl::GameObject* scenery = w.create("covers", b.level);
    auto cover = [&](const std::string& name, pl::Vec2 at) {
        pl::GameObject* o = w.create(name, scenery);
        o->localPosition = {at.x, at.y, 0};
        o->localScale = {coverScale, coverScale, 1};
        auto* r = o->addComponent<pl::SpriteRenderer>();
        r->sprite = data->cover;
        r->sortingOrder = 3;
    };
    for (size_t i = 0; i < data->hiddenAt.size(); ++i) cover("cover" + std::to_string(i + 1), data->hiddenAt[i]);
    for (size_t i = 0; i < data->decoysAt.size(); ++i) cover("decoy" + std::to_string(i + 1), data->decoysAt[i]);

    pl::GameObject* finder = w.create("items", b.level);
    auto* controller = finder->addComponent<loadLevelSpecialType6>();
    controller->countItemFinish = data->countItemFinish;
    controller->timing.winDelay = look.get("winDelay", controller->timing.winDelay);
    controller->revealSeconds = look.getf("type6RevealSeconds", controller->revealSeconds);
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
