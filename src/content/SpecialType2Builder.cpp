// Builds a question level (special type 2): the question area, the one slot, the answer row
// and the controller with the level's pictures.
#include <algorithm>
#include <string>

#include "content/SceneRefs.hpp"
#include "content/SpecialLevelTypes.hpp"
#include "content/SpecialType2Data.hpp"
#include "content/Theme.hpp"
#include "content/Ui.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "special/loadLevelSpecialType2.hpp"
#include "special/slotLevelSpecial.hpp"

namespace content {

namespace {
constexpr float kPixelsPerUnit = 192; // the camera shows 10 units over 1920 pixels

// Draws one square sprite as a new child of parent. The position is local, so the parent's
// position and scale apply to it too.
pl::SpriteRenderer* shape(pl::World& w, pl::GameObject* parent, const std::string& name, pl::Vec3 at,
                          const char* sprite, float size, pl::Color color, int order) {
    pl::GameObject* o = w.create(name, parent);
    o->localPosition = at;
    auto* r = o->addComponent<pl::SpriteRenderer>();
    r->sprite = sprite;
    r->size = {size, size};
    r->color = color;
    r->sortingOrder = order;
    return r;
}
} // namespace

void buildSpecialType2(const SpecialBuild& b) {
    // The level document is read again here and its messages go to a local list that is dropped.
    // If the data does not pass, the function returns before anything is added to b.level.
    std::vector<pl::LevelError> ignored;
    const auto data = readSpecialType2(SpecialFields(b.data.doc, &ignored, "", 0));
    if (!data) return;
    pl::World& w = b.refs.world;
    const SpecialLook& look = b.look;
    // The controller takes its numbers and picture lists now; the scene objects it works with are
    // handed over further down, each once it has been created and placed.
    auto* c = b.level->addComponent<loadLevelSpecialType2>();
    c->timing = {look.winDelay, look.handDelay, look.handSeconds};
    c->prefabItemSpecial = b.prefabItemSpecial;
    c->countQuestion = data->countQuestion;
    c->countItemQuestion = data->countItemQuestion;
    c->countItemHozi = data->countItemHozi;
    c->spacingItemQuestion = static_cast<float>(data->spacingItemQuestion);
    c->spacingItemAnswer = static_cast<float>(data->spacingItemAnswer);
    c->sprIconItem = data->sprIconItem;
    c->idItem = data->idItem;
    c->fadeSeconds = look.type2FadeSeconds;
    c->answerSortingOrder = static_cast<int>(look.type2AnswerSortingOrder);

    ui::label(w, b.level, "title", data->title, {0, look.titleY}, {1000, 90}, theme::kBodySize,
              theme::kWhite, pl::FontFace::Title);

    // Question area: a card under the grid of question pictures.
    const float qScale = look.type2QuestionScale;
    const float picture = pl::SpriteRenderer::kEmojiWidth * qScale;
    const float cell = picture + c->spacingItemQuestion;
    // A grid row may allow more pictures than a question has, so the smaller number sets the
    // width. With 3 pictures at 2 per row this gives 2 columns and, rounding up, (3 + 2 - 1) / 2 =
    // 2 rows; with 1 picture at 3 per row it gives 1 and 1.
    const int cols = std::min(data->countItemQuestion, data->countItemHozi);
    const int gridRows = (data->countItemQuestion + data->countItemHozi - 1) / data->countItemHozi;
    const float qy = look.type2QuestionY;
    const float cardW = cell * static_cast<float>(cols) + 0.5f, cardH = cell * static_cast<float>(gridRows) + 0.3f;
    // The first grid row is centred on qy and further rows count downwards, so the card's centre
    // moves down by half the distance between first and last row. Two rows with a cell of 1.2 put
    // it 0.6 below qy; a single row leaves it on qy.
    const float cardY = qy - cell * static_cast<float>(gridRows - 1) / 2;
    // The card is a UI element measured in pixels, while the layout above is in world units, hence
    // the factor on both position and size.
    pl::GameObject* card = ui::rect(w, b.level, "questionCard", {0, cardY * kPixelsPerUnit},
                                    {cardW * kPixelsPerUnit, cardH * kPixelsPerUnit}, theme::kCard.withAlpha(0.94f),
                                    theme::kCardShade.withAlpha(0.94f), theme::kRadius);
    card->getComponent<pl::Image>()->raycastTarget = false;
    pl::GameObject* ques = w.create("posItemQues", b.level);
    // This is the centre of the first cell, not the grid's left edge: three columns with a cell of
    // 1 start at -1 and end at 1, centred on the screen.
    ques->localPosition = {-cell * static_cast<float>(cols - 1) / 2, qy, 0};
    ques->localScale = {qScale, qScale, qScale};
    c->posItemQues = ques;

    // The slot: its picture's bounds are the drop area; a right answer lands on it.
    const float slotY = look.type2SlotY;
    const float slotSize = look.type2SlotSize;
    pl::GameObject* slot = w.create("slotGame", b.level);
    slot->localPosition = {0, slotY, 0};
    slot->addComponent<slotLevelSpecial>();
    auto* slotSprite = slot->addComponent<pl::SpriteRenderer>();
    slotSprite->sprite = "@circle";
    slotSprite->size = {slotSize, slotSize};
    slotSprite->color = theme::kCard;
    slotSprite->sortingOrder = 0;
    // The ring is a tenth larger than the disc and sorted beneath it. For a slot size of 2 it
    // measures 2.2, which leaves a rim of 0.1 all round. The half-transparent mark is sorted above
    // the disc.
    shape(w, slot, "ring", {}, "@ring", slotSize * 1.1f, theme::kLine, -1); // only its outer edge shows
    shape(w, slot, "mark", {}, "❓", 1.0f, pl::Color{1, 1, 1, 0.45f}, 1);
    c->slotGame = slot;
    pl::GameObject* now = w.create("posItemAnswerNow", b.level);
    now->localPosition = {0, slotY, -1};
    c->posItemAnswerNow = now;

    // The answer row: answers move right from the first place, one step per answer.
    const float aScale = look.type2AnswerScale;
    const float aY = look.type2AnswerY;
    // Centres the row on x = 0. Four answers at a step of 1.4 start at -2.1, and the last one
    // stands at 2.1.
    const float x0 = -c->spacingItemAnswer * static_cast<float>(data->countQuestion - 1) / 2;
    pl::GameObject* answers = w.create("posItemAnswer", b.level);
    answers->localPosition = {x0, aY, 0};
    answers->localScale = {aScale, aScale, aScale};
    // The authored first child: a disc under every place of the row.
    pl::GameObject* tray = w.create("tray", answers);
    // The discs inherit the scale of the answer row, so the step is divided by it to stay in world
    // units: a step of 1.2 at scale 0.8 becomes 1.5 locally and 1.2 again on screen. The disc size
    // is not divided and shrinks or grows with the row.
    for (int k = 0; k < data->countQuestion; ++k)
        shape(w, tray, "place" + std::to_string(k + 1), {c->spacingItemAnswer * static_cast<float>(k) / aScale, 0, 0},
              "@circle", 1.25f, theme::kCard, 1);
    c->posItemAnswer = answers;
}

} // namespace content
