// The start-up order of the scene, stated once: lower runs earlier at load and before the
// first frame. Registrations come before the lobby's automatic opening of the calendar.
#pragma once

namespace content::order {

constexpr int kBroker = -100;       // the rewarded-video broker keeps the first instance
constexpr int kPlayerRecord = -90;  // the player record loads from the store
constexpr int kPanelSwitch = -80;   // the one-panel switch registers
constexpr int kAudio = -60;         // the sound player registers and starts the menu music
constexpr int kMenuHandlers = -50;  // the menu button handlers register
constexpr int kLoader = -40;        // the level loader registers
constexpr int kNotice = -30;        // the reward notice registers
constexpr int kSdk = -20;           // the SDKs start
constexpr int kTimers = -10;        // gifts restore their timers
constexpr int kDefault = 0;
constexpr int kLobby = 100;         // last: may open the daily calendar by itself

} // namespace content::order
