// The star flight.
#include "hightLightStar.hpp"

#include <memory>

#include "platform/scene/World.hpp"
#include "shell/Audiomanager.hpp"
#include "shell/ClipNames.hpp"

// A flight first puts every icon back at this object's position, then launches them from last to
// first with a gap between them. The arrivals share one countdown, which tells them which icon to
// hide. Enabling and disabling both reset the row and kill flights still under way.
hightLightStar* hightLightStar::Instance = nullptr;

void hightLightStar::Awake() {
    world().resetOnTeardown(Instance);
}

void hightLightStar::OnEnable() {
    Instance = this;
    resetIcons(false);
}

void hightLightStar::OnDisable() { resetIcons(false); }

void hightLightStar::OnDestroy() {
    // A later object may have taken Instance over, so only its present holder clears it.
    if (Instance == this) Instance = nullptr;
}

void hightLightStar::resetIcons(bool show) {
    pl::Vec3 home = gameObject()->position();
    for (pl::GameObject* icon : iconStarLight) {
        if (!icon) continue;
        // A tween left running would go on moving the icon after it is put home.
        world().tweens().kill(icon);
        icon->SetActive(show);
        icon->setPosition(home);
        icon->localScale = pl::Vec3::one();
    }
}

void hightLightStar::runHightLight() { StartCoroutine(run()); }

pl::Task hightLightStar::run() {
    const int count = static_cast<int>(iconStarLight.size());
    // Shared with the tweens' completions, which may outlive this sequence.
    auto done = std::make_shared<int>(count);
    resetIcons(true);
    if (posEndaa) world().tweens().scale(posEndaa, pl::Vec3::one(), timeTargetScaleIn);
    std::vector<pl::GameObject*> icons = iconStarLight;
    for (int i = count - 1; i >= 0; --i) {
        pl::GameObject* icon = icons[static_cast<size_t>(i)];
        if (icon && posEndaa) {
            pl::TweenHandle t = world().tweens().move(icon, posEndaa->position(), timeFlight);
            if (isShowRankUp) t.setEase(pl::Ease::InBack);
            // The flights last equally long, so icons land in launch order: with three, the first
            // arrival takes the counter from 3 to 2 and hides icon 2, the first launched.
            t.onComplete([done, icons] {
                *done -= 1;
                if (Audiomanager::Instance) Audiomanager::Instance->playSound(clipName::giveStar);
                if (*done >= 0 && *done < static_cast<int>(icons.size()) && icons[static_cast<size_t>(*done)])
                    icons[static_cast<size_t>(*done)]->SetActive(false);
            });
        }
        co_await pl::seconds(delayLaunchGap);
    }
}
