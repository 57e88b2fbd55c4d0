// Builds a memory level: the card template (a face with the picture over a cream disc, a
// back with a question mark) and the controller that deals a centred grid of them.
#include <string>

#include "Theme.hpp"
#include "board/eventPrefabItemBai.hpp"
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
    const float size = look.getf("type5CardSize", 1.3f);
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
    controller->pressScale = look.getf("type5PressScale", controller->pressScale);
    controller->pressSeconds = look.getf("type5PressSeconds", controller->pressSeconds);
    controller->restScale = look.getf("type5RestScale", controller->restScale);
    controller->restSeconds = look.getf("type5RestSeconds", controller->restSeconds);
    controller->pairSeconds = look.getf("type5PairSeconds", controller->pairSeconds);
    controller->mismatchSeconds = look.get("type5MismatchSeconds", controller->mismatchSeconds);
    controller->flipSeconds = look.getf("type5FlipSeconds", controller->flipSeconds);
    controller->handPulseScale = look.getf("type5HandPulseScale", controller->handPulseScale);
    controller->handPulseSeconds = look.getf("type5HandPulseSeconds", controller->handPulseSeconds);
    controller->timing.winDelay = look.get("winDelay", controller->timing.winDelay);
    controller->timing.handDelay = look.get("handDelay", controller->timing.handDelay);
    controller->prbItemBai = cardTemplate(w, look, controller->restScale);

    ui::label(w, b.level, "title", data->title, {0, look.getf("titleY", 700)}, {1000, 90}, theme::kBodySize,
              theme::kWhite, pl::FontFace::Title);

    // The deal grows right and up from parentBai, so put it where the grid comes out centred.
    const int rows = (data->allItem + data->countItemHozi - 1) / data->countItemHozi;
    const float width = static_cast<float>((data->countItemHozi - 1) * data->spacing);
    const float height = static_cast<float>((rows - 1) * data->spacing);
    pl::GameObject* cards = w.create("cards", b.level);
    cards->localPosition = {-width / 2, look.getf("type5CenterY", -0.2f) - height / 2, 0};
    controller->parentBai = cards;
}

} // namespace content
