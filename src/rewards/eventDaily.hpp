// The daily gift calendar: seven cells, one gift per calendar date (hints, or twice as many
// after a rewarded video), a wait to the end of the claim's date, and a restart at day 1 after
// day 7 or after a whole date without a visit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Event.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Task.hpp"
#include "platform/ui/Text.hpp"
#include "stateDaily.hpp"

class eventDaily : public pl::Component {
public:
    static eventDaily* instanceEventDaily; // set each time the panel becomes active

    std::vector<int> countGifDaily; // entry d: hints of calendar day d + 1, one per cell
    pl::GameObject* parentDay = nullptr; // cells in day order; child 3 of a cell is its amount label
    // Mirrors of the stored keys of the same names.
    int countDayDaily = 0;         // days claimed in this cycle, 0..7; the next cell has this index
    int isFinishWaitTimeDaily = 0; // 1 from a claim until its wait ends
    int countDay = 0;              // minutes added to now before taking that date's 23:59:59
    pl::GameObject* btnNhanQua = nullptr;   // claim
    pl::GameObject* btnNhanQuaX2 = nullptr; // claim double by video
    DayLook bgSelected, bgSelect, bgNotSelect, bgDay7; // claimed, claimable, not claimable, day 7
    pl::GameObject* tableDaily = nullptr; // the calendar's body, scaled in on opening
    pl::Text* txtCountDown = nullptr;     // time left of the wait; optional
    pl::Text* txtCountHint = nullptr;     // the player's hints on this panel; optional

    // Set from tuning.json ("eventDaily").
    float timeOpen{};  // s, the table scales in
    float scaleClosed{};  // the table's scale while the panel is shut
    double delayHighlight{};  // s

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void eventGif();
    void eventX2Gif();
    void finishAds();
    void setGif();
    void limitTime();
    void checkFinishTimeDaily();
    void countDownTimeDaily();
    void endTimeDaily();
    void giveGif(bool isX2);
    void updateDaily();
    void resetDaily();
    void showNoti(const std::string& typeProduct);

    // The pending video request: 1 asked, 0 not.
    int pendingVideo() const { return indexads; }
    // The hints of the latest claim.
    int lastGift() const { return countHint; }

private:
    pl::Task waitHightlight();
    void setKey(const std::string& key, int value, int& mirror);
    int readKey(const std::string& key) const;
    void refreshHints();
    void showButtons(bool on);
    // Hints of the next cell, or 0 when the cycle's count is past the last cell.
    int giftOfNextDay() const;
    // Until the end of the wait as the claim set it: the end of the date countDay minutes on.
    int64_t secondsToEndOfWait() const;
    // Until a tap on the calendar would take a gift, while waiting on the claim's date.
    int64_t secondsToGift() const;
    // The countdown label, true to what a tap would do now.
    void showWait();

    int countHint = 0;
    int indexads = 0;
    pl::Event::Id joinAds_ = 0;
};
