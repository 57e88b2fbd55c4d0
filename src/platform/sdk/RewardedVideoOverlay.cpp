// The simulated rewarded video's layer and countdown.
#include "platform/sdk/RewardedVideoOverlay.hpp"

#include <cmath>

#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/system/Log.hpp"
#include "platform/ui/Text.hpp"
#include "platform/scene/World.hpp"

namespace pl {
namespace {

// The ad's own look: it is somebody else's content, so it does not borrow the game's palette.
const Color kBackdrop = Color::rgb(0x07060F, 0.94f);
const Color kFilmTop = Color::rgb(0xFF6F91), kFilmBottom = Color::rgb(0xFFC75F);
const Color kPill = Color::rgb(0x000000, 0.55f);
const Color kBarBack = Color::rgb(0xFFFFFF, 0.25f);
const Color kBarFill = Color::rgb(0xFFE066);
const Color kCloseTop = Color::rgb(0x4CD964);
constexpr float kAutoCloseAfterReward = 0.5f;

// Makes a child object with an Image on it. Passing the same colour twice turns the gradient off,
// so flat panels such as the pills and the bar use this helper too.
GameObject* panel(World& w, GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color top, Color bottom,
                  float radius) {
    GameObject* o = w.create(name, parent);
    o->localPosition = {pos.x, pos.y, 0};
    auto* img = o->addComponent<Image>();
    img->size = size;
    img->color = top;
    img->color2 = bottom;
    img->gradient = !(top == bottom);
    img->radius = radius;
    return o;
}

Text* text(World& w, GameObject* parent, const std::string& name, const std::string& s, Vec2 pos, Vec2 size,
           float fontSize, FontFace font = FontFace::Body) {
    GameObject* o = w.create(name, parent);
    o->localPosition = {pos.x, pos.y, 0};
    auto* t = o->addComponent<Text>();
    t->text = s;
    t->size = size;
    t->fontSize = fontSize;
    t->font = font;
    return t;
}

// A panel with its corner radius at half the height, so the ends are fully round: the 90-high skip
// button gets 45. The Button takes the same size as the picture.
GameObject* pillButton(World& w, GameObject* parent, const std::string& name, const std::string& caption, Vec2 pos,
                       Vec2 size, Color face, float fontSize) {
    GameObject* o = panel(w, parent, name, pos, size, face, face, size.y / 2);
    text(w, o, "label", caption, {0, 0}, size, fontSize, FontFace::Title);
    o->addComponent<Button>()->size = size;
    return o;
}

} // namespace

// Only the root, its canvas and this component exist after this; the widget pointers stay null
// until fill() has run.
RewardedVideoOverlay* RewardedVideoOverlay::create(World& w, int canvasOrder) {
    GameObject* root = w.create("AdVideo");
    root->addComponent<Canvas>()->sortingOrder = canvasOrder;
    auto* self = root->addComponent<RewardedVideoOverlay>();
    // Most sessions never see a video: the layer is made when the first one plays.
    root->buildOnFirstShow([&w, self](GameObject& made) { self->fill(w, &made); });
    root->SetActive(false);
    return self;
}

// Makes the widgets and keeps pointers to those that refresh(), play() and Update() change later,
// so it must run before any of them touches a widget.
void RewardedVideoOverlay::fill(World& w, GameObject* root) {
    GameObject* back = panel(w, root, "backdrop", {0, 0}, {kLogicalWidth, kLogicalHeight}, kBackdrop, kBackdrop, 0);
    back->getComponent<Image>()->raycastTarget = true; // nothing beneath reacts while it plays
    GameObject* film = panel(w, root, "film", {0, 120}, {960, 1200}, kFilmTop, kFilmBottom, 48);
    pictureObj_ = w.create("picture", film);
    pictureObj_->localPosition = {0, 170, 0};
    auto* pic = pictureObj_->addComponent<Image>();
    pic->sprite = "🥤";
    pic->size = {420, 420};
    text(w, film, "slogan", "Sparkle Soda\nfizz up your day!", {0, -240}, {860, 260}, 76, FontFace::Title);
    sponsor_ = text(w, root, "sponsor", "", {-300, 820}, {420, 70}, 36, FontFace::Title);
    sponsor_->align = TextAlign::Left;
    GameObject* pill = panel(w, root, "countdownPill", {330, 820}, {340, 90}, kPill, kPill, 45);
    countdown_ = text(w, pill, "countdown", "", {0, 0}, {320, 80}, 40, FontFace::Title);
    GameObject* bar = panel(w, root, "barBack", {0, -540}, {900, 24}, kBarBack, kBarBack, 12);
    GameObject* fillBar = panel(w, bar, "bar", {0, 0}, {900, 24}, kBarFill, kBarFill, 12);
    progress_ = fillBar->getComponent<Image>();
    skipObj_ = pillButton(w, root, "btnSkip", "Skip", {360, 640}, {220, 90}, kPill, 40);
    earnedObj_ = w.create("earned", root);
    earnedObj_->localPosition = {0, -640, 0};
    text(w, earnedObj_, "label", "Reward earned!", {0, 0}, {900, 90}, 56, FontFace::Title);
    closeObj_ = pillButton(w, root, "btnClose", "CLOSE", {0, -790}, {420, 120}, kCloseTop, 52);
    Button* closeBtn = closeObj_->getComponent<Button>();
    // Both buttons end in the same close(); earned_ alone decides whether the viewer is paid, not
    // which button was pressed.
    closeBtn->addListener([this] { close(); });
    closeBtn->shortcut = Key::Escape;
    closeBtn->isDefault = true;
    skipObj_->getComponent<Button>()->addListener([this] { close(); });
}

// Starts a video from a clean state. A call made while one is playing returns before anything is
// changed, so the running video keeps its own callback and countdown.
bool RewardedVideoOverlay::play(const std::string& sponsor, float seconds, AdOutcome outcome, Closed closed) {
    if (playing_) return false;
    playing_ = true;
    earned_ = false;
    length_ = seconds;
    remaining_ = seconds;
    outcome_ = outcome;
    // Skip closes at half length, so a 5 s video goes after 2.5 s. Complete also starts at -1, and
    // Update() sets its delay once the reward is earned.
    autoCloseIn_ = outcome == AdOutcome::Skip ? seconds / 2 : -1;
    closed_ = std::move(closed);
    // The first call has to fill the layer before the next line, which writes through sponsor_.
    gameObject()->build();
    sponsor_->text = "Ad · " + sponsor;
    gameObject()->SetActive(true);
    // Without this the first frame could show the texts and buttons left over from the previous
    // video.
    refresh();
    return true;
}

// Does nothing when no video is playing, so a late or repeated call cannot run the callback twice.
void RewardedVideoOverlay::close() {
    if (playing_) finish();
}

// Advances the countdown, then the self-closing timer, then the picture, and refreshes the widgets
// last so that they show this frame's state.
void RewardedVideoOverlay::Update() {
    if (!playing_) return;
    float dt = world().deltaTime();
    if (!earned_ && outcome_ != AdOutcome::Skip) {
        // Stopping at 0 keeps the progress bar from passing full when the last frame overshoots.
        remaining_ = std::max(0.0f, remaining_ - dt);
        if (remaining_ <= 0) {
            earned_ = true;
            if (outcome_ == AdOutcome::Complete) autoCloseIn_ = kAutoCloseAfterReward;
        }
    } else if (!earned_) {
        // A skipped video counts down in the same way but never sets earned_, so its close reports
        // no reward.
        remaining_ = std::max(0.0f, remaining_ - dt);
    }
    // On the frame that earns the reward, Complete's 0.5 s delay already loses that frame's dt.
    if (autoCloseIn_ >= 0) {
        autoCloseIn_ -= dt;
        if (autoCloseIn_ <= 0) {
            finish();
            // The callback in finish() may have started another video, so nothing more is done to
            // the layer in this update.
            return;
        }
    }
    // The picture breathes so the video looks alive.
    float t = static_cast<float>(world().time());
    // The scale swings between 0.94 and 1.06 about every 1.6 s; the tilt swings 6 either way at
    // half that rate.
    float s = 1.0f + 0.06f * std::sin(t * 4.0f);
    pictureObj_->localScale = {s, s, 1};
    pictureObj_->localEuler.z = 6.0f * std::sin(t * 2.0f);
    refresh();
}

void RewardedVideoOverlay::refresh() {
    // Rounding up shows 5 for 4.2 s left, and keeps 1 on screen until the time has run out.
    int secs = static_cast<int>(std::ceil(remaining_));
    countdown_->text = earned_ ? "Reward ready" : "Reward in " + std::to_string(secs);
    // With 2 s left of 5 the bar is 0.6 full. A video of no length shows a full bar instead of
    // dividing by zero.
    progress_->setFillAmount(length_ > 0 ? 1.0f - remaining_ / length_ : 1.0f);
    skipObj_->SetActive(!earned_);
    earnedObj_->SetActive(earned_);
    closeObj_->SetActive(earned_);
}

// Ends the video and reports the result. The state is settled before the callback runs, so the
// callback may call play() at once. earned_ is left as it is, and rewardEarned() keeps answering
// for this video until the next play().
void RewardedVideoOverlay::finish() {
    bool rewarded = earned_;
    playing_ = false;
    Log::info(rewarded ? "rewarded video closed: reward earned" : "rewarded video closed early: no reward");
    gameObject()->SetActive(false);
    Closed done = std::move(closed_);
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    closed_ = nullptr;
    if (done) done(rewarded);
}

} // namespace pl
