// A button that appears with a delay: it zooms in 0.8 s after its object becomes active and
// takes taps only once the zoom has settled (1.9 s in). The win panel's "btnNext" also
// deactivates itself whenever it is hidden, so only the win panel shows it again.
#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/Task.hpp"

class eventBtnNext : public pl::Component {
public:
    // Set from tuning.json ("eventBtnNext").
    double delayShow{};  // s after the panel opens
    float timeZoomIn{};  // s; the OutBack overshoot settles here
    double delayEnable{};  // s after the zoom starts
    float timeZoomOut{};  // s

    void OnEnable() override;
    void OnDisable() override;
    void zoomInOutBtnNext(bool isZoom);

private:
    pl::Task waitZoomOut();
    pl::Task waitEnabled();
};
