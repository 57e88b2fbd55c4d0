// The names the game's clips go by: what the sound player asks for and what a sound bank
// must answer to. An unknown name plays nothing.
#pragma once

namespace clipName {

inline constexpr const char* click = "Click";
inline constexpr const char* giveStar = "giveStar";
inline constexpr const char* win = "Win";
inline constexpr const char* lose = "Lose";
// Music, looped.
inline constexpr const char* soundMenu = "soundMenu";
inline constexpr const char* soundInGame = "soundInGame";

} // namespace clipName

// Which of the player record's two switches a mute toggle flips; the numbers are the ones
// the switch buttons pass.
enum class ClipKind : int { Effect = 0, Music = 1 };
