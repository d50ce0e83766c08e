#include "platform/cp437.h"

#include <uchar.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cwchar>
#include <string_view>
#include <utility>

namespace platform {

namespace {

// The glyphs of codes 0 to 31 (0 as U+0000) and 127 to 255 (255 as the no-break space);
// 32 to 126 are ASCII.
constexpr std::array<char32_t, 32> kLow = {0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                           0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                           0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                           0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

constexpr std::array<char32_t, 129> kHigh = {
    0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF,
    0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1,
    0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593,
    0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518,
    0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5,
    0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264,
    0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Characters that keyboards and input methods type for a CP437 glyph they resemble.
constexpr std::array<std::pair<char32_t, std::uint8_t>, 9> kAliases = {{
    {0x03B2, 225},  // Greek small beta for the sharp s
    {0x03BC, 230},  // Greek small mu for the micro sign
    {0x2126, 234},  // ohm sign for capital omega
    {0x2211, 228},  // n-ary summation for capital sigma
    {0x2208, 238},  // element of for small epsilon
    {0x03D5, 237},  // phi symbol for small phi
    {0x2205, 237},  // empty set, which CP437 fonts draw as small phi
    {0x220F, 227},  // n-ary product for small pi
    {0x00F0, 235},  // eth, which CP437 fonts draw as small delta
}};

// The ASCII stand-ins of codes 0 to 31 and of 127 to 255.
constexpr std::string_view kAsciiLow = " oov****oo0mfdd*><|!PS_|^v><L-^v";
constexpr std::string_view kAsciiHigh =
    "^"
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--24!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFOOd8fen"
    "=+><()/~o..vn2# ";

// The line-drawing letter of each code that has one (every box-drawing code maps onto the
// single-line set, which is all the VT100 has).
constexpr std::array<std::pair<std::uint8_t, char>, 62> kLineDrawing = {{
    {4, '`'},   {7, '~'},   {16, '+'},  {17, ','},  {24, '-'},  {25, '.'},  {26, '+'},  {27, ','},  {30, '-'},
    {31, '.'},  {156, '}'}, {176, 'a'}, {177, 'a'}, {178, 'a'}, {179, 'x'}, {180, 'u'}, {181, 'u'}, {182, 'u'},
    {183, 'k'}, {184, 'k'}, {185, 'u'}, {186, 'x'}, {187, 'k'}, {188, 'j'}, {189, 'j'}, {190, 'j'}, {191, 'k'},
    {192, 'm'}, {193, 'v'}, {194, 'w'}, {195, 't'}, {196, 'q'}, {197, 'n'}, {198, 't'}, {199, 't'}, {200, 'm'},
    {201, 'l'}, {202, 'v'}, {203, 'w'}, {204, 't'}, {205, 'q'}, {206, 'n'}, {207, 'v'}, {208, 'v'}, {209, 'w'},
    {210, 'w'}, {211, 'm'}, {212, 'm'}, {213, 'l'}, {214, 'l'}, {215, 'n'}, {216, 'n'}, {217, 'j'}, {218, 'l'},
    {219, '0'}, {227, '{'}, {241, 'g'}, {242, 'z'}, {243, 'y'}, {248, 'f'}, {249, '~'}, {250, '~'},
}};

}  // namespace

char32_t cp437ToUnicode(std::uint8_t code) {
    if (code < 32) return kLow[code];
    if (code < 127) return code;
    return kHigh[code - 127];
}

std::optional<std::string> cp437ToLocale(std::string_view text) {
    std::string encoded;
    std::mbstate_t state{};
    char bytes[MB_LEN_MAX];
    for (char c : text) {
        const size_t length = c32rtomb(bytes, cp437ToUnicode(static_cast<std::uint8_t>(c)), &state);
        if (length == static_cast<size_t>(-1)) return std::nullopt;
        encoded.append(bytes, length);
    }
    return encoded;
}

char32_t cp437Glyph(std::uint8_t code) { return code == 0 || code == 255 ? U' ' : cp437ToUnicode(code); }

std::optional<std::uint8_t> unicodeToCp437(char32_t character) {
    if (character >= 32 && character < 127) return static_cast<std::uint8_t>(character);
    for (int code = 0; code < 256; ++code) {
        if (cp437ToUnicode(static_cast<std::uint8_t>(code)) == character) return static_cast<std::uint8_t>(code);
    }
    auto alias = std::find_if(kAliases.begin(), kAliases.end(), [&](const auto& a) { return a.first == character; });
    if (alias != kAliases.end()) return alias->second;
    return std::nullopt;
}

GlyphFallback cp437Fallback(std::uint8_t code) {
    char ascii = code < 32 ? kAsciiLow[code] : code < 127 ? static_cast<char>(code) : kAsciiHigh[code - 127];
    auto has = [&](const auto& entry) { return entry.first == code; };
    auto it = std::find_if(kLineDrawing.begin(), kLineDrawing.end(), has);
    return {it != kLineDrawing.end() ? it->second : '\0', ascii};
}

DisplayGlyph displayGlyph(std::uint8_t code, const std::function<bool(char32_t)>& localeShows, std::string_view acsc) {
    char32_t glyph = cp437Glyph(code);
    if (localeShows(glyph)) return {DisplayGlyph::Kind::kGlyph, glyph};
    GlyphFallback fallback = cp437Fallback(code);
    for (std::size_t i = 0; fallback.lineDrawing != 0 && i < acsc.size(); i += 2) {
        if (acsc[i] == fallback.lineDrawing) {
            return {DisplayGlyph::Kind::kLineDrawing, static_cast<char32_t>(fallback.lineDrawing)};
        }
    }
    return {DisplayGlyph::Kind::kAscii, static_cast<char32_t>(fallback.ascii)};
}

}  // namespace platform
