// The game's one palette and type scale, so every panel looks like part of the same game.
#pragma once
#include "platform/scene/Math.hpp"

namespace content::theme {

using pl::Color;

// Backgrounds: a deep blue-violet evening sky.
inline const Color kSkyTop = Color::rgb(0x3B2F8F);
inline const Color kSkyBottom = Color::rgb(0x1E8FD0);
// Cards and panels: warm cream with a soft outline.
inline const Color kCard = Color::rgb(0xFFF8EC);
inline const Color kCardShade = Color::rgb(0xFBE7C6);
inline const Color kCardEdge = Color::rgb(0xE9C48F);
inline const Color kInk = Color::rgb(0x2E2A55);     // text on cards
inline const Color kInkSoft = Color::rgb(0x7A6F9B); // secondary text
inline const Color kWhite = Color::white();
inline const Color kShadow = Color::rgb(0x000000, 0.25f);
inline const Color kDim = Color::rgb(0x120E2E, 0.72f); // behind popups
// Buttons.
inline const Color kGreenTop = Color::rgb(0x6BE36B), kGreenBottom = Color::rgb(0x25A93D);
inline const Color kOrangeTop = Color::rgb(0xFFC247), kOrangeBottom = Color::rgb(0xFF8A1F);
inline const Color kBlueTop = Color::rgb(0x5CC8FF), kBlueBottom = Color::rgb(0x2D7FE0);
inline const Color kPinkTop = Color::rgb(0xFF7FB0), kPinkBottom = Color::rgb(0xE8407F);
inline const Color kPurpleTop = Color::rgb(0xB88CFF), kPurpleBottom = Color::rgb(0x7B4FE0);
inline const Color kOffTop = Color::rgb(0xCFCCDB), kOffBottom = Color::rgb(0x9D99B3); // a switch that is off
// Board.
inline const Color kLine = Color::rgb(0xFFC800);
inline const Color kLineWrong = Color::rgb(0xFF3B30);
inline const Color kItemBorder = Color::rgb(0xFFFFFF);
inline const Color kBarBack = Color::rgb(0xE3D7F5);
inline const Color kBarFill = Color::rgb(0x8E5CF5);
inline const Color kBarFill2 = Color::rgb(0x5AB0FF);
inline const Color kStar = Color::rgb(0xFFD23F);

// Type scale (canvas px).
constexpr float kTitleSize = 120;
constexpr float kHeadingSize = 72;
constexpr float kButtonSize = 56;
constexpr float kBodySize = 44;
constexpr float kSmallSize = 34;

constexpr float kRadius = 36;       // panel corners
constexpr float kButtonRadius = 44; // button corners

} // namespace content::theme
