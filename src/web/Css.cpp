#include "web/Css.h"

#include <cstdio>

namespace ostravel::web {

namespace {

// What the desktop's default font measures on a Debian desktop.
constexpr int kDefaultPointSize = 9;
constexpr const char* kSansFallbacks = "\"Liberation Sans\", Arimo, \"DejaVu Sans\", sans-serif";
constexpr const char* kNamedDefault = "MS Sans Serif";

}  // namespace

std::string cssColour(const runtime::Colour& colour)
{
    using Role = runtime::Colour::Role;
    switch (colour.role) {
    case Role::Rgb:
        break;
    case Role::Window:
        return "Canvas";
    case Role::ButtonFace:
        return "ButtonFace";
    case Role::ButtonText:
        return "ButtonText";
    case Role::HighlightText:
        return "HighlightText";
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return hex;
}

std::string cssFontFamily(const runtime::Font& font)
{
    // A family name is quoted, and a quote or backslash in it escaped.
    std::string family = "\"";
    for (const char c : font.family.empty() ? std::string(kNamedDefault) : font.family) {
        if (c == '"' || c == '\\')
            family += '\\';
        family += c;
    }
    return family + "\", " + kSansFallbacks;
}

int cssPixelSize(const runtime::Font& font)
{
    const int points = font.pointSize > 0 ? font.pointSize : kDefaultPointSize;
    return (points * 4 + 1) / 3;
}

}  // namespace ostravel::web
