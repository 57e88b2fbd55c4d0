// Builds a sorting level (special type 1): the rows with their drop areas, the answer
// position, and the controller with the level's pictures.
#include <string>

#include "content/SceneRefs.hpp"
#include "content/SpecialLevelTypes.hpp"
#include "content/SpecialType1Data.hpp"
#include "content/Theme.hpp"
#include "content/Ui.hpp"
#include "platform/scene/BoxCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "special/loadLevelSpecialType1.hpp"
#include "special/slotLevelSpecial.hpp"

namespace content {

namespace {
// World units to canvas pixels: the camera shows 10 units over 1920 pixels.
constexpr float kPixelsPerUnit = 192;

void noPress(pl::GameObject* o) {
    // The band is only a backdrop. With raycastTarget off it takes no presses that are meant for
    // the slots and items in the same place.
    if (auto* img = o->getComponent<pl::Image>()) img->raycastTarget = false;
}
} // namespace

void buildSpecialType1(const SpecialBuild& b) {
    // The reader needs a real list to write to, but its messages are dropped here, so the empty
    // file name and level 0 are never shown.
    std::vector<pl::LevelError> ignored;
    const auto data = readSpecialType1(SpecialFields(b.data.doc, &ignored, "", 0));
    // Leaves before the controller is added, so refused data never yields a half-filled one.
    if (!data) return;
    pl::World& w = b.refs.world;
    const SpecialLook& look = b.look;
    auto* c = b.level->addComponent<loadLevelSpecialType1>();
    c->timing = {look.winDelay, look.handDelay, look.handSeconds};
    c->prefabItemSpecial = b.prefabItemSpecial;
    c->iconItemSpecial = data->iconItemSpecial;
    c->idItemSpecial = data->idItemSpecial;
    // Set before the loop, which places each question's disc by it.
    c->spacingLeft = static_cast<float>(data->spacingLeft);
    c->itemScale = look.type1PlacedScale;

    ui::label(w, b.level, "title", data->title, {0, look.titleY}, {1000, 90}, theme::kBodySize,
              theme::kWhite, pl::FontFace::Title);

    const float step = look.type1RowStep;
    const float left = look.type1RowLeft;
    const float width = look.type1RowWidth;
    const float height = look.type1RowHeight;
    const float scale = look.type1SlotScale;
    // Centres the rows on type1RowsCenterY. With 3 rows, a step of 2 and a centre of 0, top is 2
    // and the rows lie at 2, 0 and -2; a single row lies on the centre itself.
    const float top = look.type1RowsCenterY + step * static_cast<float>(data->countSlot - 1) / 2;
    pl::GameObject* rows = w.create("rows", b.level);
    for (int k = 0; k < data->countSlot; ++k) {
        // In world units, as the slots use it; the band is a canvas element, so its values are
        // multiplied by 192 (1.5 becomes 288).
        const float y = top - step * static_cast<float>(k);
        // The band and the question's disc are siblings of the slot: teardown empties slots.
        pl::GameObject* band = ui::rect(w, b.level, "row" + std::to_string(k + 1), {0, y * kPixelsPerUnit},
                                        {width * kPixelsPerUnit, height * kPixelsPerUnit},
                                        theme::kCard.withAlpha(0.92f), theme::kCardShade.withAlpha(0.92f),
                                        height * kPixelsPerUnit / 2);
        noPress(band);
        pl::GameObject* disc = w.create("questionDisc" + std::to_string(k + 1), rows);
        disc->localPosition = {left + c->spacingLeft, y, 0};
        auto* discSprite = disc->addComponent<pl::SpriteRenderer>();
        discSprite->sprite = "@circle";
        discSprite->size = {height * 0.92f, height * 0.92f};
        discSprite->color = theme::kLine.withAlpha(0.55f);
        // Below the item template's sorting order of 4, so the disc stays behind the question.
        discSprite->sortingOrder = 1;

        pl::GameObject* slot = w.create("slot" + std::to_string(k + 1), rows);
        slot->localPosition = {left, y, 0};
        slot->localScale = {scale, scale, scale};
        // Ids start at 1 while slotSpecial starts at 0: the slot at index 0 has id 1.
        slot->addComponent<slotLevelSpecial>()->idSlot = k + 1;
        auto* box = slot->addComponent<pl::BoxCollider2D>();
        // The collider is scaled along with its slot, so dividing by the scale keeps its world
        // size: width 8 at scale 0.5 is 16 here and 8 on screen.
        box->size = {width / scale, height / scale};
        // For left -3 and scale 0.5 the offset is 6, which scales to 3 and brings the box's centre
        // back to x = 0.
        box->offset = {-left / scale, 0}; // the band is centred on the screen
        c->slotSpecial.push_back(slot);
    }

    pl::GameObject* answer = w.create("posItemAnswer", b.level);
    answer->localPosition = {0, look.type1AnswerY, 0};
    const float answerScale = look.type1AnswerScale;
    answer->localScale = {answerScale, answerScale, answerScale};
    // The authored first child: the spot where each answer waits.
    pl::GameObject* spot = w.create("spot", answer);
    auto* spotSprite = spot->addComponent<pl::SpriteRenderer>();
    spotSprite->sprite = "@circle";
    // Also scaled by the parent: at an answer scale of 0.8 the spot is 1.08 units wide.
    spotSprite->size = {1.35f, 1.35f};
    spotSprite->color = theme::kCard;
    spotSprite->sortingOrder = 1;
    c->posItemAnswer = answer;
}

} // namespace content
