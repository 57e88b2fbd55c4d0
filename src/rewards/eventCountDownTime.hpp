// A stand-alone countdown that only writes its time to the log, once a second, and its end once.
#pragma once
#include "platform/scene/Component.hpp"

class eventCountDownTime : public pl::Component {
public:
    float timeRemaining{}; // s left; the start comes from the tuning
    bool timerIsRunning = false;

    void Start() override;
    void countDownTimeOnline();
};
