// The code-page-437 double-line glyphs that borders and boxes are drawn with.
#pragma once

namespace textscreen::glyph {

inline constexpr char kTopLeft = '\xC9';
inline constexpr char kTopRight = '\xBB';
inline constexpr char kBottomLeft = '\xC8';
inline constexpr char kBottomRight = '\xBC';
inline constexpr char kHorizontal = '\xCD';
inline constexpr char kVertical = '\xBA';
inline constexpr char kTeeDown = '\xCB';
inline constexpr char kTeeUp = '\xCA';
inline constexpr char kTeeRight = '\xCC';
inline constexpr char kTeeLeft = '\xB9';
inline constexpr char kBlock = '\xDB';

}  // namespace textscreen::glyph
