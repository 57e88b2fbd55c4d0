// The diagnostic countdown.
#include "eventCountDownTime.hpp"

#include "eventOnlineGame.hpp"
#include "platform/system/Log.hpp"
#include "platform/scene/World.hpp"

void eventCountDownTime::Start() {
    timerIsRunning = true;
    InvokeRepeating([this] { countDownTimeOnline(); }, 1.0);
}

void eventCountDownTime::countDownTimeOnline() {
    if (timeRemaining > 0) {
        timeRemaining -= 1.0f + world().deltaTime();
        pl::Log::info(eventOnlineGame::formatTime(timeRemaining));
        return;
    }
    // Said once: repeated every second it would soon be all the log held.
    pl::Log::info("Time has run out!");
    timeRemaining = 0;
    timerIsRunning = false;
    CancelInvoke();
}
