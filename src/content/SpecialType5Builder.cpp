// Builds a memory level: the card template (a face with the picture over a cream disc, a
// back with a question mark) and the controller that deals a centred grid of them.
#include <string>

#include "Theme.hpp"
#include "special/eventPrefabItemBai.hpp"
#include "content/SceneRefs.hpp"
#include "content/Ui.hpp"
#include "content/SpecialType5Data.hpp"
#include "platform/scene/BoxCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "special/loadLevelSpecialType5.hpp"

namespace content {

namespace {
pl::SpriteRenderer* disc(pl::World& w, pl::GameObject* parent, const std::string& name, const std::string& sprite,
                         float size, pl::Color color, int order) {
    auto* r = w.create(name, parent)->addComponent<pl::SpriteRenderer>();
    r->sprite = sprite;
    r->size = {size, size};
    r->color = color;
    r->sortingOrder = order;
    return r;
}

pl::GameObject* cardTemplate(pl::World& w, const SpecialLook& look, float restScale) {
    const float size = look.type5CardSize;
    pl::GameObject* card = w.create("cardMemory", w.templateRoot());
    card->localScale = {restScale, restScale, restScale};
    card->addComponent<eventPrefabItemBai>();
    card->addComponent<pl::BoxCollider2D>()->size = {size, size};
    // First child: the face, dealt face down. Its own sprite is the card's picture.
    pl::GameObject* face = w.create("face", card, false);
    auto* pictureSprite = face->addComponent<pl::SpriteRenderer>();
    pictureSprite->sortingOrder = 7;
    disc(w, face, "front", "@circle", size, theme::kCard, 6);
    disc(w, face, "rim", "@ring", size, theme::kCardEdge, 6);
    // Second child: the back, covered by the face while the card lies face up.
    pl::GameObject* back = w.create("back", card);
    disc(w, back, "fill", "@circle", size, theme::kPurpleBottom, 3);
    disc(w, back, "rim", "@ring", size, theme::kPurpleTop, 4);
    auto* mark = disc(w, back, "mark", "\u2754", 1, theme::kWhite, 4);
    mark->size = {pl::SpriteRenderer::kEmojiWidth * 0.6f, pl::SpriteRenderer::kEmojiHeight * 0.6f};
    return card;
}
} // namespace

void buildSpecialType5(const SpecialBuild& b) {
    std::vector<pl::LevelError> ignored;
    const auto data = readSpecialType5(SpecialFields(b.data.doc, &ignored, "", 0));
    if (!data) return;
    pl::World& w = b.refs.world;
    const SpecialLook& look = b.look;

    auto* controller = b.level->addComponent<loadLevelSpecialType5>();
    controller->countCoupleFinish = data->countCoupleFinish;
    controller->allItem = data->allItem;
    controller->countItemHozi = data->countItemHozi;
    controller->spacing = data->spacing;
    controller->sprIconItem = data->sprIconItem();
    controller->idItem = data->idItem();
    controller->pressScale = look.type5PressScale;
    controller->pressSeconds = look.type5PressSeconds;
    controller->restScale = look.type5RestScale;
    controller->restSeconds = look.type5RestSeconds;
    controller->pairSeconds = look.type5PairSeconds;
    controller->mismatchSeconds = look.type5MismatchSeconds;
    controller->flipSeconds = look.type5FlipSeconds;
    controller->handPulseScale = look.type5HandPulseScale;
    controller->handPulseSeconds = look.type5HandPulseSeconds;
    controller->timing.winDelay = look.winDelay;
    controller->timing.handDelay = look.handDelay;
    controller->prbItemBai = cardTemplate(w, look, controller->restScale);

    ui::label(w, b.level, "title", data->title, {0, look.titleY}, {1000, 90}, theme::kBodySize,
              theme::kWhite, pl::FontFace::Title);

    // The deal grows right and up from parentBai, so put it where the grid comes out centred.
    const int rows = (data->allItem + data->countItemHozi - 1) / data->countItemHozi;
    const float width = static_cast<float>((data->countItemHozi - 1) * data->spacing);
    const float height = static_cast<float>((rows - 1) * data->spacing);
    pl::GameObject* cards = w.create("cards", b.level);
    cards->localPosition = {-width / 2, look.type5CenterY - height / 2, 0};
    controller->parentBai = cards;
}

} // namespace content
