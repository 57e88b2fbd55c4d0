// A stand-alone countdown that only writes its time to the log, once a second, for ever.
#pragma once
#include "platform/scene/Component.hpp"

class eventCountDownTime : public pl::Component {
public:
    float timeRemaining = 10; // s
    bool timerIsRunning = false;

    void Start() override;
    void countDownTimeOnline();
};
