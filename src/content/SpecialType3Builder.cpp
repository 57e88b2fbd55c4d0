// Builds a fixed-slot level: a row of slots, each showing what fits it (or the shadow of its
// answer), and below them the answer pictures the player drags up.
#include <string>

#include "Theme.hpp"
#include "content/SceneRefs.hpp"
#include "content/Ui.hpp"
#include "content/SpecialType3Data.hpp"
#include "platform/scene/BoxCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "special/eventPrefabItemSpecial.hpp"
#include "special/loadLevelSpecialType3.hpp"
#include "special/slotLevelSpecial.hpp"

namespace content {

namespace {
pl::SpriteRenderer* picture(pl::World& w, pl::GameObject* parent, const std::string& name, const std::string& sprite,
                            pl::Vec2 size, pl::Color color, int order) {
    auto* r = w.create(name, parent)->addComponent<pl::SpriteRenderer>();
    r->sprite = sprite;
    r->size = size;
    r->color = color;
    r->sortingOrder = order;
    return r;
}
} // namespace

void buildSpecialType3(const SpecialBuild& b) {
    std::vector<pl::LevelError> ignored;
    const auto data = readSpecialType3(SpecialFields(b.data.doc, &ignored, "", 0));
    if (!data) return;
    pl::World& w = b.refs.world;
    const SpecialLook& look = b.look;
    const float gap = look.type3Gap;
    const float slotY = look.type3SlotY, answerY = look.type3AnswerY;
    const float slotSize = look.type3SlotSize;
    const float answerScale = look.type3AnswerScale;
    const float answerZ = look.type3AnswerZ;
    const pl::Vec2 emoji{pl::SpriteRenderer::kEmojiWidth, pl::SpriteRenderer::kEmojiHeight};
    const size_t n = data->sprIcon.size();
    auto xOf = [&](size_t i) { return (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * gap; };

    auto* controller = b.level->addComponent<loadLevelSpecialType3>();
    controller->typeGame = data->typeGame;
    controller->sprIcon = data->sprIcon;
    controller->IdItem = data->IdItem;
    controller->timing.winDelay = look.winDelay;
    controller->timing.handDelay = look.handDelay;
    controller->timing.handSeconds = look.handSeconds;

    ui::label(w, b.level, "title", data->title, {0, look.titleY}, {1000, 90}, theme::kBodySize,
              theme::kWhite, pl::FontFace::Title);
    pl::GameObject* slots = w.create("slots", b.level);
    for (size_t i = 0; i < data->idSlot.size(); ++i) {
        const int id = data->idSlot[i];
        pl::GameObject* slot = w.create("slot" + std::to_string(i + 1), slots);
        slot->localPosition = {xOf(i), slotY, 0};
        slot->addComponent<slotLevelSpecial>()->idSlot = id;
        slot->addComponent<pl::BoxCollider2D>()->size = {slotSize, slotSize};
        picture(w, slot, "well", "@circle", {slotSize, slotSize}, theme::kCard.withAlpha(0.9f), 1);
        picture(w, slot, "rim", "@ring", {slotSize, slotSize}, theme::kCardEdge, 2);
        // A slot shows its own picture when the file gives one, else the shadow of its answer.
        std::string shown;
        pl::Color tint = theme::kWhite;
        // A shadow has its answer's size, so the placed answer covers it exactly; a picture of
        // its own stays a little smaller, so no corner of it peeks out from under the answer.
        float scale = answerScale;
        if (i < data->slotPictures.size()) {
            shown = data->slotPictures[i];
            scale = look.type3SlotPictureScale;
        } else {
            for (size_t k = 0; k < n; ++k)
                if (data->IdItem[k] == id) shown = data->sprIcon[k];
            tint = pl::Color{0, 0, 0, look.type3ShadowAlpha};
        }
        pl::SpriteRenderer* hint = picture(w, slot, "picture", shown, emoji, tint, 3);
        hint->gameObject()->localScale = {scale, scale, 1};
    }
    controller->parenSlot = slots;

    pl::GameObject* answers = w.create("answers", b.level);
    for (size_t i = 0; i < n; ++i) {
        pl::GameObject* answer = w.instantiate(*b.prefabItemSpecial, answers);
        answer->setName("answer" + std::to_string(i + 1));
        answer->localPosition = {xOf(i), answerY, answerZ};
        answer->localScale = {answerScale, answerScale, 1};
        if (auto* sprite = answer->getComponent<pl::SpriteRenderer>()) sprite->sortingOrder = 7;
        answer->addComponent<pl::BoxCollider2D>()->size = emoji;
        picture(w, answer, "tile", "@circle", {1.15f, 1.15f}, theme::kCard, 6);
    }
    controller->parenAnswer = answers;
}

} // namespace content
